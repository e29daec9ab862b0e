#pragma once
// Memory for routine frames. A game starts routines all the time (a coin's pickup, a growing
// line, a hit's slow motion), and each needs a frame for its locals: frames of the usual sizes
// are kept when a routine ends and handed to the next one, so a warm game allocates nothing for
// them. Each thread keeps its own spares.

#include <cstddef>

namespace engine::routine_frames {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames

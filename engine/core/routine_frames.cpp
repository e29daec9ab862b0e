#include "engine/core/routine_frames.h"

#include <new>

namespace engine::routine_frames {
namespace {

// Frames are grouped by size in steps of kStep bytes; larger ones, rare, come from the heap
// each time. Up to kSparesPerSize frames of each size are kept.
constexpr std::size_t kStep = 64;
constexpr std::size_t kSizes = 32;  // frames up to 2 KB are kept
constexpr int kSparesPerSize = 256;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame comes from the heap, so a use of an ended routine's frame
// is caught.
constexpr bool kKeepSpares = false;
#else
constexpr bool kKeepSpares = true;
#endif

// A spare frame holds the link to the next spare of its size. The lists need no destructor, so
// a routine that ends during the program's own shutdown still finds them; what they hold when a
// thread ends is not handed back (routines run on the game's main thread).
struct SpareFrame {
  SpareFrame* next;
};
struct SpareList {
  SpareFrame* first;
  int count;
};
thread_local SpareList t_spares[kSizes];

std::size_t SizeClass(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (!kKeepSpares || sizeClass >= kSizes) return ::operator new(size);
  SpareList& spares = t_spares[sizeClass];
  if (!spares.first) return ::operator new((sizeClass + 1) * kStep);
  SpareFrame* frame = spares.first;
  spares.first = frame->next;
  --spares.count;
  return frame;
}

void Free(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (kKeepSpares && sizeClass < kSizes) {
    SpareList& spares = t_spares[sizeClass];
    if (spares.count < kSparesPerSize) {
      spares.first = new (frame) SpareFrame{spares.first};
      ++spares.count;
      return;
    }
  }
  ::operator delete(frame);
}

}  // namespace engine::routine_frames

#pragma once
// The plain-Box2D limit that the engine's physics is held against: the time of one step of the
// limit scene (a still level, the character moving through it), measured on its own: the
// fallback for a run whose filter left BM_Box2DLimit out (see limit_ratio.h).

namespace bench {
double Box2DLimitNanosPerStep();
}  // namespace bench

#pragma once
// The plain-Box2D limit that the engine's physics is held against: the time of one step of the
// limit scene (a still level, the character moving through it), measured once a run.

namespace bench {
double Box2DLimitNanosPerStep();
}  // namespace bench

#pragma once
// The bounds of what a session can be asked to play, shared by the command line and the replay
// file so that a replay refuses exactly what the program would never have recorded.

#include <cstdint>

namespace app {

// The window never steps faster than its limit of 60 frames a second; four times that leaves
// room for a faster display without letting a frame of no time through.
constexpr float kMinFrameSeconds = 1.0f / 240.0f;
// Longer frames happen (a window dragged, a machine asleep); the engine caps the game time a
// frame moves anyway.
constexpr float kMaxFrameSeconds = 10.0f;
// A day of moving game time in one run.
constexpr float kMaxRunSeconds = 86400.0f;
// Two hours at the shortest frame time, eight at the window's own rate: the frames a replay holds
// in memory stay a few hundred megabytes at most, whatever a file claims.
constexpr int64_t kMaxReplayFrames = int64_t{2} * 60 * 60 * 240;
// The largest window, and the largest screen a replay plays on.
constexpr int kMaxScreenPixels = 16384;
// More fingers than any hand puts on a screen.
constexpr int kMaxTouchesPerFrame = 20;

}  // namespace app

#pragma once
// Frame time as the game reads it. The caller steps the engine with a given frame time, so a run
// is exact and repeatable; the window feeds it from the real clock.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of scaled time this frame (inside a physics step: the fixed step).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float SmoothDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since the engine started, at the start of this frame.
  static double TimeSinceStart();
  static double UnscaledTimeSinceStart();
  static double RealtimeSinceStartup();
  static int64_t FrameCount();
  static bool InPhysicsStep();
};

}  // namespace engine

#pragma once
// The listener's global pause: while it is on, every audio source holds still (those that
// ignore the pause go on). It belongs to the current engine.

namespace engine {

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine

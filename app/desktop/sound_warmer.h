#pragma once
// Synthesises the generated sounds loaded so far on a thread of its own, so that the first time
// a long clip (a run's music) is heard in the window costs its frame nothing. A clip the mixer
// asks for first is made there instead; each clip is made only once either way.

#include <memory>
#include <thread>
#include <vector>

namespace engine {
class AudioClip;
}

namespace app {

class SoundWarmer {
 public:
  SoundWarmer() = default;
  // Waits for the clip being made.
  ~SoundWarmer();
  SoundWarmer(const SoundWarmer&) = delete;
  SoundWarmer& operator=(const SoundWarmer&) = delete;

  // Starts on the clips loaded now; later calls do nothing.
  void Start();

 private:
  std::thread m_thread;
};

}  // namespace app

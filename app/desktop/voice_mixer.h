#pragma once
// Mixes the engine's sounding voices into 48 kHz stereo blocks. Each voice is followed from
// block to block, so consecutive blocks join without a jump; a voice whose place in its clip
// moved (restarted, sought) is picked up where the engine says it is.

#include <vector>

#include "engine/audio/audio_backend.h"

namespace app {

class VoiceMixer {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  // A voice reported this far from where the mix has got to is taken as moved.
  static constexpr double kResyncSeconds = 0.1;

  // Replaces `out` with `frames` interleaved stereo frames of the frame's voices, in [-1, 1].
  // Under the global pause only the voices of sources that play through it sound.
  void Mix(const engine::AudioFrame& frame, int frames, std::vector<float>& out);

 private:
  struct Track {
    const engine::AudioSource* source;
    const engine::AudioClip* clip;
    bool oneShot;
    double cursor;        // seconds into the clip
    double lastReported;  // where the engine said the voice was, the block before
    bool claimed;
  };
  static bool Moved(const Track& track, const engine::AudioVoice& voice);
  Track& TrackFor(const engine::AudioVoice& voice);
  static void MixVoice(const engine::AudioVoice& voice, Track& track, int frames, std::vector<float>& out);

  std::vector<Track> m_tracks;
};

}  // namespace app

#pragma once
// Reads RIFF WAVE files: PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel count up to 8.
// Damaged or unsupported files are refused with the reason, and so are sounds longer than a clip
// may be (AudioClip::kMaxSeconds, kMaxSamples).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, in [-1, 1]
};

bool ReadWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);

}  // namespace engine

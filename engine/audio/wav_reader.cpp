#include "engine/audio/wav_reader.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// Assembles little-endian bytes whatever the host's byte order. The top byte is made unsigned
// first, since shifting it as an int could reach the sign bit.
uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool ReadWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  const size_t size = bytes.size();
  const uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  for (size_t pos = 12; pos + 8 <= size;) {
    const uint32_t chunkSize = U32(b + pos + 4);
    const uint8_t* body = b + pos + 8;
    if (chunkSize > size - pos - 8) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(b + pos, "fmt ", 4) == 0) {
      if (chunkSize < 16) {
        error = "format chunk too short";
        return false;
      }
      format = U16(body);
      channels = U16(body + 2);
      rate = U32(body + 4);
      bits = U16(body + 14);
      if (format == 0xFFFE && chunkSize >= 26) format = U16(body + 24);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      if (!haveFormat) {
        error = "sample data before the format chunk";
        return false;
      }
      const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool flt = format == 3 && bits == 32;
      if (!pcm && !flt) {
        error =
            "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
      }
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
      }
      const size_t bytesPer = static_cast<size_t>(bits / 8);
      const size_t count =
          chunkSize / bytesPer / static_cast<size_t>(channels) * static_cast<size_t>(channels);
      const double seconds = static_cast<double>(count / static_cast<size_t>(channels)) / rate;
      if (seconds > AudioClip::kMaxSeconds || count > AudioClip::kMaxSamples) {
        char length[32];
        std::snprintf(length, sizeof length, "%.1f", seconds);
        error = std::string("holds ") + length + " seconds of " + std::to_string(channels) + " channels at " +
                std::to_string(rate) + " Hz: a sound lasts at most " +
                std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " seconds and holds at most " +
                std::to_string(AudioClip::kMaxSamples) + " samples (a minute of stereo at 48000 Hz)";
        return false;
      }
      out.frequency = static_cast<int>(rate);
      out.channels = channels;
      out.samples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = body + i * bytesPer;
        float v = 0.0f;
        if (flt) {
          const uint32_t raw = U32(s);
          std::memcpy(&v, &raw, 4);
        } else if (bits == 8) {
          v = (static_cast<int>(s[0]) - 128) / 128.0f;
        } else if (bits == 16) {
          v = static_cast<int16_t>(U16(s)) / 32768.0f;
        } else if (bits == 24) {
          const int32_t x =
              static_cast<int32_t>((s[0] << 8) | (s[1] << 16) | (static_cast<uint32_t>(s[2]) << 24)) >> 8;
          v = static_cast<float>(x) / 8388608.0f;
        } else {
          v = static_cast<float>(static_cast<int32_t>(U32(s))) / 2147483648.0f;
        }
        out.samples[i] = v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
      }
      return true;
    }
    pos += 8 + chunkSize + (chunkSize & 1);
  }
  error = haveFormat ? "no sample data" : "no format chunk";
  return false;
}

}  // namespace engine

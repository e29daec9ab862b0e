#pragma once
// Decodes PNG bytes into 8-bit RGBA pixels, rows from the top. Damaged or oversized images are
// refused with a message saying why.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Pictures larger than this on a side are refused rather than allocated.
inline constexpr int kMaxImageSide = 8192;

// False with `error` set when the bytes are not a PNG picture we accept.
bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);

}  // namespace engine

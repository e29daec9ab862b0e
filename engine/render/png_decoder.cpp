/*
 * Runs libpng's simplified read in two stages, header first and pixels second, so the size can be
 * checked before memory is set aside. The output is written only after both stages succeed, so a
 * failure leaves it as it was.
 */
#include "engine/render/png_decoder.h"

#include <png.h>

#include <cstring>

namespace engine {

bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("not a PNG picture (") + image.message + ")";
    return false;
  }
  // At the limit of 8192 a side, the RGBA buffer takes 8192 * 8192 * 4 = 268435456 bytes.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    error = "PNG picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " pixels is outside 1.." + std::to_string(kMaxImageSide);
    png_image_free(&image);
    return false;
  }
  // Must precede PNG_IMAGE_SIZE, which works out the buffer size from the chosen format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = std::string("damaged PNG picture (") + image.message + ")";
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return true;
}

}  // namespace engine

/*
 * Writes and reads RGB images through libpng's simplified interface, which needs its structure
 * zeroed and the version set before the first call. Failures come back as the path followed by
 * libpng's message.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

namespace tock::platform {

bool writePng(const std::string& path, const RgbImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // The stride of width * 3 means rows packed without padding.
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.bytes.data(), image.width * 3, nullptr)) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

std::optional<RgbImage> readPng(const std::string& path, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  // Must stand between the two reading calls: the first puts the file's own format here, and the
  // second converts to whatever it finds.
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.resize(static_cast<int>(png.width), static_cast<int>(png.height));
  // No background given: an alpha channel is composed over black.
  if (!png_image_finish_read(&png, nullptr, image.bytes.data(), image.width * 3, nullptr)) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace tock::platform

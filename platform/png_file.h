// PNG files of RGB pictures: the headless `shot`, and golden images in tests.
#pragma once

#include <optional>
#include <string>

#include "platform/rgb_image.h"

namespace tock::platform {

// Writes 8-bit RGB. On failure says why in `error`.
bool writePng(const std::string& path, const RgbImage& image, std::string& error);
// Reads any PNG as 8-bit RGB (alpha dropped, grey and palettes expanded).
std::optional<RgbImage> readPng(const std::string& path, std::string& error);

}  // namespace tock::platform

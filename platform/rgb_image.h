// A picture as red, green and blue bytes, row by row: what a shot or a window shows.
#pragma once

#include <cstdint>
#include <vector>

namespace tock::platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // 3 per pixel, rows top to bottom

  void resize(int w, int h) {
    width = w;
    height = h;
    bytes.assign(static_cast<std::size_t>(w) * h * 3, 0);
  }
  Rgb at(int x, int y) const {
    const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  void set(int x, int y, Rgb c) {
    std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
};

}  // namespace tock::platform

/*
 * Scales an image into window pixels on the processor and finds which parts of it need that.
 * setLayout works out once, for each window column and row, which two image pixels it blends and
 * how strongly; scale() then turns a damaged image rectangle into the window pixels that read it
 * and blends only those. setLayout must therefore run before scale() and again whenever the layout
 * or image size changes. changedParts is independent of the scaler and narrows a damaged area by
 * comparing two images.
 */
#include "platform/sdl/sharp_scale.h"

#include <algorithm>
#include <cmath>

namespace tock::platform {

// For 2 image pixels, a pre-scale of 2 and 5 window pixels, the pre-scaled line has 4 pixels.
// Window pixel 2 has its centre at 2.5 * 4 / 5 - 0.5 = 1.5, between pre-scaled pixels 1 and 2, so
// it blends image pixels 0 and 1 with weight 128. Window pixels 0 and 1 show image pixel 0 alone,
// 3 and 4 show image pixel 1.
std::vector<SharpScaler::Tap> SharpScaler::tapsFor(int windowSize, int imageSize, int prescale) {
  std::vector<Tap> taps(static_cast<std::size_t>(windowSize));
  const int scaled = imageSize * prescale;
  for (int i = 0; i < windowSize; ++i) {
    // The window pixel's centre in the pre-scaled image, and its two nearest pixels there.
    const double u = (i + 0.5) * scaled / windowSize - 0.5;
    const double below = std::floor(u);
    // At the picture's edges a neighbour can fall outside, as at u = -0.1; clamping repeats the
    // edge pixel.
    const int a = std::clamp(static_cast<int>(below), 0, scaled - 1);
    const int b = std::clamp(static_cast<int>(below) + 1, 0, scaled - 1);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = a / prescale;
    t.second = b / prescale;
    // Two neighbours inside one enlarged image pixel have the same colour, so weight 0 spares the
    // blending. Rounding can give a full 256, which mix() takes as the second pixel alone.
    t.weight = t.first == t.second ? 0 : static_cast<int>(std::lround((u - below) * 256));
  }
  return taps;
}

void SharpScaler::setLayout(const PictureLayout& layout, int imageW, int imageH) {
  picture_ = layout.picture;
  columns_ = tapsFor(picture_.w, imageW, layout.prescaleX);
  rows_ = tapsFor(picture_.h, imageH, layout.prescaleY);
}

// The window pixels [first, last] whose taps reach image pixels [from, to]; first > last
// when none do. Taps only grow along the picture.
void SharpScaler::span(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
  // Both searches rely on first and second never decreasing along the taps. In the example at
  // tapsFor, image pixel 0 reaches window pixels 0 to 2 and image pixel 1 reaches 2 to 4: the
  // blended pixel belongs to both.
  auto begin = std::find_if(taps.begin(), taps.end(), [&](const Tap& t) { return t.second >= from; });
  auto end = std::find_if(begin, taps.end(), [&](const Tap& t) { return t.first > to; });
  first = static_cast<int>(begin - taps.begin());
  last = static_cast<int>(end - taps.begin()) - 1;
}

namespace {

// a and b mixed, b weighing `weight` of 256; two channels at a time.
inline __attribute__((always_inline)) std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  const std::uint32_t w = static_cast<std::uint32_t>(weight), v = 256 - w;
  // Each channel's sum is at most 255 * 256, which fits in 16 bits, so blue cannot run into red
  // and red stays within the 32-bit word.
  const std::uint32_t redBlue = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t green = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | redBlue | green;
}

}  // namespace

std::vector<PixelRect> changedParts(const RgbImage& before, const RgbImage& after, const PixelRect& area) {
  std::vector<PixelRect> parts;
  if (area.empty()) return parts;
  // Images of different sizes cannot be compared, so the whole area counts as changed.
  const bool comparable = before.width == after.width && before.height == after.height;
  // Bands start at multiples of 8, not at the area's top: rows 13 to 20 give one band with rows 13
  // to 15 and one with 16 to 20.
  for (int bandTop = area.y1 / 8 * 8; bandTop <= area.y2; bandTop += 8) {
    PixelRect part;
    for (int y = std::max(bandTop, area.y1); y <= std::min(bandTop + 7, area.y2); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * after.width * 3;
      int x1 = area.x1, x2 = area.x2;
      if (comparable) {
        const std::uint8_t* a = &before.bytes[row];
        const std::uint8_t* b = &after.bytes[row];
        while (x1 <= x2 && std::equal(a + x1 * 3, a + x1 * 3 + 3, b + x1 * 3)) ++x1;
        while (x2 >= x1 && std::equal(a + x2 * 3, a + x2 * 3 + 3, b + x2 * 3)) --x2;
      }
      // In a row without a difference x1 has moved past x2, and the row adds nothing.
      if (x1 <= x2) part.add(x1, y, x2, y);
    }
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

WindowRect SharpScaler::scale(const RgbImage& image, const PixelRect& damage, std::uint32_t* pixels, int pitch) {
  if (damage.empty() || picture_.w <= 0) return {};
  int x1, x2, y1, y2;
  span(columns_, damage.x1, damage.x2, x1, x2);
  span(rows_, damage.y1, damage.y2, y1, y2);
  if (x1 > x2 || y1 > y2) return {};

  // The image pixels these window pixels read, packed.
  packed_.resize(static_cast<std::size_t>(image.width) * image.height);
  const int firstColumn = columns_[static_cast<std::size_t>(x1)].first;
  const int lastColumn = columns_[static_cast<std::size_t>(x2)].second;
  // The rows and columns read can lie one image pixel outside the damage, because a window pixel
  // at its edge also blends the neighbour. The image must be valid there too.
  for (int y = rows_[static_cast<std::size_t>(y1)].first; y <= rows_[static_cast<std::size_t>(y2)].second; ++y) {
    const std::uint8_t* in = &image.bytes[(static_cast<std::size_t>(y) * image.width + firstColumn) * 3];
    std::uint32_t* out = &packed_[static_cast<std::size_t>(y) * image.width];
    for (int x = firstColumn; x <= lastColumn; ++x, in += 3)
      out[x] = 0xFF000000u | static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
  }

  for (int y = y1; y <= y2; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(picture_.y + y) * pitch + picture_.x;
    // The copy needs a row above that this call has written, hence y > y1. Weight 0 in both rows
    // means that each shows its first image row unblended.
    if (y > y1 && row.weight == 0) {
      const Tap& above = rows_[static_cast<std::size_t>(y - 1)];
      if (above.weight == 0 && above.first == row.first) {  // the same image row again
        std::copy(out - pitch + x1, out - pitch + x2 + 1, out + x1);
        continue;
      }
    }
    const std::uint32_t* top = &packed_[static_cast<std::size_t>(row.first) * image.width];
    const std::uint32_t* bottom = &packed_[static_cast<std::size_t>(row.second) * image.width];
    for (int x = x1; x <= x2; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t upper = mix(top[column.first], top[column.second], column.weight);
      out[x] = row.weight == 0 ? upper : mix(upper, mix(bottom[column.first], bottom[column.second], column.weight), row.weight);
    }
  }
  // Moved from picture to window coordinates, with inclusive ends turned into sizes.
  return {picture_.x + x1, picture_.y + y1, x2 - x1 + 1, y2 - y1 + 1};
}

}  // namespace tock::platform

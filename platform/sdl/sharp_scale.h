// The picture scaled into the window on the processor: a whole-number nearest-neighbour
// pre-scale, then a linear scale to the picture's rectangle, computed for the window
// pixels that show a changed part only. Each window pixel depends on its place alone, so
// a part scaled by itself matches the whole scaled at once, without seams.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_memory.h"
#include "platform/rgb_image.h"
#include "platform/sdl/window_layout.h"

namespace tock::platform {

// Where `after` differs from `before` inside `area`: for each band of 8 image rows, the
// rectangle from the first to the last differing column and row (none for a band without
// a difference). The display memory's changed area is one rectangle round everything
// drawn; the moving hands of a clock differ in a few thousand pixels of it.
std::vector<PixelRect> changedParts(const RgbImage& before, const RgbImage& after, const PixelRect& area);

class SharpScaler {
 public:
  void setLayout(const PictureLayout& layout, int imageW, int imageH);
  const WindowRect& picture() const { return picture_; }

  // Writes the window pixels that show the image pixels in `damage` into `pixels`
  // (0xAARRGGBB, alpha 255, `pitch` pixels a row, window coordinates); gives the window
  // rectangle written (empty when nothing is).
  WindowRect scale(const RgbImage& image, const PixelRect& damage, std::uint32_t* pixels, int pitch);

 private:
  // One window column (or row): the two image pixels it blends, and the second's
  // weight out of 256.
  struct Tap {
    int first = 0, second = 0;
    int weight = 0;
  };
  static std::vector<Tap> tapsFor(int windowSize, int imageSize, int prescale);
  static void span(const std::vector<Tap>& taps, int from, int to, int& first, int& last);

  WindowRect picture_;
  std::vector<Tap> columns_, rows_;
  std::vector<std::uint32_t> packed_;  // image pixels as 0xAARRGGBB, where needed
};

}  // namespace tock::platform

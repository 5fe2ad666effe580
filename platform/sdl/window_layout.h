// Where the picture stands in the window: a 4:3 frame for every mode (the PC's pixels
// are not square), centred, with the border colour round it as a monitor's overscan.
#pragma once

#include "platform/display_memory.h"
#include "platform/rgb_image.h"

namespace tock::platform {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

struct PictureLayout {
  WindowRect picture;  // in output pixels; empty when the output is too small
  // The whole-number nearest-neighbour pre-scale of the image; the rest is a smooth
  // (linear) scale to `picture`, so pixels stay sharp without uneven widths.
  int prescaleX = 1, prescaleY = 1;
};

// The border ring on each side, as a share of the picture's width and height.
constexpr int kBorderShare = 20;  // 1/20

// The largest 4:3 picture, with its border ring, that fits `outputW` x `outputH`.
PictureLayout layoutPicture(int outputW, int outputH, int imageW, int imageH);

struct WindowSize {
  int w = 0, h = 0;
  bool operator==(const WindowSize&) const = default;
};
// The window for a picture of `scale` times 320 x 240 (--scale N), or for scale 0 the
// largest whole scale that fits the usable desktop with room for the window's frame.
WindowSize initialWindowSize(int scale, int usableW, int usableH);

// The colour round the picture: the border colour in the text modes; in the four-colour
// modes the background colour, which the PC's colour register gives the border as well;
// black round the two-colour screen.
Rgb borderColourOf(const Picture& picture);

}  // namespace tock::platform

// The display's picture as the window shows it before scaling, without the border:
// 320 x 200 for the four-colour screen and 40-column text, 640 x 200 for the two-colour
// screen and 80-column text (8 x 8 cells). The source of `shot` and of the window.
#pragma once

#include "platform/display_memory.h"
#include "platform/rgb_image.h"

namespace tock::platform {

// The sixteen PC colours, 0 black to 15 white.
Rgb pcColour(int colour);
// What a pixel value of the four-colour screen shows: 0 the background colour, 1 to 3
// the palette's colours (palette 0: green, red, brown; palette 1: cyan, magenta, grey).
Rgb fourColour(int pixel, int background, int palette);

struct PictureLook {
  // Blinking characters (attribute bit 7) in their visible phase, or hidden.
  bool blinkVisible = true;
  // The platform cursor of the text modes, where the picture shows it.
  bool cursor = false;
};

int imageWidthOf(int mode);  // 320 or 640
constexpr int kImageHeight = 200;

// Renders into `out`, reusing its storage.
void renderPicture(const Picture& picture, RgbImage& out, const PictureLook& look = {});
RgbImage renderPicture(const Picture& picture, const PictureLook& look = {});

}  // namespace tock::platform

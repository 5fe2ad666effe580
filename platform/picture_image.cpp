/*
 * Draws the display's picture into an RGB image, one image pixel to a screen pixel. The mode picks
 * the way: text cell by cell through the font, mode 6 in black and white, the other graphics modes
 * in four colours. The blink phase and the wish for a cursor come from the look, not the picture,
 * and matter to text alone.
 */
#include "platform/picture_image.h"

#include <array>

#include "platform/font.h"

namespace tock::platform {
namespace {

constexpr std::array<Rgb, 16> kPcColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Whether scan line `line` of a cell belongs to the cursor shape. A start line above
// the end line wraps round, as the PC's cursor does; bit 5 of the start hides it.
bool cursorLine(int line, int start, int end) {
  if (start & 0x20) return false;
  // A cell has eight lines, so three bits of each value count.
  start &= 7;
  end &= 7;
  return start <= end ? (line >= start && line <= end) : (line >= start || line <= end);
}

void renderText(const Picture& picture, RgbImage& out, const PictureLook& look) {
  const int columns = picture.columns();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell cell = picture.cell(row, column);
      const Glyph& g = glyph(cell.ch);
      // The attribute holds the foreground in bits 0 to 3, the background in bits 4 to 6 and
      // blinking in bit 7. So 0x1E is colour 14 on colour 1, yellow on blue.
      const Rgb background = kPcColours[(cell.attr >> 4) & 7];
      const bool hidden = (cell.attr & 0x80) && !look.blinkVisible;
      const Rgb foreground = hidden ? background : kPcColours[cell.attr & 0x0F];
      const bool cursorHere = look.cursor && picture.cursorShown && picture.cursorRow == row &&
                              picture.cursorColumn == column;
      for (int line = 0; line < 8; ++line) {
        // The cursor's lines show whole in the character's colour, blinking or not.
        const bool cursorRow = cursorHere && cursorLine(line, picture.cursorStart, picture.cursorEnd);
        const std::uint8_t bits = cursorRow ? 0xFF : g[line];
        const Rgb ink = cursorRow ? kPcColours[cell.attr & 0x0F] : foreground;
        // The highest bit is the leftmost pixel of the cell.
        for (int bit = 0; bit < 8; ++bit)
          out.set(column * 8 + bit, row * 8 + line, (bits & (0x80 >> bit)) ? ink : background);
      }
    }
  }
}

void renderFourColour(const Picture& picture, RgbImage& out) {
  // Worked out once, as 64,000 pixels share just these four results.
  const std::array<Rgb, 4> shades = {fourColour(0, picture.background, picture.palette),
                                     fourColour(1, picture.background, picture.palette),
                                     fourColour(2, picture.background, picture.palette),
                                     fourColour(3, picture.background, picture.palette)};
  for (int y = 0; y < kImageHeight; ++y)
    for (int x = 0; x < 320; ++x) out.set(x, y, shades[picture.pixel(x, y) & 3]);
}

void renderTwoColour(const Picture& picture, RgbImage& out) {
  for (int y = 0; y < kImageHeight; ++y)
    for (int x = 0; x < 640; ++x) out.set(x, y, kPcColours[(picture.pixel(x, y) & 1) ? 15 : 0]);
}

}  // namespace

Rgb pcColour(int colour) { return kPcColours[colour & 15]; }

Rgb fourColour(int pixel, int background, int palette) {
  pixel &= 3;
  if (pixel == 0) return pcColour(background);
  // Pixels 1 to 3 become colours 2, 4, 6 in palette 0 and 3, 5, 7 in palette 1. Only the lowest
  // bit of `palette` counts.
  return pcColour((palette & 1) ? 2 * pixel + 1 : 2 * pixel);
}

int imageWidthOf(int mode) { return columnsOf(mode) == 40 ? 320 : 640; }

void renderPicture(const Picture& picture, RgbImage& out, const PictureLook& look) {
  const int width = imageWidthOf(picture.mode);
  // A caller that draws repeatedly at one size keeps its storage. The renderers draw over the old
  // pixels without clearing them first.
  if (out.width != width || out.height != kImageHeight) out.resize(width, kImageHeight);
  if (isTextMode(picture.mode))
    renderText(picture, out, look);
  else if (picture.mode == 6)
    renderTwoColour(picture, out);
  else
    renderFourColour(picture, out);
}

RgbImage renderPicture(const Picture& picture, const PictureLook& look) {
  RgbImage out;
  renderPicture(picture, out, look);
  return out;
}

}  // namespace tock::platform

/*
 * Turns a picture into text for scripts and dumps, and searches its rows for a string. Characters
 * are searched as PC codes, while dumps of text modes go through appendShownCharacter.
 */
#include "platform/headless/dump.h"

#include "platform/cp437.h"

namespace tock::platform {

std::string rowText(const Picture& picture, int row) {
  std::string text;
  for (int column = 0; column < picture.columns(); ++column)
    text += static_cast<char>(picture.textAt(row, column));
  return text;
}

// Rows are searched one at a time, so text that wraps onto the next row isn't found.
bool screenShows(const Picture& picture, const std::string& text) {
  for (int row = 0; row < kTextRows; ++row)
    if (rowText(picture, row).find(text) != std::string::npos) return true;
  return false;
}

std::string dumpPicture(const Picture& picture) {
  std::string out = "mode " + std::to_string(picture.mode) + "\n";
  if (isTextMode(picture.mode)) {
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < picture.columns(); ++column)
        appendShownCharacter(out, picture.cell(row, column).ch);
      out += '\n';
    }
    return out;
  }
  int width = pixelWidthOf(picture.mode);
  for (int y = 0; y < kPixelHeight; ++y) {
    // One digit a pixel: colour 3 becomes the character 3.
    for (int x = 0; x < width; ++x) out += static_cast<char>('0' + picture.pixel(x, y));
    out += '\n';
  }
  return out;
}

}  // namespace tock::platform

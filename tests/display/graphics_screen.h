// A fresh program on the four-colour screen for the graphics tests, and pictures of its
// pixels. Pixels are read from the picture as it stood before an error report gave the
// display back, so that tests of failing operations see what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "display/graphics_state.h"
#include "platform/display_memory.h"
#include "support/display_fixture.h"

namespace tock::testing {

using Pixel = std::pair<int, int>;  // x, y

// Mode 5 as selectScreenMode(1) leaves the graphics state, the draw state as at start.
class GraphicsScreen : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    selectGraphics(5);
  }
  // A fresh program, for each case of a table.
  void again() { restart(); }

  static void selectGraphics(int mode) {
    platform::display().setMode(mode);
    graphicsModeSelected();
  }

  static std::uint8_t pixel(int x, int y) { return lastPicture().pixel(x, y); }

  // Every pixel that is not colour 0, over the whole pixel memory, in row order.
  static std::vector<Pixel> lit() {
    const platform::Picture picture = lastPicture();
    std::vector<Pixel> pixels;
    for (int y = 0; y < platform::kPixelHeight; ++y)
      for (int x = 0; x < platform::kMaxPixelWidth; ++x)
        if (picture.pixel(x, y) != 0) pixels.emplace_back(x, y);
    return pixels;
  }

  // Pixels listed in any order, returned in row order, to compare with lit().
  static std::vector<Pixel> pixels(std::vector<Pixel> list) {
    std::sort(list.begin(), list.end(), [](Pixel a, Pixel b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  }

  // A picture as rows of digits, '.' for colour 0, with its top left corner at (x, y).
  static void draw(int x, int y, const std::vector<std::string>& rows) {
    platform::DisplayMemory::Access access(platform::display());
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        access.setPixel(x + static_cast<int>(c), y + static_cast<int>(r),
                        rows[r][c] == '.' ? 0 : static_cast<std::uint8_t>(rows[r][c] - '0'));
  }

  // The screen's rows as draw() takes them, over the rectangle that `like` covers.
  static std::vector<std::string> rows(int x, int y, const std::vector<std::string>& like) {
    const platform::Picture shown = lastPicture();
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < like.size(); ++r) {
      std::string row;
      for (std::size_t c = 0; c < like[r].size(); ++c) {
        const int p = shown.pixel(x + static_cast<int>(c), y + static_cast<int>(r));
        row += p == 0 ? '.' : static_cast<char>('0' + p);
      }
      rows.push_back(row);
    }
    return rows;
  }

  static PixelPoint pen() { return graphicsState().lastPoint; }
};

}  // namespace tock::testing

/*
 * Works out where the picture stands in a terminal and which pixels a sub-pixel covers.
 */
#include "platform/terminal/terminal_layout.h"

#include <algorithm>

#include "platform/display_memory.h"

namespace tock::platform {

int TerminalLayout::widthInCells() const { return text() ? columnsOf(mode) * cellWidth : subWidth; }

TerminalLayout layoutFor(int mode, int rows, int columns) {
  TerminalLayout l;
  l.rows = std::max(rows, 1);
  l.columns = std::max(columns, 1);
  l.mode = mode;
  if (isTextMode(mode)) {
    l.cellWidth = columnsOf(mode) == 40 && l.columns >= 80 ? 2 : 1;
  } else {
    l.sourceWidth = pixelWidthOf(mode);
    if (l.columns >= l.sourceWidth && l.rows >= kPixelHeight / 2) {
      l.exact = true;
      l.subWidth = l.sourceWidth;
      l.subHeight = kPixelHeight;
    } else {
      // Sub-pixels are square: 4 wide for 3 high.
      l.subHeight = std::max(1, std::min(2 * l.rows, l.columns * 3 / 4));
      // In 80 by 24 cells subHeight is min(48, 60) = 48 and this gives (192 + 1) / 3 = 64, so the
      // picture starts at column 8.
      l.subWidth = std::clamp((l.subHeight * 4 + 1) / 3, 1, l.columns);
    }
  }
  l.top = std::max(0, (l.rows - l.heightInCells()) / 2);
  l.left = std::max(0, (l.columns - l.widthInCells()) / 2);
  return l;
}

SourceSpan sourceSpan(int i, int count, int size) {
  int first = i * size / count;
  // At least one pixel, also when enlarging: sub-pixel 0 of 225 over 200 pixels would end at 200 /
  // 225 = 0, raised to 1.
  int last = std::max(first + 1, (i + 1) * size / count);
  return {first, std::min(last, size)};
}

}  // namespace tock::platform

// Where the display's picture stands in a terminal of a given size.
//
// Text modes: one terminal cell per character, the screen centred. 40-column text takes
// two cells per character (the character, then a blank) where the terminal has 80
// columns, as wide as the PC showed it; in a narrower terminal one cell each. A
// terminal smaller than the screen shows its top left part.
//
// Graphics modes: each cell shows two pixels one above the other (the upper half
// block). A terminal of at least 320 x 100 cells (640 x 100 for the two-colour mode)
// shows every pixel as it is; a smaller one shows the picture scaled down to fit with
// the 4:3 aspect of the PC's screen, a cell taken as twice as high as wide.
#pragma once

namespace tock::platform {

struct TerminalLayout {
  int rows = 0, columns = 0;  // the terminal
  int mode = 3;
  int top = 0, left = 0;      // the picture's first cell
  // Text modes: terminal columns per character (1 or 2).
  int cellWidth = 1;
  // Graphics modes: the picture in sub-pixels (half cells: a column wide, half a row high).
  int subWidth = 0, subHeight = 0;
  int sourceWidth = 0;        // 320 or 640
  bool exact = false;         // one pixel per sub-pixel

  bool text() const { return sourceWidth == 0; }
  int heightInCells() const { return text() ? 25 : (subHeight + 1) / 2; }
  int widthInCells() const;
};

TerminalLayout layoutFor(int mode, int rows, int columns);

// The pixels (of one axis) that sub-pixel `i` of `count` shows out of `size`: [first, last).
struct SourceSpan {
  int first = 0, last = 0;
};
SourceSpan sourceSpan(int i, int count, int size);

}  // namespace tock::platform

// The display as one terminal shows it: the layout for the terminal's size and the
// picture's mode, the cells, the text cursor. Each present turns the pixels changed
// since the last one into the bytes that bring the terminal up to date.
#pragma once

#include <string>

#include "platform/display_memory.h"
#include "platform/terminal/picture_cells.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_layout.h"

namespace tock::platform {

class TerminalScreen {
 public:
  TerminalScreen(TerminalCodes codes, int rows, int columns);

  // The terminal has a new size, or lost what it showed (after a suspension): the next
  // present writes every cell.
  void resize(int rows, int columns);
  void repaint();

  void present(const Picture& picture, const PixelRect& damage, std::string& out);
  const TerminalLayout& layout() const { return layout_; }
  const CellGrid& cells() const { return grid_; }

 private:
  ScreenWriter writer_;
  int rows_, columns_;
  TerminalLayout layout_;
  bool layoutValid_ = false;
  CellGrid grid_;
  bool cursorVisible_ = false;
};

}  // namespace tock::platform

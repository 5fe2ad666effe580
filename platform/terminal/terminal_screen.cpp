/*
 * Turns a picture and its damage into terminal bytes: the layout places the cells, the writer
 * makes the bytes for them, and the text cursor comes last. resize() and repaint() drop the
 * layout, so the next present() works it out anew and draws the whole picture.
 */
#include "platform/terminal/terminal_screen.h"

namespace tock::platform {

TerminalScreen::TerminalScreen(TerminalCodes codes, int rows, int columns)
    : writer_(std::move(codes)), rows_(rows), columns_(columns) {
  writer_.resize(rows, columns);
}

void TerminalScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  repaint();
}

void TerminalScreen::repaint() {
  layoutValid_ = false;
  writer_.resize(rows_, columns_);
  cursorVisible_ = false;
}

void TerminalScreen::present(const Picture& picture, const PixelRect& damage, std::string& out) {
  PixelRect area = damage;
  if (!layoutValid_ || layout_.mode != picture.mode) {
    layout_ = layoutFor(picture.mode, rows_, columns_);
    layoutValid_ = true;
    // The damage says nothing about cells of a new layout, so the whole picture is drawn; the
    // bounds are inclusive.
    area = {0, 0, kMaxPixelWidth - 1, kPixelHeight - 1};
  }
  const CellRect drawn = drawPicture(picture, layout_, area, grid_);
  std::string cells;
  writer_.update(grid_, drawn, cells);
  // The cursor goes out of the way while cells change.
  if (cursorVisible_ && !cells.empty()) {
    out += writer_.codes().hideCursor;
    cursorVisible_ = false;
  }
  out += cells;
  if (auto cursor = cursorCell(picture, layout_)) {
    // Placed anew even when it has not moved, because writing cells carries the terminal's cursor
    // along.
    writer_.moveTo(cursor->first, cursor->second, out);
    if (!cursorVisible_) out += writer_.codes().showCursor;
    cursorVisible_ = true;
  } else if (cursorVisible_) {
    out += writer_.codes().hideCursor;
    cursorVisible_ = false;
  }
}

}  // namespace tock::platform

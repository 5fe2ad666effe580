// The display's picture as terminal cells: characters with their colours in text
// modes, upper half blocks (the upper pixel in the foreground colour, the lower one in
// the background colour) in graphics modes.
//
// A scaled-down graphics picture keeps thin lines: a sub-pixel shows the most frequent
// colour other than colour 0 among the pixels it covers (colour 0 only where all are).
// It also keeps its characters readable: a run of cells that the character writer drew
// and that still hold their glyphs is shown as text, centred on the run's place.
#pragma once

#include <optional>
#include <vector>

#include "platform/display_memory.h"
#include "platform/rgb_image.h"
#include "platform/terminal/terminal_layout.h"

namespace tock::platform {

struct TerminalCell {
  char32_t ch = U' ';
  Rgb fg, bg;
  bool blink = false;
  bool operator==(const TerminalCell&) const = default;
};

constexpr char32_t kUpperHalf = U'\u2580';

struct CellRect {  // inclusive; empty when top > bottom
  int top = 0, left = 0, bottom = -1, right = -1;
  bool empty() const { return top > bottom || left > right; }
  void add(int r1, int c1, int r2, int c2);
};

class CellGrid {
 public:
  void resize(int rows, int columns, const TerminalCell& fill = {});
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }
  TerminalCell& at(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
  const TerminalCell& at(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }

 private:
  int rows_ = 0, columns_ = 0;
  std::vector<TerminalCell> cells_;
};

// Draws into `grid` (sized to the layout's terminal) the cells that show the pixels in
// `damage`; a damage over the whole picture redraws every cell, the margins too.
// Gives the cells drawn.
CellRect drawPicture(const Picture& picture, const TerminalLayout& layout, const PixelRect& damage,
                     CellGrid& grid);

// The terminal cell of the text cursor, while the picture shows one there.
std::optional<std::pair<int, int>> cursorCell(const Picture& picture, const TerminalLayout& layout);

}  // namespace tock::platform

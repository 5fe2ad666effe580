// Brings the terminal from the cells it shows to the cells wanted, writing only the
// cells that differ: one cursor move per run of changed cells, colours and attributes
// only where they change. Pure: it keeps its own copy of what the terminal shows and
// appends the bytes to a string.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/terminal/picture_cells.h"
#include "platform/terminal/terminal_colours.h"

namespace tock::platform {

// What the terminal understands, from its terminfo entry.
struct TerminalCodes {
  ColourScheme scheme = ColourScheme::direct;
  // The palette schemes: the terminal's set-foreground and set-background for entry n.
  std::function<std::string(int)> foreground, background;
  int redefinedBase = 16;  // the redefined scheme: the entry of PC colour 0
  std::function<std::string(int row, int column)> moveTo;
  std::function<std::string(int count)> moveRight;  // may be empty
  std::string sgr0, blink, bold, reverse, showCursor, hideCursor;
  // Writing the bottom right cell scrolls (automatic margins without the xenl glitch).
  bool lastCellScrolls = false;
};

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCodes codes) : codes_(std::move(codes)) {}
  const TerminalCodes& codes() const { return codes_; }

  // A terminal of this size whose contents are unknown: everything is written anew.
  void resize(int rows, int columns);
  void forget();
  // Appends what makes the cells inside `rect` show as in `grid`.
  void update(const CellGrid& grid, const CellRect& rect, std::string& out);
  void moveTo(int row, int column, std::string& out);

 private:
  struct Look {
    char32_t ch;
    Rgb fg, bg;
    bool fgMatters, blink, bold, reverse;
  };
  Look lookOf(const TerminalCell& cell) const;
  void setPen(const Look& look, std::string& out);
  const std::string& colourCode(Rgb c, bool background);

  TerminalCodes codes_;
  int rows_ = 0, columns_ = 0;
  std::vector<TerminalCell> shown_;
  std::vector<bool> known_;
  int row_ = -1, column_ = -1;  // the terminal's cursor; -1 unknown
  struct Pen {
    bool known = false;
    bool fgKnown = false, bgKnown = false;
    Rgb fg, bg;
    bool blink = false, bold = false, reverse = false;
  } pen_;
  std::unordered_map<std::uint32_t, std::string> colourCodes_;
};

}  // namespace tock::platform

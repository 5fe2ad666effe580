/*
 * Keeps a copy of what the terminal shows and writes only the differences. update walks the
 * rectangle row by row; for each cell that differs, moveTo places the cursor, lookOf reduces the
 * cell to what the colour scheme can express, setPen sends the changed attributes and colours, and
 * the character follows. The copy, the cursor position and the pen must match the real terminal,
 * so after anything else has written to it or reset it, forget() has to come before the next
 * update.
 */
#include "platform/terminal/screen_writer.h"

#include "platform/cp437.h"

namespace tock::platform {
namespace {

constexpr char32_t kFullBlock = U'\u2588';
constexpr char32_t kLowerHalf = U'\u2584';

// A blank shows only its background.
TerminalCell normalised(TerminalCell cell) {
  // Blanks that look the same must compare equal in update, or a change of an unseen foreground
  // would rewrite them.
  if (cell.ch == U' ') {
    cell.fg = cell.bg;
    cell.blink = false;
  }
  return cell;
}

bool lit(Rgb c) { return !(c == Rgb{}); }

}  // namespace

void ScreenWriter::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  shown_.assign(static_cast<std::size_t>(rows * columns), TerminalCell{});
  forget();
}

void ScreenWriter::forget() {
  known_.assign(shown_.size(), false);
  row_ = column_ = -1;
  pen_ = Pen{};
}

ScreenWriter::Look ScreenWriter::lookOf(const TerminalCell& cell) const {
  Look look{cell.ch, cell.fg, cell.bg, cell.ch != U' ', cell.blink && cell.ch != U' ', false, false};
  switch (codes_.scheme) {
    case ColourScheme::palette8:
      // PC colour 12 goes out as ANSI 9 & 7 = 1 plus bold. Backgrounds get no such help, so a
      // bright one shows as its dark counterpart.
      look.bold = look.fgMatters && pcColourNumber(cell.fg) >= 8;
      break;
    case ColourScheme::none:
      // Without colours a cell is lit or dark: the half blocks become block shapes.
      if (cell.ch == kUpperHalf) {
        const bool upper = lit(cell.fg), lower = lit(cell.bg);
        look.ch = upper && lower ? kFullBlock : upper ? kUpperHalf : lower ? kLowerHalf : U' ';
      } else if (cell.ch == U' ') {
        look.ch = lit(cell.bg) ? kFullBlock : U' ';
      } else {
        look.reverse = lit(cell.bg) && !lit(cell.fg);
      }
      look.fgMatters = false;
      break;
    default:
      break;
  }
  return look;
}

const std::string& ScreenWriter::colourCode(Rgb c, bool background) {
  // Bit 24 separates background from foreground above the three colour bytes, so each pair has its
  // own entry.
  const std::uint32_t key = (static_cast<std::uint32_t>(background) << 24) | (c.r << 16) | (c.g << 8) | c.b;
  auto found = colourCodes_.find(key);
  if (found != colourCodes_.end()) return found->second;
  std::string code;
  const auto& set = background ? codes_.background : codes_.foreground;
  const int pc = pcColourNumber(c);
  switch (codes_.scheme) {
    case ColourScheme::direct:
      code = "\x1b[" + std::string(background ? "48" : "38") + ";2;" + std::to_string(c.r) + ";" +
             std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
      break;
    case ColourScheme::redefined: code = set(codes_.redefinedBase + pc); break;
    case ColourScheme::palette256: code = set(nearest256(c)); break;
    case ColourScheme::palette16: code = set(ansiColourOf(pc)); break;
    case ColourScheme::palette8: code = set(ansiColourOf(pc) & 7); break;
    case ColourScheme::none: break;
  }
  return colourCodes_.emplace(key, std::move(code)).first->second;
}

void ScreenWriter::setPen(const Look& look, std::string& out) {
  // sgr0 is the only way used here to end blink, bold or reverse. It drops the colours as well, so
  // the pen is emptied and they are sent again where needed.
  if (!pen_.known || (pen_.blink && !look.blink) || (pen_.bold && !look.bold) ||
      (pen_.reverse && !look.reverse)) {
    out += codes_.sgr0;
    pen_ = Pen{};
    pen_.known = true;
  }
  if (look.blink && !pen_.blink) out += codes_.blink, pen_.blink = true;
  if (look.bold && !pen_.bold) out += codes_.bold, pen_.bold = true;
  if (look.reverse && !pen_.reverse) out += codes_.reverse, pen_.reverse = true;
  if (codes_.scheme == ColourScheme::none) return;
  const bool needFg = look.fgMatters && (!pen_.fgKnown || !(pen_.fg == look.fg));
  const bool needBg = !pen_.bgKnown || !(pen_.bg == look.bg);
  if (needFg && needBg && codes_.scheme == ColourScheme::direct) {
    // One sequence for both: "ESC[38;2;r;g;b" + ";48;2;r;g;bm".
    std::string fg = colourCode(look.fg, false);
    fg.pop_back();
    out += fg;
    out += ';';
    out += colourCode(look.bg, true).substr(2);
  } else {
    if (needFg) out += colourCode(look.fg, false);
    if (needBg) out += colourCode(look.bg, true);
  }
  // A foreground that was not sent, as for a blank, is not recorded, so the pen keeps what the
  // terminal really has.
  if (needFg) pen_.fg = look.fg, pen_.fgKnown = true;
  if (needBg) pen_.bg = look.bg, pen_.bgKnown = true;
}

void ScreenWriter::moveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  std::string move = codes_.moveTo(row, column);
  // With xterm's codes, going from column 10 to 13 on row 5 takes four bytes (ESC[3C) instead of
  // seven (ESC[6;14H).
  if (row == row_ && column > column_ && column_ >= 0 && codes_.moveRight) {
    std::string right = codes_.moveRight(column - column_);
    if (!right.empty() && right.size() < move.size()) move = std::move(right);
  }
  out += move;
  row_ = row;
  column_ = column;
}

void ScreenWriter::update(const CellGrid& grid, const CellRect& rect, std::string& out) {
  // A new size makes all cells unknown, yet only those inside `rect` are written in this call.
  if (grid.rows() != rows_ || grid.columns() != columns_) resize(grid.rows(), grid.columns());
  if (rect.empty()) return;
  const int bottom = std::min(rect.bottom, rows_ - 1), right = std::min(rect.right, columns_ - 1);
  for (int r = std::max(rect.top, 0); r <= bottom; ++r) {
    for (int c = std::max(rect.left, 0); c <= right; ++c) {
      const std::size_t at = static_cast<std::size_t>(r * columns_ + c);
      const TerminalCell want = normalised(grid.at(r, c));
      if (known_[at] && shown_[at] == want) continue;
      // The skipped cell is not marked as known, so it is never taken as shown.
      if (codes_.lastCellScrolls && r == rows_ - 1 && c == columns_ - 1) continue;
      moveTo(r, c, out);
      const Look look = lookOf(want);
      setPen(look, out);
      appendUtf8(out, look.ch);
      shown_[at] = want;
      known_[at] = true;
      // At the last column the cursor waits to wrap: where it stands is unsure.
      if (c + 1 < columns_) column_ = c + 1;
      else row_ = column_ = -1;
    }
  }
}

}  // namespace tock::platform

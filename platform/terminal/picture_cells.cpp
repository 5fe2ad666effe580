/*
 * Turns the damaged part of a picture into terminal cells. drawPicture chooses the text or the
 * graphics path, and both write through one Painter, which clips to the grid and gathers the
 * rectangle that is returned. In graphics modes a cell shows two sub-pixels, one above the other;
 * in a scaled layout the block cells of a row are drawn first and its readable text runs are laid
 * over them. drawPicture sizes the grid only when the damage covers the whole picture, so such a
 * drawing must come first, and again after a change of layout.
 */
#include "platform/terminal/picture_cells.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/picture_image.h"

namespace tock::platform {
namespace {

char32_t shownCharacter(std::uint8_t code) { return code == 0 || code == 255 ? U' ' : unicodeOf(code); }

// The two-colour screen shows colour 1 white on black.
Rgb pixelColour(const Picture& p, int value) {
  if (p.mode == 6) return pcColour((value & 1) ? 15 : 0);
  return fourColour(value, p.background, p.palette);
}

Rgb marginColour(const Picture& p) { return isTextMode(p.mode) ? pcColour(p.border) : pixelColour(p, 0); }

TerminalCell blank(Rgb colour) { return {U' ', colour, colour, false}; }

// Cells outside the grid are dropped and do not widen `drawn`, so callers may pass positions past
// the edge of a terminal smaller than the picture.
struct Painter {
  CellGrid& grid;
  CellRect drawn;
  void put(int row, int column, const TerminalCell& cell) {
    if (!grid.contains(row, column)) return;
    grid.at(row, column) = cell;
    drawn.add(row, column, row, column);
  }
};

void drawText(const Picture& picture, const TerminalLayout& layout, const PixelRect& damage, Painter& paint) {
  const int columns = picture.columns();
  // Both ends of the damage are inclusive: y1 = 10 and y2 = 17 give rows 1 to 2. The clamps keep
  // the arguments of picture.cell in range.
  const int r1 = std::clamp(damage.y1 / 8, 0, kTextRows - 1), r2 = std::clamp(damage.y2 / 8, 0, kTextRows - 1);
  const int c1 = std::clamp(damage.x1 / 8, 0, columns - 1), c2 = std::clamp(damage.x2 / 8, 0, columns - 1);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      const Cell cell = picture.cell(r, c);
      // Attribute bits 0-3 are the foreground, 4-6 the background and 7 blinking: 0x9E blinks in
      // colour 14 on colour 1.
      const TerminalCell shown{shownCharacter(cell.ch), pcColour(cell.attr & 15), pcColour((cell.attr >> 4) & 7),
                               (cell.attr & 0x80) != 0};
      const int row = layout.top + r, column = layout.left + c * layout.cellWidth;
      paint.put(row, column, shown);
      if (layout.cellWidth == 2) paint.put(row, column + 1, blank(shown.bg));
    }
  }
}

// The graphics picture as sub-pixels, and its characters.
class GraphicsCells {
 public:
  GraphicsCells(const Picture& picture, const TerminalLayout& layout)
      : picture_(picture), layout_(layout), mask_(picture.mode == 6 ? 1 : 3) {}

  int value(int i, int j) const {
    if (layout_.exact) return picture_.pixel(i, j) & mask_;
    const SourceSpan xs = sourceSpan(i, layout_.subWidth, layout_.sourceWidth);
    const SourceSpan ys = sourceSpan(j, layout_.subHeight, kPixelHeight);
    std::array<int, 4> count{};
    for (int y = ys.first; y < ys.last; ++y)
      for (int x = xs.first; x < xs.last; ++x) ++count[static_cast<std::size_t>(picture_.pixel(x, y) & mask_)];
    // Counting from colour 1 leaves colour 0 as the answer only when nothing else was found:
    // counts of 5, 2, 0 and 2 give colour 3.
    int best = 0, bestCount = 0;  // ties go to the higher colour
    for (int v = 1; v <= mask_; ++v) {
      const int n = count[static_cast<std::size_t>(v)];
      if (n > 0 && n >= bestCount) best = v, bestCount = n;
    }
    return best;
  }

  TerminalCell cell(int row, int i) const {  // row counted from the picture's top
    const Rgb margin = marginColour(picture_);
    // With an odd subHeight the last cell has no lower sub-pixel, and that half takes the margin
    // colour.
    const int j = 2 * row;
    const Rgb upper = j < layout_.subHeight ? pixelColour(picture_, value(i, j)) : margin;
    const Rgb lower = j + 1 < layout_.subHeight ? pixelColour(picture_, value(i, j + 1)) : margin;
    return upper == lower ? blank(upper) : TerminalCell{kUpperHalf, upper, lower, false};
  }

  // The first sub-pixel (of `count`) that shows pixel `p` (of `size`).
  static int subOf(int p, int count, int size) {
    // The loop only steps forward, so the guess starts one before the proportional place: pixel
    // 100 of 320 on 80 sub-pixels starts at 24. The result stays within count - 1 even for a `p`
    // past the end.
    int i = std::max(0, p * count / size - 1);
    while (i + 1 < count && sourceSpan(i, count, size).last <= p) ++i;
    return i;
  }

  // The picture row (in cells) where text row `r` is shown.
  int textRow(int r) const { return subOf(8 * r + 4, layout_.subHeight, kPixelHeight) / 2; }

  struct TextCell {
    bool text = false;
    char32_t ch = U' ';
    Rgb fg, bg;
  };

  // A cell that the character writer drew and that still holds the glyph (drawn, or
  // inverted as the line editor's cursor block does).
  TextCell textCell(int r, int c) const {
    // Rows of screenText are kMaxColumns apart whatever the picture's width; 0 means there is no
    // character to look for.
    const std::uint8_t ch = picture_.screenText[static_cast<std::size_t>(r * kMaxColumns + c)];
    if (ch == 0) return {};
    const Glyph& g = glyph(ch);
    // Drawn: the glyph's pixels in one colour, the others 0. Inverted: the other way round.
    int normalInk = 0, invertedInk = 0;
    // Both readings are tested in one pass, and each pixel rules out one or both. An ink of 0
    // means none seen yet, which works because sameInk is called only with nonzero colours.
    bool normal = true, inverted = true;
    auto sameInk = [](int& ink, int v) {
      if (ink == 0) ink = v;
      return ink == v;
    };
    bool anySet = false;
    for (int line = 0; line < 8; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        const int v = picture_.pixel(c * 8 + bit, r * 8 + line) & mask_;
        const bool set = (g[static_cast<std::size_t>(line)] & (0x80 >> bit)) != 0;
        anySet = anySet || set;
        if (set) {
          if (v == 0) normal = false;
          else inverted = false, normal = normal && sameInk(normalInk, v);
        } else {
          if (v == 0) inverted = false;
          else normal = false, inverted = inverted && sameInk(invertedInk, v);
        }
      }
    }
    const Rgb background = pixelColour(picture_, 0);
    // A glyph without set pixels over colour 0 also counts as text, so a written space does not
    // split a run. It has no ink, so mask_, the highest colour, stands in.
    if (normal && (normalInk != 0 || !anySet))
      return {true, shownCharacter(ch), pixelColour(picture_, normalInk ? normalInk : mask_), background};
    // Without the ink test, a fully set glyph whose area was cleared to 0 would pass as inverted.
    if (inverted && invertedInk != 0) return {true, shownCharacter(ch), background, pixelColour(picture_, invertedInk)};
    return {};
  }

  // Lays the text runs of text row `r` over its picture row.
  void overlayText(int r, Painter& paint) const {
    const int columns = layout_.sourceWidth / 8;
    const int row = layout_.top + textRow(r);
    for (int c = 0; c < columns;) {
      TextCell first = textCell(r, c);
      if (!first.text) {
        ++c;
        continue;
      }
      std::vector<TextCell> run{first};
      while (c + static_cast<int>(run.size()) < columns) {
        TextCell next = textCell(r, c + static_cast<int>(run.size()));
        if (!next.text) break;
        run.push_back(next);
      }
      const int n = static_cast<int>(run.size());
      const int e0 = subOf(8 * c, layout_.subWidth, layout_.sourceWidth);
      const int e1 = subOf(8 * (c + n) - 1, layout_.subWidth, layout_.sourceWidth);
      // Eight characters on columns 10 to 14 start at 10 + (5 - 8) / 2 = 9; on columns 10 to 20
      // they start at 11.
      const int start = e0 + (e1 - e0 + 1 - n) / 2;  // may start before e0 where cells are narrow
      // Clears the half blocks over the run's whole place, or pieces of the drawn glyphs would
      // show beside the text.
      for (int i = e0; i <= e1; ++i) paint.put(row, layout_.left + i, blank(first.bg));
      for (int k = 0; k < n; ++k) {
        const TextCell& t = run[static_cast<std::size_t>(k)];
        if (start + k >= 0 && start + k < layout_.subWidth) paint.put(row, layout_.left + start + k, {t.ch, t.fg, t.bg, false});
      }
      c += n;
    }
  }

 private:
  const Picture& picture_;
  const TerminalLayout& layout_;
  int mask_;
};

void drawGraphics(const Picture& picture, const TerminalLayout& layout, const PixelRect& damage, Painter& paint) {
  GraphicsCells cells(picture, layout);
  const int x1 = std::max(damage.x1, 0), x2 = std::min(damage.x2, layout.sourceWidth - 1);
  const int y1 = std::max(damage.y1, 0), y2 = std::min(damage.y2, kPixelHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  // The sub-pixels whose pixels meet the damage.
  int i1 = layout.subWidth, i2 = -1, j1 = layout.subHeight, j2 = -1;
  for (int i = 0; i < layout.subWidth; ++i) {
    SourceSpan s = layout.exact ? SourceSpan{i, i + 1} : sourceSpan(i, layout.subWidth, layout.sourceWidth);
    if (s.first <= x2 && s.last > x1) i1 = std::min(i1, i), i2 = std::max(i2, i);
  }
  for (int j = 0; j < layout.subHeight; ++j) {
    SourceSpan s = layout.exact ? SourceSpan{j, j + 1} : sourceSpan(j, layout.subHeight, kPixelHeight);
    if (s.first <= y2 && s.last > y1) j1 = std::min(j1, j), j2 = std::max(j2, j);
  }
  if (i1 > i2 || j1 > j2) return;
  const int height = layout.heightInCells();
  std::vector<bool> rows(static_cast<std::size_t>(height), false);
  for (int row = j1 / 2; row <= j2 / 2; ++row) rows[static_cast<std::size_t>(row)] = true;
  if (layout.exact) {
    for (int row = j1 / 2; row <= j2 / 2; ++row)
      for (int i = i1; i <= i2; ++i) paint.put(layout.top + row, layout.left + i, cells.cell(row, i));
    return;
  }
  // Scaled: text runs can shift across the whole width, so whole rows are redrawn.
  std::vector<std::vector<int>> textRowsAt(static_cast<std::size_t>(height));
  // On a short layout several text rows can fall on one cell row; they are overlaid in rising
  // order, so the later one wins where they overlap.
  for (int r = 0; r < kTextRows; ++r) textRowsAt[static_cast<std::size_t>(cells.textRow(r))].push_back(r);
  // textRow goes by the middle of a character, so the cell row that shows its text can lie outside
  // the rows marked from the damage.
  for (int r = y1 / 8; r <= y2 / 8; ++r) rows[static_cast<std::size_t>(cells.textRow(r))] = true;
  for (int row = 0; row < height; ++row) {
    if (!rows[static_cast<std::size_t>(row)]) continue;
    for (int i = 0; i < layout.subWidth; ++i) paint.put(layout.top + row, layout.left + i, cells.cell(row, i));
    for (int r : textRowsAt[static_cast<std::size_t>(row)]) cells.overlayText(r, paint);
  }
}

}  // namespace

void CellRect::add(int r1, int c1, int r2, int c2) {
  // The default rectangle has top and left 0, so taking minima against it would stretch the first
  // cell to the corner.
  if (empty()) {
    *this = {r1, c1, r2, c2};
    return;
  }
  top = std::min(top, r1);
  left = std::min(left, c1);
  bottom = std::max(bottom, r2);
  right = std::max(right, c2);
}

void CellGrid::resize(int rows, int columns, const TerminalCell& fill) {
  rows_ = rows;
  columns_ = columns;
  cells_.assign(static_cast<std::size_t>(rows * columns), fill);
}

CellRect drawPicture(const Picture& picture, const TerminalLayout& layout, const PixelRect& damage, CellGrid& grid) {
  Painter paint{grid, {}};
  if (damage.empty()) return paint.drawn;
  const int width = isTextMode(picture.mode) ? picture.columns() * 8 : pixelWidthOf(picture.mode);
  PixelRect area = damage;
  if (damage.x1 <= 0 && damage.y1 <= 0 && damage.x2 >= width - 1 && damage.y2 >= kPixelHeight - 1) {
    grid.resize(layout.rows, layout.columns, blank(marginColour(picture)));
    // The resize has replaced every cell, the margins included, so all of them count as drawn
    // whatever is painted next.
    paint.drawn = {0, 0, layout.rows - 1, layout.columns - 1};
    area = {0, 0, width - 1, kPixelHeight - 1};
  }
  if (isTextMode(picture.mode))
    drawText(picture, layout, area, paint);
  else
    drawGraphics(picture, layout, area, paint);
  return paint.drawn;
}

std::optional<std::pair<int, int>> cursorCell(const Picture& picture, const TerminalLayout& layout) {
  // Bit 5 of the cursor start value hides the cursor, as in the PC display controller's register.
  if (!isTextMode(picture.mode) || !picture.cursorShown || (picture.cursorStart & 0x20)) return std::nullopt;
  const int row = layout.top + picture.cursorRow, column = layout.left + picture.cursorColumn * layout.cellWidth;
  if (row >= layout.rows || column >= layout.columns) return std::nullopt;
  return std::pair{row, column};
}

}  // namespace tock::platform

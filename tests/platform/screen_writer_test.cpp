/*
 * Compares the exact output for the terminal, with readable markers in place of most control
 * codes. A ScreenWriter remembers what it last wrote and, given a grid and a cell rectangle,
 * appends codes and characters only for cells that differ. A TerminalScreen starts one step
 * earlier, from a Picture, and also places the cursor. Checks within a test build on earlier
 * output, since the cells, colours and cursor already written carry over, so their order matters.
 */
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/picture_image.h"
#include "platform/terminal/terminal_screen.h"

namespace tock::platform {
namespace {

// Codes that read back easily.
TerminalCodes readableCodes(ColourScheme scheme) {
  TerminalCodes c;
  c.scheme = scheme;
  // The palette schemes use these two; with direct colour the writer makes its own 38;2 and 48;2
  // sequences.
  c.foreground = [](int n) { return "<f" + std::to_string(n) + ">"; };
  c.background = [](int n) { return "<k" + std::to_string(n) + ">"; };
  c.moveTo = [](int r, int col) { return "<" + std::to_string(r) + "," + std::to_string(col) + ">"; };
  c.moveRight = [](int n) { return "<+" + std::to_string(n) + ">"; };
  c.sgr0 = "<0>";
  c.blink = "<blink>";
  c.bold = "<bold>";
  c.reverse = "<rev>";
  c.showCursor = "<show>";
  c.hideCursor = "<hide>";
  return c;
}

const Rgb kBlue = pcColour(1), kWhite = pcColour(15), kBrown = pcColour(6), kBlack = pcColour(0);

CellGrid gridOf(int rows, int columns, Rgb background) {
  CellGrid g;
  g.resize(rows, columns, {U' ', background, background, false});
  return g;
}

// Bounds are inclusive, in the order top, left, bottom, right, unlike PixelRect, which begins with
// left.
CellRect whole(const CellGrid& g) { return {0, 0, g.rows() - 1, g.columns() - 1}; }

TEST(ScreenWriter, WritesOnlyTheCellsThatDiffer) {
  ScreenWriter writer(readableCodes(ColourScheme::direct));
  CellGrid grid = gridOf(1, 4, kBlue);
  std::string out;
  writer.update(grid, whole(grid), out);
  EXPECT_EQ(out, "<0,0><0>\x1b[48;2;0;0;170m    ") << "blanks need only their background";

  out.clear();
  writer.update(grid, whole(grid), out);
  EXPECT_EQ(out, "");

  grid.at(0, 1) = {U'A', kWhite, kBlue, false};
  grid.at(0, 2) = {U'▀', kBrown, kBlue, false};
  out.clear();
  writer.update(grid, whole(grid), out);
  EXPECT_EQ(out, "<0,1>\x1b[38;2;255;255;255mA\x1b[38;2;170;85;0m\u2580") << "one move, colours as they change";

  // After x the cursor stands in column 1, so column 3 is a move of 2 away, and y needs no colour
  // codes because x has just set the same ones.
  grid.at(0, 0) = {U'x', kWhite, kBlack, false};
  grid.at(0, 3) = {U'y', kWhite, kBlack, false};
  out.clear();
  writer.update(grid, whole(grid), out);
  EXPECT_EQ(out, "<0,0>\x1b[38;2;255;255;255;48;2;0;0;0mx<+2>y") << "both colours in one sequence; a short jump right";
}

TEST(ScreenWriter, PaletteSchemesAttributesAndTheLastCell) {
  ScreenWriter writer(readableCodes(ColourScheme::palette256));
  CellGrid grid = gridOf(2, 2, kBlack);
  grid.at(0, 0) = {U'B', kBrown, kBlack, true};
  grid.at(0, 1) = {U'n', kBrown, kBlack, false};
  std::string out;
  writer.update(grid, {0, 0, 0, 1}, out);
  // Brown, AA5500, is nearest to step 3, 1, 0 of the 6x6x6 colour cube: 16 + 3 * 36 + 1 * 6 = 130.
  // Black is step 0, 0, 0, hence 16.
  EXPECT_EQ(out, "<0,0><0><blink><f130><k16>B<0><f130><k16>n") << "ending blink resets and sets the colours again";

  TerminalCodes codes = readableCodes(ColourScheme::palette8);
  // A character in the bottom right cell makes such a terminal scroll, so Z must be missing from
  // the output.
  codes.lastCellScrolls = true;
  ScreenWriter eight(codes);
  grid.at(1, 0) = {U'W', kWhite, kBlack, false};
  grid.at(1, 1) = {U'Z', kWhite, kBlack, false};
  out.clear();
  eight.update(grid, {1, 0, 1, 1}, out);
  EXPECT_EQ(out, "<1,0><0><bold><f7><k0>W") << "bright as bold; the bottom right cell is left alone";

  ScreenWriter none(readableCodes(ColourScheme::none));
  CellGrid blocks = gridOf(1, 3, kBlack);
  // Brown over black leaves the upper half lit, black over brown the lower half, and brown over
  // white both, hence a full block.
  blocks.at(0, 0) = {U'▀', kBrown, kBlack, false};
  blocks.at(0, 1) = {U'▀', kBlack, kBrown, false};
  blocks.at(0, 2) = {U'▀', kBrown, kWhite, false};
  out.clear();
  none.update(blocks, whole(blocks), out);
  EXPECT_EQ(out, "<0,0><0>\u2580\u2584\u2588") << "without colours, lit halves become block shapes";
}

TEST(TerminalScreen, AFrameWritesWhatChangedAndPutsTheCursorWhereTheProgramHasIt) {
  TerminalScreen screen(readableCodes(ColourScheme::direct), 25, 80);
  auto picture = std::make_unique<Picture>();
  std::string out;
  screen.present(*picture, {0, 0, kMaxPixelWidth - 1, kPixelHeight - 1}, out);
  // The 25 rows of 80 cells take 2000 characters, and the codes come on top of that.
  EXPECT_GT(out.size(), 2000u) << "the first frame writes every cell";

  picture->cells[3 * kMaxColumns + 5] = {'Q', 0x07};
  picture->cursorShown = true;
  picture->cursorRow = 10;
  picture->cursorColumn = 2;
  out.clear();
  // These pixels are the cell at row 3, column 5. Black is still the current background from the
  // first frame, so only the foreground is sent.
  screen.present(*picture, {40, 24, 47, 31}, out);
  EXPECT_EQ(out, "<3,5>\x1b[38;2;170;170;170mQ<10,2><show>");

  out.clear();
  screen.present(*picture, {}, out);
  EXPECT_EQ(out, "") << "nothing changed, nothing written";

  picture->mode = 5;
  picture->background = 1;
  out.clear();
  // The rectangle names a single pixel, so the screen has to notice the change of mode by itself.
  screen.present(*picture, {0, 0, 0, 0}, out);
  EXPECT_EQ(out.substr(0, 6), "<hide>") << "a graphics screen has no text cursor";
  EXPECT_GT(out.size(), 1000u) << "a new mode is drawn whole";
}

}  // namespace
}  // namespace tock::platform

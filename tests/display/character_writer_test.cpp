/*
 * Checks how characters reach the screen in text and graphics modes: where a text starts, how rows
 * wrap and scroll, what control codes do and how the error report is coloured. The tests place the
 * cursor, write, and compare the cursor and the cells or pixels of a picture with what is
 * expected. printText moves to a new row first when a text does not fit the rest of the current
 * one; the error report does not follow that rule. Positions count from 1 here, while cells,
 * pixels and displayState() count from 0.
 */
#include "display/character_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "display/display_state.h"
#include "display/text_screen.h"
#include "platform/font.h"
#include "support/display_fixture.h"

namespace tock {
namespace {

using platform::display;

class CharacterWriter : public testing::DisplayTest {};

struct Position {
  int row, column;  // 1-based
  bool operator==(const Position&) const = default;
};
// Lets the traces below show a position as row,column.
std::ostream& operator<<(std::ostream& out, const Position& p) { return out << p.row << "," << p.column; }
std::pair<int, int> codeAndAttribute(platform::Cell cell) { return {cell.ch, cell.attr}; }
Position position() { return {displayState().row + 1, displayState().column + 1}; }

std::string letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

TEST_F(CharacterWriter, ATextThatDoesNotFitTheRowStartsOnTheNext) {
  struct Case {
    int width;
    Position at;
    int length;
    Position startsAt, endsAt;
  };
  // From column 20 of 40 there are 21 columns left, too few for 34 characters, so they start on
  // row 11 and leave the cursor at column 35. From column 31 ten characters just fit, and the
  // cursor goes on to the next row at once.
  const Case cases[] = {
      {40, {10, 20}, 34, {11, 1}, {11, 35}},
      {40, {12, 20}, 40, {13, 1}, {14, 1}},  // exactly a row: no pending state
      {40, {3, 31}, 10, {3, 31}, {4, 1}},    // fits the rest of the row exactly
      {40, {3, 1}, 41, {4, 1}, {5, 2}},      // longer than a row: a new row first, then on
      {80, {5, 71}, 11, {6, 1}, {6, 12}},
      {80, {5, 71}, 10, {5, 71}, {6, 1}},
  };
  for (const Case& c : cases) {
    restart();
    setTextWidth(c.width);
    locateCursor(c.at.row, c.at.column);
    const std::string text = letters(c.length);
    printText(text);
    SCOPED_TRACE(::testing::Message() << c.width << " columns, " << c.length << " at " << c.at);
    EXPECT_EQ(position(), c.endsAt);
    // Only the part on the first row is compared: from column 31 of 40 that is 10 characters.
    const int fits = c.width - (c.startsAt.column - 1);
    EXPECT_EQ(rowText(c.startsAt.row).substr(c.startsAt.column - 1, std::min(fits, c.length)),
              text.substr(0, std::min(fits, c.length)));
    // A text that moved down must leave nothing on the row where the cursor stood.
    if (c.startsAt.row != c.at.row) {
      EXPECT_EQ(rowText(c.at.row), std::string(c.width, ' '));
    }
  }
}

TEST_F(CharacterWriter, ANewLineAfterAFullRowMovesOnOnce) {
  setTextWidth(40);
  locateCursor(12, 20);
  printText(letters(40));
  printNewline();
  // The full row 13 has already taken the cursor to row 14; the new line adds one row and no more.
  EXPECT_EQ(position(), (Position{15, 1}));
}

TEST_F(CharacterWriter, EightyOneCharactersAtRow24ScrollTwice) {
  locateCursor(23, 1);
  printText("row 23");
  locateCursor(25, 1);
  printText("status");
  locateCursor(24, 1);
  const std::string text = letters(80) + "!";
  // 81 characters do not fit 80 columns, so a new row comes first and scrolls once. The 80 letters
  // then fill row 24, which scrolls again before the "!" is written.
  printText(text);
  EXPECT_EQ(position(), (Position{24, 2}));
  EXPECT_EQ(rowText(21).substr(0, 6), "row 23") << "two scrolls";
  EXPECT_EQ(rowText(23), text.substr(0, 80));
  EXPECT_EQ(rowText(24), "!" + std::string(79, ' '));
  EXPECT_EQ(rowText(25).substr(0, 6), "status") << "row 25 stays";
}

TEST_F(CharacterWriter, AnEmptyTextWritesNothingEvenAtTheRowEnd) {
  locateCursor(5, 80);
  printText("");
  EXPECT_EQ(position(), (Position{5, 80}));
  EXPECT_EQ(rowText(5), std::string(80, ' '));
}

TEST_F(CharacterWriter, NewLineFromRow25GoesToRow24AndScrolls) {
  locateCursor(24, 1);
  printText("was 24");
  locateCursor(25, 1);
  printText("stays");
  // Row 25 lies outside the scrolled part in text mode: rows 1 to 24 move up, and the cursor lands
  // on the emptied row 24.
  printNewline();
  EXPECT_EQ(position(), (Position{24, 1}));
  EXPECT_EQ(rowText(23).substr(0, 6), "was 24");
  EXPECT_EQ(rowText(24), std::string(80, ' '));
  EXPECT_EQ(rowText(25).substr(0, 5), "stays");
}

TEST_F(CharacterWriter, TextScrollingFillsRow24InTheAttribute) {
  locateCursor(1, 1);
  printText("top");
  locateCursor(2, 1);
  printText("second");
  setColours(14, 1);
  locateCursor(24, 1);
  printNewline();
  EXPECT_EQ(rowText(1).substr(0, 6), "second");
  const platform::Picture p = picture();
  // Attribute 0x1E is background 1 with foreground 14, the colours set above; cell row 23 is
  // screen row 24.
  for (int column = 0; column < 80; ++column) EXPECT_EQ(codeAndAttribute(p.cell(23, column)), (std::pair<int, int>{32, 0x1E}));
  EXPECT_EQ(p.cell(24, 0).attr, 7) << "row 25 does not move";
}

TEST_F(CharacterWriter, GraphicsScrollingMovesAll25RowsByEightPixelRows) {
  selectScreenMode(1);
  locateCursor(25, 1);
  printText("A");
  locateCursor(1, 1);
  printText("B");
  const platform::Picture before = picture();
  locateCursor(24, 40);
  // Unlike in text mode row 25 moves too, so its "A" arrives in row 24 and row 25 becomes blank.
  printNewline();
  const platform::Picture after = picture();
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(after.pixel(x, y), before.pixel(x, y + 8)) << x << "," << y;
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(after.pixel(x, y), 0);
  EXPECT_EQ(rowText(24).substr(0, 1), "A");
  EXPECT_EQ(rowText(25), std::string(40, ' '));
  EXPECT_EQ(position(), (Position{24, 1}));
}

TEST_F(CharacterWriter, GraphicsCharactersAreWholeCellsInTheTextColour) {
  selectScreenMode(1);
  {
    platform::DisplayMemory::Access access(display());
    for (int y = 0; y < 8; ++y) access.setSpan(0, 15, y, 1);  // under the cells: all of it goes
  }
  printText("Hg");
  const platform::Picture p = picture();
  for (int column = 0; column < 2; ++column) {
    const platform::Glyph& g = platform::glyph(column == 0 ? 'H' : 'g');
    // The highest bit of a glyph row is its leftmost pixel. Clear bits must give colour 0, so the
    // line drawn beforehand may not show through.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(p.pixel(column * 8 + x, y), (g[y] & (0x80 >> x)) ? 3 : 0) << column << ":" << x << "," << y;
  }
}

TEST_F(CharacterWriter, ControlCodesMoveWriteOrAct) {
  struct Case {
    int code;
    Position from, to;
    bool writes;  // a character lands in the cell it stood on
  };
  // Tab stops are at columns 1, 9, 17 and so on: from 12 the cursor goes to 17, from 80 to the
  // next row. Codes 28 and 29 step right and left across row ends, but 29 stays at 1,1. Codes 30
  // and 31 move up and down and stay put at row 1 and at rows 24 and 25. Codes such as 0, 8 and 27
  // are written as characters.
  const Case cases[] = {
      {7, {5, 5}, {5, 5}, false},    {9, {5, 1}, {5, 9}, false},    {9, {5, 9}, {5, 17}, false},
      {9, {5, 12}, {5, 17}, false},  {9, {5, 80}, {6, 1}, false},   {10, {5, 5}, {6, 1}, false},
      {13, {5, 5}, {6, 1}, false},   {11, {5, 5}, {1, 1}, false},   {12, {5, 5}, {1, 1}, false},
      {28, {5, 5}, {5, 6}, false},   {28, {5, 80}, {6, 1}, false},  {29, {5, 5}, {5, 4}, false},
      {29, {5, 1}, {4, 80}, false},  {29, {1, 1}, {1, 1}, false},   {30, {5, 5}, {4, 5}, false},
      {30, {1, 5}, {1, 5}, false},   {31, {5, 5}, {6, 5}, false},   {31, {24, 5}, {24, 5}, false},
      {31, {25, 5}, {25, 5}, false}, {0, {5, 5}, {5, 6}, true},     {8, {5, 5}, {5, 6}, true},
      {27, {5, 5}, {5, 6}, true},    {127, {5, 5}, {5, 6}, true},   {255, {5, 80}, {6, 1}, true},
  };
  for (const Case& c : cases) {
    restart();
    locateCursor(1, 40);
    // This text tells codes 11 and 12 apart: both send the cursor home, but only 12 clears the
    // screen.
    printText("home row");
    locateCursor(c.from.row, c.from.column);
    const std::string code(1, static_cast<char>(c.code));
    writeCharacters(code);
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " from " << c.from);
    EXPECT_EQ(position(), c.to);
    const platform::Picture p = picture();
    EXPECT_EQ(p.cell(c.from.row - 1, c.from.column - 1).ch, c.writes ? c.code : 32);
    EXPECT_EQ(rowText(1).substr(39, 8), c.code == 12 ? std::string(8, ' ') : "home row");
  }
}

TEST_F(CharacterWriter, ATabWritesBlanksInTheAttribute) {
  locateCursor(3, 3);
  printText("xxxxxxxx");
  setColours(0, 7);
  locateCursor(3, 3);
  printText("\t");
  // The tab goes from column 3 to 9 and blanks columns 3 to 8, so of the eight letters the two in
  // columns 9 and 10 remain.
  EXPECT_EQ(rowText(3).substr(0, 10), "        xx");
  EXPECT_EQ(codeAndAttribute(picture().cell(2, 7)), (std::pair<int, int>{32, 0x70}));
}

TEST_F(CharacterWriter, TheErrorReportIsLightGreyOnANewLineAndKeepsTheAttribute) {
  setColours(14, 1);
  locateCursor(10, 75);
  printText("abc");
  writeErrorReport("Error 5  at pgm-ctr: 1234 ");
  // No fit rule: the report starts at column 1 of the next row because of its line break.
  EXPECT_EQ(rowText(11).substr(0, 26), "Error 5  at pgm-ctr: 1234 ");
  EXPECT_EQ(picture().cell(10, 0).attr, 7);
  // The grey holds for the report alone; the attribute set above is still the current one.
  EXPECT_EQ(displayState().attribute, 0x1E);

}

TEST_F(CharacterWriter, TheErrorReportOnTheFourColourScreenIsInColour3) {
  selectScreenMode(1);
  // A text colour other than 3 shows that the report brings its own colour and does not take the
  // current one.
  displayState().graphicsTextColour = 1;
  writeErrorReport("E");
  const platform::Picture p = picture();
  int lit = 0;
  // The report begins with a line break, so its "E" stands in the second character row, pixel rows
  // 8 to 15.
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_NE(p.pixel(x, y), 1);
      lit += p.pixel(x, y) == 3;
    }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(displayState().graphicsTextColour, 1);
}

}  // namespace
}  // namespace tock

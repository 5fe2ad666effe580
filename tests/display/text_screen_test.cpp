/*
 * Exercises mode and width changes, colours, clearing and cursor placement, and reads the outcome
 * from two sides: the program's own display state and a picture of the platform's screen. The two
 * must agree after every step. Mode changes depend on the mode and width already in force, so
 * tests either begin from the fixture's fresh state or call `restart()` between cases. A change to
 * another mode clears and resets, while choosing the present mode again leaves the picture alone.
 */
#include "display/text_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/character_writer.h"
#include "display/display_state.h"
#include "display/graphics_state.h"
#include "support/display_fixture.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using platform::display;

class TextScreen : public testing::DisplayTest {};

// Counts the clears the platform announces, which tells a real mode change from a call that
// changed nothing.
struct WipeCounter : platform::DisplayObserver {
  void displayChanged() override {}
  void beforeWipe() override { ++wipes; }
  int wipes = 0;
};

struct Position {
  int row, column;  // 1-based
  bool operator==(const Position&) const = default;
};
std::pair<int, int> codeAndAttribute(platform::Cell cell) { return {cell.ch, cell.attr}; }
// The state counts from 0; adding 1 gives the numbers `locateCursor` takes.
Position position() { return {displayState().row + 1, displayState().column + 1}; }

TEST_F(TextScreen, ModeCallsFromTheFourColourScreenPassThroughTheirModes) {
  enum Kind { select, width };
  struct Step {
    Kind kind;
    int argument;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> modesAfter;  // the platform mode after each step
  };
  // Each step starts from the mode the last one left. Width 80 turns mode 5 into 6, and width 40
  // turns 6 into 4 rather than back into 5; text mode then keeps the width in force, giving 0 at
  // 40 columns and 2 at 80.
  const Case cases[] = {
      {"text mode first", {{select, 0}, {width, 80}}, {0, 2}},
      {"width first, by the two-colour screen", {{width, 80}, {select, 0}}, {6, 2}},
      {"there and back, then text", {{width, 80}, {width, 40}, {select, 0}}, {6, 4, 0}},
  };
  for (const Case& c : cases) {
    restart();
    selectScreenMode(1);
    ASSERT_EQ(display().mode(), 5);
    WipeCounter counter;
    // Attached after the four-colour screen is selected, so that clear is not counted.
    display().setObserver(&counter);
    std::vector<int> modes;
    for (const Step& step : c.steps) {
      if (step.kind == select)
        selectScreenMode(step.argument, 0);
      else
        setTextWidth(step.argument);
      modes.push_back(display().mode());
      EXPECT_EQ(displayState().mode, display().mode());
      EXPECT_EQ(displayState().width, platform::columnsOf(display().mode()));
    }
    // The counter is local to the loop body, so it is detached before it goes out of scope.
    display().setObserver(nullptr);
    EXPECT_EQ(modes, c.modesAfter) << c.name;
    // Equality also rules out a step that clears twice on its way to the new mode.
    EXPECT_EQ(counter.wipes, static_cast<int>(c.steps.size())) << c.name << ": every change clears";
  }
}

TEST_F(TextScreen, TheTwoColourScreenOnTheWayIsReallyShown) {
  selectScreenMode(1);
  setTextWidth(80);
  ASSERT_EQ(display().mode(), 6);
  EXPECT_EQ(displayState().highestColour, 1);
  locateCursor(24, 10);
  printText("ok");
  EXPECT_EQ(rowText(24).substr(9, 2), "ok");
  // The character writer draws in colour 1 on the 640-pixel grid.
  const platform::Picture p = picture();
  int lit = 0;
  // Row 24 covers y 184 to 191, and the two characters from column 10 cover x 72 to 87.
  for (int y = 184; y < 192; ++y)
    for (int x = 72; x < 88; ++x) {
      EXPECT_LE(p.pixel(x, y), 1);
      lit += p.pixel(x, y);
    }
  EXPECT_GT(lit, 0);
}

TEST_F(TextScreen, TheSameModeAgainLeavesTheScreenUntouched) {
  // Settles in mode 2 first, so that the same call further down asks for the mode already shown.
  selectScreenMode(0, 0);
  ASSERT_EQ(display().mode(), 2);
  setColours(14, 1);
  locateCursor(5, 10);
  printText("abc");
  WipeCounter counter;
  display().setObserver(&counter);
  selectScreenMode(0, 0);
  display().setObserver(nullptr);
  EXPECT_EQ(counter.wipes, 0);
  EXPECT_EQ(rowText(5).substr(9, 3), "abc");
  // Background 1 in the high digit and foreground 14 in the low one make 0x1E.
  EXPECT_EQ(displayState().attribute, 0x1E);
  EXPECT_EQ(position(), (Position{5, 13}));

  // An explicit clear does wipe the text, but keeps the chosen attribute, unlike a mode change.
  clearScreen();
  EXPECT_EQ(rowText(5), std::string(80, ' '));
  EXPECT_EQ(picture().cell(4, 9).attr, 0x1E);
}

TEST_F(TextScreen, TheFourColourScreenAgainSetsTheGraphicsStateAgain) {
  selectScreenMode(1);
  {
    platform::DisplayMemory::Access access(display());
    access.setPixel(10, 10, 2);
  }
  // Moves the pen and the colour off their defaults, so that the reset by the second call can be
  // seen.
  graphicsState().lastPoint = {1, 1};
  graphicsState().drawColour = 1;
  // Selecting the same screen keeps its pixels yet puts the pen back at the centre and the drawing
  // and text colours back to 3.
  selectScreenMode(1);
  EXPECT_EQ(picture().pixel(10, 10), 2);
  EXPECT_EQ(graphicsState().lastPoint, (PixelPoint{160, 100}));
  EXPECT_EQ(graphicsState().drawColour, 3);
  EXPECT_EQ(displayState().graphicsTextColour, 3);
}

TEST_F(TextScreen, ARealChangeClearsAndResetsAttributeBorderAndPosition) {
  setColours(14, 1, 4);
  locateCursor(5, 10);
  printText("abc");
  selectScreenMode(0, 0);
  EXPECT_EQ(display().mode(), 2);
  // Attribute, border and position all differed from these values before the call, so each check
  // proves a reset.
  EXPECT_EQ(displayState().attribute, 7);
  EXPECT_EQ(displayState().border, 0);
  EXPECT_EQ(picture().border, 0);
  EXPECT_EQ(position(), (Position{1, 1}));
  EXPECT_EQ(rowText(5), std::string(80, ' '));
  EXPECT_FALSE(picture().cursorShown);
}

TEST_F(TextScreen, ArgumentsOutsideTheirRangesAreError5) {
  struct Case {
    const char* name;
    // The preparation is kept apart from the call under test, so an error raised while preparing a
    // case is not taken for the expected one.
    std::function<void()> setup, call;
  };
  auto none = [] {};
  auto fortyColumns = [] { setTextWidth(40); };
  const Case cases[] = {
      {"mode 3", none, [] { selectScreenMode(3); }},
      {"mode 6", none, [] { selectScreenMode(6); }},
      {"mode 7", none, [] { selectScreenMode(7); }},
      {"mode 12", none, [] { selectScreenMode(12); }},
      {"mode 13", none, [] { selectScreenMode(13); }},
      {"mode -1", none, [] { selectScreenMode(-1); }},
      {"width 100", none, [] { setTextWidth(100); }},
      {"width 0", fortyColumns, [] { setTextWidth(0); }},
      {"foreground 32", none, [] { setColours(32); }},
      {"foreground -1", none, [] { setColours(-1); }},
      {"background 16", none, [] { setColours(7, 16); }},
      {"border 16", none, [] { setColours(7, 0, 16); }},
      {"two-colour screen", [] { selectScreenMode(2); }, [] { setColours(1); }},
      {"border on the four-colour screen", [] { selectScreenMode(1); }, [] { setColours(1, 0, 1); }},
      {"row 26", none, [] { locateCursor(26, 1); }},
      {"row 0", none, [] { locateCursor(0, 1); }},
      {"column 0", none, [] { locateCursor(1, 0); }},
      {"column 81", none, [] { locateCursor(1, 81); }},
      {"column 41 of 40", fortyColumns, [] { locateCursor(1, 41); }},
      {"column 41 on the four-colour screen", [] { selectScreenMode(1); }, [] { locateCursor({}, 41); }},
  };
  for (const Case& c : cases) {
    restart();
    c.setup();
    SCOPED_TRACE(c.name);
    EXPECT_RUN_ERROR(c.call(), 5);
  }
}

// Arguments are checked and applied from left to right. A bad foreground stops everything, so
// background 2 is not used; a bad background comes after the foreground has changed; a bad border
// leaves both colours changed and the border at 0.
TEST_F(TextScreen, AFailingColourArgumentKeepsTheEarlierOnes) {
  setColours(7, 1);
  EXPECT_RUN_ERROR(setColours(32, 2), 5);
  EXPECT_EQ(displayState().attribute, 0x17) << "nothing changed";
  restart();
  EXPECT_RUN_ERROR(setColours(14, 16), 5);
  EXPECT_EQ(displayState().attribute, 0x0E);
  restart();
  EXPECT_RUN_ERROR(setColours(14, 2, 16), 5);
  EXPECT_EQ(displayState().attribute, 0x2E);
  EXPECT_EQ(picture().border, 0);
}

TEST_F(TextScreen, ColoursMakeTheAttribute) {
  struct Case {
    std::optional<int> foreground, background, border;
    int attribute, borderAfter;
  };
  // One after another, from attribute 7.
  const Case cases[] = {
      {15, 0, {}, 0x0F, 0},  {7, 0, {}, 0x07, 0},    {20, {}, {}, 0x84, 0}, {20, 3, {}, 0xB4, 0},
      {4, {}, {}, 0x34, 0},  {{}, 9, {}, 0x14, 0},   {31, 15, 15, 0xFF, 15}, {0, 0, 0, 0x00, 0},
      {{}, {}, 5, 0x00, 5},
  };
  // There is no restart between cases, because the missing arguments take their values from the
  // case before.
  for (const Case& c : cases) {
    setColours(c.foreground, c.background, c.border);
    EXPECT_EQ(displayState().attribute, c.attribute);
    EXPECT_EQ(picture().border, c.borderAfter);
  }
  printText("x");
  EXPECT_EQ(picture().cell(0, 0).attr, 0);
}

TEST_F(TextScreen, ColoursOnTheFourColourScreenAreBackgroundAndPalette) {
  selectScreenMode(1);
  // On this screen the first argument is the background colour and the second the palette, not the
  // foreground and background of text mode.
  setColours(1, 1);
  EXPECT_EQ(picture().background, 1);
  EXPECT_EQ(picture().palette, 1);
  setColours(17, {});  // modulo 16, palette kept
  EXPECT_EQ(picture().background, 1);
  EXPECT_EQ(picture().palette, 1);
}

TEST_F(TextScreen, ClearScreenFillsAll25RowsInTheAttribute) {
  // Puts text on row 25, so a clear that stopped at row 24 would fail.
  locateCursor(25, 1);
  printText("bottom");
  locateCursor(12, 40);
  setColours(14, 1);
  clearScreen();
  EXPECT_EQ(position(), (Position{1, 1}));
  const platform::Picture p = picture();
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column)
      ASSERT_EQ(codeAndAttribute(p.cell(row, column)), (std::pair<int, int>{32, 0x1E})) << row << "," << column;
}

TEST_F(TextScreen, ClearScreenOnTheFourColourScreenShowsTheBackground) {
  selectScreenMode(1);
  setColours(1, 0);
  printText("text");
  {
    platform::DisplayMemory::Access access(display());
    access.setPixel(300, 150, 3);
  }
  graphicsState().lastPoint = {5, 5};
  clearScreen();
  const platform::Picture p = picture();
  // Pixels go back to 0, the background's own value, so background colour 1 shows through without
  // being written into them.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(p.pixel(x, y), 0);
  EXPECT_EQ(rowText(1).substr(0, 4), "    ");
  EXPECT_EQ(p.background, 1);
  EXPECT_EQ(position(), (Position{1, 1}));
  // Clearing the graphics screen also takes the pen from (5, 5) back to the centre.
  EXPECT_EQ(graphicsState().lastPoint, (PixelPoint{160, 100}));
}

TEST_F(TextScreen, LocateCursorKeepsAMissingArgumentAndAllowsRow25) {
  locateCursor(25, 1);
  EXPECT_EQ(position(), (Position{25, 1}));
  // Row 25 is kept from the call before, and the next call keeps column 80 in turn, so both
  // directions of omission are covered.
  locateCursor({}, 80);
  EXPECT_EQ(position(), (Position{25, 80}));
  locateCursor(3, {});
  EXPECT_EQ(position(), (Position{3, 80}));
  printText("x");
  // Column 80 is index 79: the last column can be written without the character moving to the next
  // row.
  EXPECT_EQ(rowText(3)[79], 'x');
}

// Row 25 may hold the program's own text, so hiding a key line that is not shown must neither
// blank that row nor move the position.
TEST_F(TextScreen, HideKeyLineChangesNothingWhileTheLineIsOff) {
  locateCursor(25, 1);
  printText("row 25");
  locateCursor(7, 7);
  hideKeyLine();
  EXPECT_EQ(rowText(25).substr(0, 6), "row 25");
  EXPECT_EQ(position(), (Position{7, 7}));
}

}  // namespace
}  // namespace tock

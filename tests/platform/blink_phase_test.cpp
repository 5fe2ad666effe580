/*
 * Checks when blinking things change and which screen areas they cover. Elapsed times are built in
 * field periods and passed in, so nothing waits; pictures are filled by hand and the expected
 * answer is a pixel rectangle.
 */
#include "platform/sdl/blink_phase.h"

#include <gtest/gtest.h>

namespace tock::platform {
namespace {

std::chrono::nanoseconds fields(double n) {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(n * kFieldPeriod.count()));
}

TEST(BlinkPhase, CursorEveryEightFieldsCharactersEverySixteen) {
  struct Case {
    double field;
    bool characters, cursor;
  };
  // Both sides of each boundary: 7.9 still shows the cursor, 8 hides it. Field 32008 is 1000 whole
  // cycles of 32 plus 8, so it must match field 8.
  const Case cases[] = {{0, true, true},     {7.9, true, true},   {8, true, false},   {15.9, true, false},
                        {16, false, true},   {24, false, false},  {32, true, true},   {32 * 1000 + 8, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(blinkPhaseAt(fields(c.field)), (BlinkPhase{c.characters, c.cursor})) << "field " << c.field;
  // About 1.87 character blinks a second, as on the PC.
  EXPECT_NEAR(1e9 / (32.0 * kFieldPeriod.count()), 1.87, 0.01);
}

TEST(BlinkPhase, NextChangeIsTheNextPhaseBoundary) {
  EXPECT_EQ(nextBlinkChange(fields(0), true), fields(8));
  EXPECT_EQ(nextBlinkChange(fields(3.5), true), fields(8));
  EXPECT_EQ(nextBlinkChange(fields(8), true), fields(16));
  // Without a cursor the boundary at 8 doesn't count; only the characters' change at 16 does.
  EXPECT_EQ(nextBlinkChange(fields(3.5), false), fields(16));
  EXPECT_EQ(nextBlinkChange(fields(16), false), fields(32));
}

TEST(BlinkPhase, BlinkingPartsAreTheVisibleBlinkersAndTheCursor) {
  Picture p;
  p.mode = 3;
  p.cells[5 * kMaxColumns + 3] = Cell{'A', 0x8E};
  p.cells[9 * kMaxColumns + 70] = Cell{'B', 0x87};
  p.cells[1 * kMaxColumns + 1] = Cell{' ', 0x8E};  // a blank blinks unseen
  p.cells[2 * kMaxColumns + 1] = Cell{'C', 0x91};  // ink as the background: unseen too
  BlinkingParts parts = blinkingParts(p);
  // The box spans both visible blinkers, corners inclusive: column 3 starts at x 24, row 5 at y
  // 40.
  EXPECT_EQ(parts.characters.x1, 24);
  EXPECT_EQ(parts.characters.y1, 40);
  EXPECT_EQ(parts.characters.x2, 70 * 8 + 7);
  EXPECT_EQ(parts.characters.y2, 9 * 8 + 7);
  EXPECT_TRUE(parts.cursor.empty());

  p.cursorShown = true;
  p.cursorRow = 24;
  p.cursorColumn = 79;
  parts = blinkingParts(p);
  EXPECT_EQ(parts.cursor.x1, 632);
  EXPECT_EQ(parts.cursor.y2, 199);

  p.cursorStart = 0x20;  // the PC's hidden cursor shape
  EXPECT_TRUE(blinkingParts(p).cursor.empty());

  // The blinking cells are still in the picture, so the graphics mode alone must rule them out.
  p.mode = 4;
  EXPECT_FALSE(blinkingParts(p).any());
}

}  // namespace
}  // namespace tock::platform

/*
 * Runs drawPath on command strings and checks what it leaves behind: the lit pixels, the pen in
 * graphicsState().lastPoint, and the draw colour, scale and angle. A case places the pen, runs one
 * or more strings and compares lit() with an expected list that pixels() puts in row order. Pen
 * and draw state carry over from call to call, so independent cases start with again(). The second
 * fixture covers strings that name variables through drawReference, read as a number after = or
 * run as nested commands after X.
 */
#include "display/draw_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/numbers.h"
#include "display/draw_references.h"
#include "display/graphics.h"
#include "graphics_screen.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using testing::Pixel;

class DrawPaths : public testing::GraphicsScreen {
 protected:
  // Sets the pen without lighting anything, so the start point shows up in lit() only if a command
  // draws it.
  static void penAt(int x, int y) {
    graphicsState().lastPoint = PixelPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  }
  static std::vector<Pixel> row(int x1, int x2, int y) {
    std::vector<Pixel> p;
    for (int x = x1; x <= x2; ++x) p.emplace_back(x, y);
    return p;
  }
  static std::vector<Pixel> column(int x, int y1, int y2) {
    std::vector<Pixel> p;
    for (int y = y1; y <= y2; ++y) p.emplace_back(x, y);
    return p;
  }
};

// A distance is multiplied by the scale and divided by 4, and each move drops its own fraction. R7
// at scale 2 is 14 / 4 = 3, so BR7U1R7 ends at 100 + 3 + 3 = 106, not 107.
TEST_F(DrawPaths, MoveThePenAndDrawFromWhereItStands) {
  struct Case {
    const char* path;
    int scale;
    std::vector<Pixel> pixels;
    PixelPoint end;
  };
  // The sign before x alone makes M relative: BM+10,20 at scale 8 adds 20 and 40, while BM 10 ,
  // -20 goes to row -20 and ignores the scale. Turned moves allow for the shape of the pixels and
  // round: A1BR4 rises 4 x 5/6 = 3.3, so 3, and A1BU4 goes left 4 x 6/5 = 4.8, so 5.
  const Case cases[] = {
      {"", 4, {}, {100, 50}},
      {"BU20", 20, {}, {100, -50}},
      {"R3", 4, row(100, 103, 50), {103, 50}},
      {"U0", 4, {{100, 50}}, {100, 50}},
      {"U", 4, {{100, 50}, {100, 49}}, {100, 49}},  // a missing distance is 1
      {"U-3", 4, column(100, 50, 53), {100, 53}},
      {"U -3", 4, column(100, 50, 53), {100, 53}},
      {"D+2", 4, column(100, 50, 52), {100, 52}},
      {"E2", 4, {{100, 50}, {101, 49}, {102, 48}}, {102, 48}},
      {"F1G1H1", 4, {{100, 50}, {101, 51}, {100, 52}, {99, 51}}, {99, 51}},
      {"L1", 2, {{100, 50}}, {100, 50}},          // 1 x 2 / 4 truncates to 0
      {"R7", 2, row(100, 103, 50), {103, 50}},    // 3 pixels
      {"L18", 2, row(91, 100, 50), {91, 50}},     // 9 pixels
      {"BR7U1R7", 2, row(103, 106, 50), {106, 50}},  // no carry from move to move
      {"NR10R10", 4, row(100, 110, 50), {110, 50}},
      {"N U2 R1", 4, {{100, 50}, {100, 49}, {100, 48}, {101, 50}}, {101, 50}},
      {"BC1U5", 4, column(100, 45, 50), {100, 45}},  // C used the blank mark up
      {"B,U5;R1", 4, {{100, 45}, {101, 45}}, {101, 45}},
      {"BM10,20", 8, {}, {10, 20}},
      {"BM 10 , -20", 8, {}, {10, -20}},
      {"BM+10,20", 8, {}, {120, 90}},
      {"BM -5,+7", 4, {}, {95, 57}},
      {"TA45BR10", 4, {}, {107, 44}},
      {"TA-45BR10", 4, {}, {107, 56}},
      {"A1BR4", 4, {}, {100, 47}},   // turned 90 degrees: 3 up
      {"A1BU4", 4, {}, {95, 50}},    // and 5 left
      {"A2BR4", 4, {}, {96, 50}},
      {"TA360BR4", 4, {}, {104, 50}},
      {"TA -360 BR4", 4, {}, {104, 50}},
  };
  for (const Case& c : cases) {
    // Without a restart, the colour from BC1U5 and the angles from A and TA would carry into the
    // cases after them.
    again();
    penAt(100, 50);
    graphicsState().drawScale = c.scale;
    drawPath(c.path);
    EXPECT_EQ(lit(), pixels(c.pixels)) << c.path;
    EXPECT_EQ(pen(), c.end) << c.path;
  }
  again();
  penAt(100, 50);
  // The stroke spans 90 columns and 30 rows, so one pixel per column plus the start makes 91.
  drawPath("M10,20");
  EXPECT_EQ(lit().size(), 91u);  // the stroke to the absolute point
  EXPECT_EQ(pixel(10, 20), 3);
}

TEST_F(DrawPaths, LowerCaseBlanksAndSeparatorsReadTheSame) {
  // Tab and line feed count as blanks here, whereas carriage return and form feed are among the
  // failing texts further down.
  const char* forms[] = {"U5R5", "u5r5", "U5,R5", "U5;R5", " U 5\t\nR\n5 ", ";,U5,,R5;"};
  std::vector<Pixel> expected = column(100, 45, 50);
  // The corner (100, 45) is in both lists; pixels() removes the duplicate.
  for (const Pixel& p : row(100, 105, 45)) expected.push_back(p);
  for (const char* form : forms) {
    again();
    penAt(100, 50);
    drawPath(form);
    EXPECT_EQ(lit(), pixels(expected)) << form;
  }
}

// Colours are taken modulo 4, so 6 becomes 2 and 65535 becomes 3. A counts quarter turns but is
// stored in degrees in the same field as TA, so A3 replaces -90 with 270. Selecting the mode again
// leaves scale and angle alone.
TEST_F(DrawPaths, SetTheDrawStateThatLaterCallsInherit) {
  drawPath("C6 S  2 TA-90");
  EXPECT_EQ(graphicsState().drawColour, 2);
  EXPECT_EQ(graphicsState().drawScale, 2);
  EXPECT_EQ(graphicsState().drawAngle, -90);
  drawPath("A3 c65535 s255");
  EXPECT_EQ(graphicsState().drawAngle, 270);
  EXPECT_EQ(graphicsState().drawColour, 3);
  EXPECT_EQ(graphicsState().drawScale, 255);
  drawPath("S2BU20");  // the digits end at B, the next command
  EXPECT_EQ(graphicsState().drawScale, 2);
  graphicsModeSelected();
  EXPECT_EQ(graphicsState().drawColour, 3);
  EXPECT_EQ(graphicsState().drawScale, 2);
  EXPECT_EQ(graphicsState().drawAngle, 270);
}

// A B with no move after it is dropped when its string ends, so the U5 of the next call draws.
TEST_F(DrawPaths, MarksLastOnlyForOneCall) {
  penAt(100, 50);
  drawPath("B");
  drawPath("U5");
  EXPECT_EQ(lit(), pixels(column(100, 45, 50)));
}

// Each text stands between C1R2 and R9. The three pixels of R2 must stay, and R9 must never run,
// or the row would be longer. Because R follows directly, a text such as S or M10, cannot find its
// missing number there. C4294967296 is 2^32, which would wrap to a legal 0 if the digits were
// gathered in 32 bits without a check.
TEST_F(DrawPaths, ErrorsStopAtTheCommandWithEarlierCommandsKept) {
  const char* failing[] = {
      "S0", "S256", "S", "S+2", "C", "C65536", "C4294967296", "Q", "A4", "A", "T", "T5", "TA", "TA361", "TA-361",
      "TB5", "M", "M10", "M10,", "M10 20", "M+10,", "M+,5", "M+10, +", "P", "P1", "P1,", "P1 2",
      "U-", "U- 3", "U32768", "\r", "\f", "X", "Z", "*", "\x01",
  };
  for (const char* text : failing) {
    again();
    penAt(100, 50);
    EXPECT_RUN_ERROR(drawPath(std::string("C1R2") + text + "R9"), 5);
    EXPECT_EQ(lit(), pixels(row(100, 102, 50))) << text;
    EXPECT_EQ(pixel(102, 50), 1) << text;
    EXPECT_EQ(pen(), (PixelPoint{102, 50})) << text;
  }
}

TEST_F(DrawPaths, MovesLeavingTheSixteenBitRangeAreRefused) {
  penAt(0, 0);
  drawPath("BU32767 BD32767 S8 BU16383");  // as far as the pen goes
  EXPECT_EQ(pen(), (PixelPoint{0, -32766}));
  // Scale 8 is still set, so U2 means 4 rows: -32766 - 4 = -32770 is below -32768. The refused
  // move leaves the pen where it was.
  EXPECT_RUN_ERROR(drawPath("U2"), 5);
  EXPECT_EQ(pen(), (PixelPoint{0, -32766}));
  // In the first string the distance is legal but scaling takes it to about two million. Nothing
  // is lit in either case, so the range is checked before any part of the stroke is drawn.
  for (const char* far : {"S255 R32767", "TA45 M+32767,32767"}) {  // the second turned past it
    again();
    penAt(0, 0);
    EXPECT_RUN_ERROR(drawPath(far), 5);
    EXPECT_TRUE(lit().empty()) << far;
    EXPECT_EQ(pen(), (PixelPoint{0, 0})) << far;
  }
}

// The pen really travels off the screen instead of stopping at the edge: 318 + 10 + 100 = 428,
// down 2 unseen, then back 110 to 318. Clamping it at 319 would make L110 end elsewhere.
TEST_F(DrawPaths, StrokesLeaveTheScreenAndComeBack) {
  penAt(318, 10);
  drawPath("R10 BR100 D2 L110");
  EXPECT_EQ(lit(), pixels({{318, 10}, {319, 10}, {318, 12}, {319, 12}}));
  EXPECT_EQ(pen(), (PixelPoint{318, 12}));
}

TEST_F(DrawPaths, NeedTheGraphicsScreen) {
  // In this mode the string is refused before its first command takes effect, so the scale keeps
  // its starting value of 4.
  platform::display().setMode(3);
  EXPECT_RUN_ERROR(drawPath("S8"), 5);
  EXPECT_EQ(graphicsState().drawScale, 4);
}

TEST_F(DrawPaths, TheNumeralTwelveOfTheClockFace) {
  penAt(158, 30);
  // At scale 3, BU25 is 75 / 4 = 18 and BL5 is 15 / 4 = 3, which puts the cross of the numeral at
  // (155, 12). Each 4 then becomes 3 and BR8 becomes 6.
  drawPath("C1 S3 BU25 BL5 H4 BR4 G4 BR8 U4 BR4 D4");
  std::vector<Pixel> expected{{155, 12}, {154, 11}, {153, 10}, {152, 9}, {155, 9}, {154, 10}, {153, 11}, {152, 12}};
  for (const Pixel& p : column(158, 9, 12)) expected.push_back(p);
  for (const Pixel& p : column(161, 9, 12)) expected.push_back(p);
  EXPECT_EQ(lit(), pixels(expected));
  EXPECT_EQ(pixel(161, 9), 1);
  EXPECT_EQ(pen(), (PixelPoint{161, 12}));
}

// The outline closes only when no fraction is lost. At growth 20 each distance is exactly five
// times as long and the pen returns to x = 158. At growth 2 the moves right give 3 + 1 + 1 + 3 = 8
// against 9 for L18, so it ends at 157.
TEST_F(DrawPaths, TheGrowingCaseOutlineTruncatesEachMove) {
  const std::string outline = "BU20 R7 D12 L1 D20 R2 D6 R1 D1 L18 U1 R1 U6 R2 U20 L1 U12 R7";
  const struct {
    int growth, x1, x2, y1, y2;
  } steps[] = {
      {2, 153, 162, 90, 109},  {4, 149, 167, 80, 119},  {6, 144, 171, 70, 128},  {8, 140, 176, 60, 138},
      {10, 135, 180, 50, 147}, {12, 131, 185, 40, 157}, {14, 126, 189, 30, 166}, {16, 122, 194, 20, 176},
      {18, 117, 198, 10, 185}, {20, 113, 203, 0, 195},
  };
  for (const auto& s : steps) {
    again();
    penAt(158, 100);
    const Text growthText = numberToText(s.growth);
    // The outline begins with B, which ends the digits of the scale.
    drawPath("C2 S " + std::string(growthText.view()) + outline);
    int x1 = 999, x2 = -1, y1 = 999, y2 = -1;
    for (auto [x, y] : lit()) {
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
      EXPECT_EQ(pixel(x, y), 2);
    }
    EXPECT_EQ((std::array{x1, x2, y1, y2}), (std::array{s.x1, s.x2, s.y1, s.y2})) << "growth " << s.growth;
    if (s.growth == 2) {
      EXPECT_EQ(pen(), (PixelPoint{157, 90}));
    }
    if (s.growth == 20) {
      EXPECT_EQ(pen(), (PixelPoint{158, 0}));
    }
  }
}

// Each glyph must finish on row 194 at the left edge of the next, since the strings run one after
// another with no repositioning. U0 lights a single dot, which is how the two dots at (282, 198)
// and (291, 198) arise.
TEST_F(DrawPaths, TheBylineGlyphsEndWhereTheNextOneBegins) {
  const char* glyphs[] = {
      "R2F1G1F1G1L2U2R2BL2U2BR5", "F2D2BU2E2BR2", "BR6", "BR1G1D2F1R1E1BU2H1L1BR4", "BD4U0BU4BR4",
      "BD4R2E1H1L1H1E1R2BR2", "BD4U0BU4BR4", "R2F1G1F1D1BL1BU2L2BD2U4BR5", "BR1G1D2F1R1E1U2H1L1BR4",
      "R2F1G1F1G1L2U2R2BL2U2BR5", "F2D2BU2E2BR2",
  };
  // Besides lighting its pixel, this puts the pen at the start of the first glyph.
  plotPoint(260, 194, {PlotColour::Kind::foreground});
  drawPath("C3 S4");
  for (const char* glyph : glyphs) drawPath(glyph);
  EXPECT_EQ(pen(), (PixelPoint{316, 194}));
  EXPECT_EQ(pixel(282, 198), 3);
  EXPECT_EQ(pixel(291, 198), 3);
  for (auto [x, y] : lit()) {
    EXPECT_TRUE(x >= 260 && x <= 314 && y >= 194 && y <= 198) << x << "," << y;
    EXPECT_EQ(pixel(x, y), 3);
  }
}

// Texts made before a restart read as empty after it, so each text is made after the
// last restart its case needs.
class DrawReferences : public DrawPaths {
 protected:
  // The references are forgotten on both sides of a test, so none made here reaches another test
  // or comes from one.
  DrawReferences() { forgetDrawReferences(); }
  ~DrawReferences() override { forgetDrawReferences(); }
};

// A reference needs no separator after it, and a minus may stand before the =. Halves round to the
// even neighbour: 2.5 gives 2, so the pen ends at 100 + 5 - 2 = 103, and 7.5 gives 8.
TEST_F(DrawReferences, NumbersStandInForDigits) {
  const std::int32_t long5 = 5;
  const std::int16_t short3 = 3;
  float single = 2.5f;  // rounds to 2
  const double twice = 65534.4;
  penAt(100, 50);
  drawPath("BR=" + drawReference(long5) + "BD=" + drawReference(short3) + "; BL=" + drawReference(single));
  EXPECT_EQ(pen(), (PixelPoint{103, 53}));
  drawPath("BU-=" + drawReference(short3) + "C=" + drawReference(short3));
  EXPECT_EQ(pen(), (PixelPoint{103, 56}));
  EXPECT_EQ(graphicsState().drawColour, 3);
  drawPath("C=" + drawReference(twice));  // 65534, modulo 4
  EXPECT_EQ(graphicsState().drawColour, 2);
  single = 7.5f;  // read when the string is read
  drawPath("S=" + drawReference(single));
  EXPECT_EQ(graphicsState().drawScale, 8);
}

// What happens next depends on the command: R falls back to a distance of 1, while C has no
// default and fails. 65535.5 is refused because it rounds to 65536, one past the largest number
// accepted.
TEST_F(DrawReferences, UnusableNumberReferencesCountAsMissing) {
  const float negative = -1, tooLarge = 65535.5f, notANumber = std::numeric_limits<float>::quiet_NaN();
  const Text text("U1");
  std::string wrongType = drawReference(negative);
  wrongType[0] = 2;
  const std::string unknown{"\x04\x34\x12", 3};
  for (const std::string& ref : {drawReference(negative), drawReference(tooLarge), drawReference(notANumber),
                                 wrongType, drawReference(text), unknown, std::string("\x04\x00", 2)}) {
    again();
    penAt(100, 50);
    drawPath("BR=" + ref);
    EXPECT_EQ(pen(), (PixelPoint{101, 50}));  // R with a missing distance moves 1
    EXPECT_RUN_ERROR(drawPath("C=" + ref), 5);
  }
  again();
  const float big = 40000;
  // 40000 is a usable number, so it is not treated as missing; it fails as a distance instead.
  EXPECT_RUN_ERROR(drawPath("R=" + drawReference(big)), 5);  // a distance above 32767
}

// The square lights the 8 edge pixels of a 3 x 3 block and returns to its start, so BR5 goes on
// from x = 100. In the last string U ends with its text and moves 1; the 5 left over is no
// command.
TEST_F(DrawReferences, TextsRunInPlaceAndReadingGoesOnAfterThem) {
  const Text square("U2R2D2L2");
  const Text lone("U");
  const Text blank("B");
  penAt(100, 50);
  drawPath("X" + drawReference(square) + "BR5");
  EXPECT_EQ(lit().size(), 8u);
  EXPECT_EQ(pen(), (PixelPoint{105, 50}));
  drawPath("X " + drawReference(blank) + "U3");  // the mark set in the text holds
  EXPECT_EQ(lit().size(), 8u);
  EXPECT_EQ(pen(), (PixelPoint{105, 47}));
  // A number does not run on past the end of a text.
  EXPECT_RUN_ERROR(drawPath("BX" + drawReference(lone) + "5"), 5);
  EXPECT_EQ(pen(), (PixelPoint{105, 46}));
}

TEST_F(DrawReferences, MalformedOrEndlessTextReferencesAreErrors) {
  const float number = 1;
  const Text text("R1");
  std::string wrongType = drawReference(text);
  wrongType[0] = 4;
  for (const std::string& ref : {wrongType, drawReference(number), std::string("\x03\x00", 2),
                                 std::string("\x03\xFF\xFF", 3)}) {
    again();
    EXPECT_RUN_ERROR(drawPath("X" + ref), 5);
  }
  again();
  Text endless;
  // The reference is made from the variable while it is still empty, yet finds the text assigned
  // afterwards, so the text runs itself. Only the nesting limit ends this.
  endless = Text("BR1 X" + drawReference(endless));
  penAt(100, 50);
  EXPECT_RUN_ERROR(drawPath("X" + drawReference(endless)), 5);
  EXPECT_EQ(pen().x, 100 + kMaxDrawNesting);  // each text open moved once
}

}  // namespace
}  // namespace tock

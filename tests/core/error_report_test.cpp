/*
 * Checks what a run error leaves behind: the exit status and error number carried by ProgramEnded,
 * the text on the screen and, when asked for, a line on standard error. Each test prepares the
 * display, calls report(), which catches the exception and returns the last picture, and then
 * reads rows, attributes or pixels from it. The expected program counter is built from the number
 * of display/graphics.cpp, the place given for each report.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/frame.h"
#include "core/numbers.h"
#include "core/program_places.h"
#include "display/character_writer.h"
#include "display/text_screen.h"
#include "support/display_fixture.h"

namespace tock {
namespace {

class ErrorReport : public testing::DisplayTest {
 protected:
  // Reports `number` from this file's `line` and gives the picture as it stood at the end.
  platform::Picture report(int number, unsigned line) {
    try {
      reportRunError(number, "/clone/display/graphics.cpp", line);
    } catch (const ProgramEnded& ended) {
      status = ended.exitStatus;
      reported = ended.errorNumber;
    }
    return lastPicture();
  }
  // `row` counts from 1 as on the screen, while textAt counts from 0.
  static std::string row(const platform::Picture& p, int row) {
    std::string text;
    for (int column = 0; column < p.columns(); ++column) text += static_cast<char>(p.textAt(row - 1, column));
    return text;
  }
  int status = -1, reported = -1;
  const std::int64_t file = sourceFileNumber("display/graphics.cpp");
};

TEST_F(ErrorReport, TextModeLineBreakThenTheReportInAttributeSeven) {
  setColours(14, 1);
  locateCursor(5, 10);
  printText("abc");
  platform::Picture p = report(5, 1234);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(reported, 5);
  std::string expected = "Error 5  at pgm-ctr: " + std::to_string(file * 65536 + 1234) + " ";
  EXPECT_EQ(row(p, 5).substr(9, 3), "abc");
  // One character more than the report is compared, so that only a blank may follow its own
  // closing blank.
  EXPECT_EQ(row(p, 6).substr(0, expected.size() + 1), expected + " ");
  for (std::size_t column = 0; column < expected.size(); ++column)
    EXPECT_EQ(p.cell(5, static_cast<int>(column)).attr, 7) << column;
}

TEST_F(ErrorReport, RunsOnOverTheRowEndWithoutTheFitRule) {
  locateCursor(3, 70);
  printText("x");
  platform::Picture p = report(5, 7);
  // The line break comes first, so the report starts at column 1 of row 4.
  EXPECT_EQ(row(p, 4).substr(0, 21), "Error 5  at pgm-ctr: ");
}

TEST_F(ErrorReport, NumbersFrom256OnHaveNoProgramCounter) {
  platform::Picture p = report(300, 1);
  EXPECT_EQ(row(p, 2).substr(0, 11), "Error 300  ");
  EXPECT_EQ(row(p, 2).find("pgm-ctr"), std::string::npos);
}

TEST_F(ErrorReport, ALatchedNumericFaultTakesPrecedence) {
  // The pending overflow must win over the 5 passed in, and its number 6 shows both in the
  // exception and on the screen.
  latchNumericFault(NumericFault::overflow);
  platform::Picture p = report(5, 9);
  EXPECT_EQ(reported, 6);
  EXPECT_EQ(row(p, 2).substr(0, 9), "Error 6  ");
}

TEST_F(ErrorReport, OnTheFourColourScreenInColourThree) {
  selectScreenMode(1);
  setColours(9, 1);
  platform::Picture p = report(5, 2);
  EXPECT_EQ(p.mode, 5);
  EXPECT_EQ(row(p, 2).substr(0, 21), "Error 5  at pgm-ctr: ");
  int lit = 0, other = 0;
  // Screen row 2 covers pixel rows 8 to 15, and 21 characters of 8 pixels cover x from 0 to 167.
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 8 * 21; ++x) {
      lit += p.pixel(x, y) == 3;
      other += p.pixel(x, y) != 3 && p.pixel(x, y) != 0;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(other, 0);
}

TEST_F(ErrorReport, AlsoOneLineOnStandardError) {
  reportErrorsOnStandardError(true);
  ::testing::internal::CaptureStderr();
  report(53, 10);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Error 53  at pgm-ctr: " + std::to_string(file * 65536 + 10) + " \n");
}

}  // namespace
}  // namespace tock

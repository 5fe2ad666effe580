// The clock through tockmere itself: headless scripts, their dumps and the tone log.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tock {
namespace {

using testing::runHeadless;
using testing::TempFile;

// One `dump -`: its mode and its lines (text rows, or pixel rows of digits).
struct Dump {
  // Stays -1 until a mode line is read, so a default dump matches no real mode.
  int mode = -1;
  std::vector<std::string> lines;
  // Coordinates count from 0 here but rows of text from 1 in `row`. `at` throws when a dump is
  // shorter than a test assumes.
  char pixel(int x, int y) const { return lines.at(y).at(x); }
  std::string row(int row) const { return lines.at(row - 1); }
};

std::vector<Dump> dumpsOf(const std::string& out) {
  std::vector<Dump> dumps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // A mode line opens a new dump, and the lines after it belong to that dump. Output before the
    // first one is skipped, so other messages do not disturb the count.
    if (line.starts_with("mode ")) {
      dumps.push_back({std::stoi(line.substr(5)), {}});
    } else if (!dumps.empty()) {
      dumps.back().lines.push_back(line);
    }
  }
  return dumps;
}

// The doubled backslashes reach the script as the two characters `\r`, to be read by its `type`
// command, while `\n` ends each script line here.
constexpr const char* kOpening =
    "type \\r\n"
    "type y\\r07:30\\r\\r\n";

// The Overview's typical second, from the opening on: 12:34:56 shown with the
// pendulum on the left, then 12:34:57 with the second hand for 56 and the bob right.
TEST(ClockE2E, OpeningThenOneTypicalSecond) {
  // The extra half second puts the dumps at about 12:34:56.5 and 12:34:57.5, in the middle of a
  // second, where a small delay does not change the picture.
  const std::string script = std::string("dump -\n") + kOpening +
                             "until 12:34:56\n"
                             "wait 0.5\n"
                             "dump -\n"
                             "wait 1\n"
                             "dump -\n";
  const auto result = runHeadless(script, {"--clock", "12:34:43"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<Dump> dumps = dumpsOf(result.out);
  ASSERT_EQ(dumps.size(), 3u);

  const Dump& opening = dumps[0];
  EXPECT_EQ(opening.mode, 2);
  EXPECT_EQ(opening.row(8).substr(24, 8), "Tockmere");
  EXPECT_EQ(opening.row(9).substr(24, 26), "  ver 1.0   Sept. 17, 1988");
  EXPECT_TRUE(opening.row(12).starts_with("Current time is 12:34:43")) << opening.row(12);

  const Dump& at56 = dumps[1];
  ASSERT_EQ(at56.mode, 5);
  ASSERT_EQ(at56.lines.size(), 200u);
  EXPECT_EQ(at56.pixel(158, 30), '3');
  // The two positions are checked as a pair in both dumps, which shows that the bob is erased from
  // the old side as well as drawn on the new.
  EXPECT_EQ(at56.pixel(140, 147), '2') << "bob on the left";
  EXPECT_EQ(at56.pixel(172, 147), '0');

  const Dump& at57 = dumps[2];
  EXPECT_EQ(at57.pixel(153, 16), '1') << "second hand for 56";
  EXPECT_EQ(at57.pixel(153, 42), '3') << "minute hand for 34";
  EXPECT_EQ(at57.pixel(158, 22), '2') << "hour hand for 12";
  EXPECT_EQ(at57.pixel(172, 147), '2') << "bob on the right";
  EXPECT_EQ(at57.pixel(140, 147), '0');
}

// The growth tones' first numbers are 11931 divided by 1 to 10 with the fraction dropped: 11931 /
// 2 gives 5965 and 11931 / 10 gives 1193.
TEST(ClockE2E, ToneLogHoldsGrowthTonesClicksAndTheChime) {
  TempFile log("");
  const std::string script = std::string(kOpening) + "wait 22\n";
  const auto result = runHeadless(script, {"--clock", "01:09:50", "--tone-log", log.path()});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> what;
  std::istringstream in(log.read());
  // Drops everything through the first space of a line, so the comparison covers what follows and
  // not the leading field.
  for (std::string line; std::getline(in, line);) what.push_back(line.substr(line.find(' ') + 1));
  // The scene at 01:09:55: ten growth tones ahead of the first click (01:09:56); clicks
  // at :57 to :59; none starts at 01:10:00, whose click and chime play at :01.
  const std::vector<std::string> expected = {
      "11931 32", "5965 32", "3977 32", "2982 32", "2386 32", "1988 32", "1704 32", "1491 32",
      "1325 32",  "1193 32", "238 3",   "238 3",   "238 3",   "238 3",   "238 3",  "1193 160",
      "238 3",    "238 3"};
  // The run may log more than is listed, so only the beginning is compared. Stopping here on a
  // short log keeps the loop within `what`.
  ASSERT_GE(what.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(what[i], expected[i]) << i;
}

TEST(ClockE2E, EscEndsInOrderOnABlankTextScreen) {
  // The dump comes 1.5 seconds after Esc, leaving the clock time to finish before its screen is
  // read.
  const std::string script = std::string(kOpening) + "wait 7\ntype \\e\nwait 1.5\ndump -\n";
  const auto result = runHeadless(script, {"--clock", "01:00:00"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<Dump> dumps = dumpsOf(result.out);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].mode, 2);
  // Each row must be 80 blanks, so a leftover character fails the test and so does a 40-column
  // row.
  for (const std::string& row : dumps[0].lines) EXPECT_EQ(row, std::string(80, ' '));
}

// A break is a normal end here: status 0 and nothing on the error output. Unlike after Esc, the
// graphics mode is still the one dumped.
TEST(ClockE2E, CtrlBreakEndsAtTheNextPrintingOfTheTime) {
  const std::string script = std::string(kOpening) + "wait 7.3\nkey Ctrl+Break\nwait 1\ndump -\n";
  const auto result = runHeadless(script, {"--clock", "01:00:00"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<Dump> dumps = dumpsOf(result.out);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].mode, 5) << "the clock's screen, as it stood before the display was given back";
}

}  // namespace
}  // namespace tock

/*
 * Checks two parts of the headless run: parseScript, which turns script text into numbered lines
 * with keys, waits and file names, and VirtualClock, which the test moves by hand. A bad script
 * yields an error with the number of the offending line, so the tests look at error before they
 * use the lines. Waits and wake times are counted in sub-ticks.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/headless/virtual_clock.h"
#include "platform/pc_keys.h"

namespace tock::platform {
namespace {

TEST(Script, ReadsEveryKindOfLine) {
  // Comments and blank lines give no entry but still count, so the first entry has number 2. The
  // parser sees the doubled backslashes as single ones: the type line is four keys, a, Enter, A
  // and a backslash.
  Script s = parseScript(
      "# a comment\n"
      "type a\\r\\x41\\\\\n"
      "key F1 Ctrl+Break Alt+X Ctrl+c Up\n"
      "wait 1.5\n"
      "until 12:00 within 5\n"
      "until within x\n"
      "dump -\n"
      "shot out.png\n"
      "\n"
      "close\n");
  ASSERT_FALSE(s.error) << s.error->why;
  ASSERT_EQ(s.lines.size(), 8u);
  EXPECT_EQ(s.lines[0].number, 2);
  ASSERT_EQ(s.lines[0].keys.size(), 4u);
  EXPECT_EQ(s.lines[0].keys[1].key, (PcKey{13, 0x1C}));
  EXPECT_EQ(s.lines[0].keys[2].key, (PcKey{'A', 0x1E}));
  EXPECT_TRUE(s.lines[0].keys[2].shift);
  EXPECT_EQ(s.lines[0].keys[3].key.code, '\\');
  const auto& keys = s.lines[1].keys;
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].key, (PcKey{0, 59}));
  EXPECT_TRUE(keys[1].ctrl);
  EXPECT_EQ(keys[1].key.scan, kScanBreak);
  EXPECT_EQ(keys[2].key, (PcKey{0, 0x2D}));
  EXPECT_TRUE(keys[2].alt);
  EXPECT_EQ(keys[3].key, (PcKey{3, 0x2E}));
  EXPECT_EQ(keys[4].key, (PcKey{0, 72}));
  EXPECT_EQ(s.lines[2].subTicks, subTicksOf(1.5));
  EXPECT_EQ(s.lines[3].text, "12:00");
  EXPECT_EQ(s.lines[3].within, 5);
  EXPECT_EQ(s.lines[4].text, "within x");  // "within" counts only with a number behind it
  EXPECT_EQ(s.lines[4].within, 60);
  EXPECT_EQ(s.lines[5].file, "-");
  EXPECT_EQ(s.lines[6].file, "out.png");
}

TEST(Script, BadLinesNameTheirNumber) {
  // The row with wait 1e3 shows that exponents are refused and that comments and blank lines count
  // towards the number. The byte 0xFF cannot occur in UTF-8.
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"wait 1\nbogus\n", 2},         {"type \\q\n", 1},         {"type \\x4\n", 1},
      {"key Shift+A\n", 1},           {"key\n", 1},              {"wait -1\n", 1},
      {"wait soon\n", 1},             {"until\n", 1},            {"dump\n", 1},
      {"close now\n", 1},             {"# ok\n\nwait 1e3\n", 3}, {"type \xff\n", 1},
  };
  for (const Case& c : cases) {
    Script s = parseScript(c.text);
    ASSERT_TRUE(s.error) << c.text;
    EXPECT_EQ(s.error->line, c.line) << c.text;
  }
}

TEST(Script, TypedUnicodeBecomesPcCodes) {
  // The three UTF-8 bytes shrink to one PC code, while the \x escape already names a PC code and
  // passes unchanged.
  Script s = parseScript("until \xe2\x96\x88\\xB0\n");  // U+2588 is code 219
  ASSERT_FALSE(s.error);
  EXPECT_EQ(s.lines[0].text, "\xDB\xB0");
}

TEST(VirtualClock, TimeOfDayOnTheSubTickGrid) {
  VirtualClock clock(23 * 3600 + 59 * 60 + 59);
  LocalTime t = clock.now();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.ticks, static_cast<std::uint32_t>(86399LL * kTimerHz / kTickClocks));
  // The next second begins at the first sub-tick at or after the boundary: midnight.
  clock.armWake(Wake::nextSecond());
  ASSERT_TRUE(clock.wakeAt());
  std::uint64_t wake = *clock.wakeAt();
  // Rounded up, because the clock wakes on whole sub-ticks: one second is 582.607 of them, so the
  // wake comes at 583, just past midnight.
  EXPECT_EQ(wake, (kTimerHz + kSubTickClocks - 1) / kSubTickClocks);
  clock.disarmWake();
  clock.advance(wake);
  t = clock.now();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  // The tick count starts again at midnight, and the wake lies less than one sub-tick after it.
  EXPECT_LT(t.ticks, 2u);
  clock.setTimeOfDay(7, 3, 9, 50);
  t = clock.now();
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 3);
  EXPECT_EQ(t.second, 9);
  EXPECT_EQ(t.hundredths, 50);
}

TEST(VirtualClock, SecondsRoundToWholeSubTicks) {
  EXPECT_EQ(subTicksOf(1), 583u);  // 582.607 sub-ticks a second
  EXPECT_EQ(subTicksOf(0), 0u);
  // The whole product is rounded, not each second: 60 * 582.607 is 34956.4, whereas 60 * 583 would
  // give 34980.
  EXPECT_EQ(subTicksOf(60), 34956u);
}

}  // namespace
}  // namespace tock::platform

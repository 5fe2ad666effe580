// The clock's tones as the tone log shows them: growth tones, clicks, the chime, the
// beep, and silence with tones off. Drawing takes no virtual time, so a stop request
// always comes before the tone it follows has begun, and leaves the queue as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "clock/clock_machine.h"

namespace tock {
namespace {

using testing::ClockMachine;

struct Tone {
  std::uint64_t subTick;
  std::string what;  // "DIVISOR LENGTH" or "stop"
};

std::vector<Tone> parse(const std::vector<std::string>& lines) {
  std::vector<Tone> tones;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    Tone t;
    in >> t.subTick;
    std::getline(in >> std::ws, t.what);
    tones.push_back(t);
  }
  return tones;
}

TEST(Tones, GrowthTonesPlayBeforeTheFirstClick) {
  ClockMachine m("01:00:00");
  m.answerOpening("y");
  ASSERT_TRUE(m.untilScene());
  EXPECT_TRUE(m.toneLog().empty()) << "the stop request of the hands leaves the growth tones queued";
  m.wait(0.9);  // to just before 01:00:06, the first click's second
  ASSERT_TRUE(m.toneLog().empty());
  m.wait(1);
  const std::vector<Tone> tones = parse(m.toneLog());
  // 1193182 / (growth x 50) for growth 2, 4, ... 20, one clock tick (32 sub-ticks) each,
  // then the click: 5000 Hz (divisor 238) for 0.1 tick, 3 sub-ticks.
  const char* expected[] = {"11931 32", "5965 32", "3977 32", "2982 32", "2386 32", "1988 32",
                            "1704 32",  "1491 32", "1325 32", "1193 32", "238 3"};
  ASSERT_EQ(tones.size(), std::size(expected));
  const std::uint64_t first = tones[0].subTick;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].what, expected[i]) << i;
    EXPECT_EQ(tones[i].subTick, first + 32 * i) << i;
  }
  // The click was asked for at the boundary of 01:00:06; its output sounds one sub-tick on.
  const std::uint64_t boundary = (6 * 1193180 - 0 + 2047) / 2048;  // from 01:00:00.00
  EXPECT_EQ(first, boundary + 1);
}

TEST(Tones, OneClickEverySecond) {
  ClockMachine m("01:00:00");
  m.answerOpening("y");
  ASSERT_TRUE(m.untilScene());
  m.wait(1.8);  // the growth tones and the first click, 0.56 s from 01:00:06
  const std::size_t before = m.toneLog().size();
  m.wait(10);
  const std::vector<Tone> tones = parse(m.toneLog());
  ASSERT_EQ(tones.size(), before + 10);
  for (std::size_t i = before; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].what, "238 3");
    // One sub-tick after the boundary of the second 01:00:(07 + i - before).
    const std::uint64_t second = 7 + (i - before);
    EXPECT_EQ(tones[i].subTick, (second * 1193180 + 2047) / 2048 + 1) << i;
  }
}

// The chime of the :00 tick and its cut-off come at the same sub-tick as that second's
// click: both stay queued and play in the next second, ahead of its own click.
TEST(Tones, ChimeIsPlayedInFullAtTheNextSecond) {
  ClockMachine m("01:09:50");
  m.answerOpening("y");
  ASSERT_TRUE(m.untilScene());  // 01:09:55
  m.wait(5.5);                  // 01:10:00.5
  std::vector<Tone> tones = parse(m.toneLog());
  const std::uint64_t at00 = (4200ull * 1193180 - 4190ull * 1193180 + 2047) / 2048;
  for (const Tone& t : tones) EXPECT_LT(t.subTick, at00) << "nothing starts in second 00";
  const std::size_t before = tones.size();
  m.wait(1);
  tones = parse(m.toneLog());
  ASSERT_EQ(tones.size(), before + 3);
  const std::uint64_t at01 = (4201ull * 1193180 - 4190ull * 1193180 + 2047) / 2048;
  EXPECT_EQ(tones[before].subTick, at01 + 1);
  EXPECT_EQ(tones[before].what, "238 3");  // the click of second 00
  EXPECT_EQ(tones[before + 1].subTick, at01 + 4);
  EXPECT_EQ(tones[before + 1].what, "1193 160");  // 1000 Hz for 5 ticks
  EXPECT_EQ(tones[before + 2].subTick, at01 + 164);
  EXPECT_EQ(tones[before + 2].what, "238 3");
  // The stop requests never found a tone sounding.
  for (const Tone& t : tones) EXPECT_NE(t.what, "stop") << t.subTick;
}

TEST(Tones, NothingSoundsWithTonesOff) {
  ClockMachine m("01:09:50");
  m.answerOpening("n");
  ASSERT_TRUE(m.untilScene());
  m.wait(20);  // over a minute chime
  EXPECT_EQ(std::string_view(clockState().tickTime).substr(0, 5), "01:10");
  EXPECT_TRUE(m.toneLog().empty());
}

// The warning beep sounds whether tones are on or off.
TEST(Tones, RefusedAlarmEntryBeeps) {
  ClockMachine m("01:00:00");
  m.type("\\r");
  m.type("n\\r25:00\\r");
  const std::vector<Tone> tones = parse(m.toneLog());
  ASSERT_EQ(tones.size(), 0u) << "the beep is queued; it sounds one sub-tick later";
  m.wait(0.01);
  const std::vector<Tone> later = parse(m.toneLog());
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].what, "1492 144");
  EXPECT_EQ(later[0].subTick, 1u);
}

}  // namespace
}  // namespace tock

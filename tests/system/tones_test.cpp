/*
 * Requests tones on the virtual clock and compares the tone log, the number of tones waiting and
 * the state of the output. Requests join a queue from which the running output takes tones at
 * sub-ticks, so one made at sub-tick n on an idle output is logged at n + 1. A log line holds the
 * sub-tick, then divisor and length, or "stop". A request of duration 0 stops the output but
 * leaves the queue, which plays on from the next real request.
 */
#include "system/tones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/speaker.h"
#include "platform/timer.h"
#include "support/expect_error.h"
#include "system/tone_player.h"
#include "system/tone_queue.h"
#include "tone_fixture.h"

namespace tock::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ToneTest, DivisorAndLengthOfARequest) {
  struct Case {
    int frequency;
    Number duration;
    const char* logged;  // divisor and length, one sub-tick after the request
  };
  // The divisor is 1193180 / frequency without its fraction: 32767 Hz gives 36.4, so 36. The
  // length is the duration times 32, rounded with halves to even and at least 1: 1.5 and 2.5 both
  // become 2, and 0.5 becomes 1.
  const Case cases[] = {
      {5000, 0.1L, "238 3"},         {1000, 0.01L, "1193 1"},     {1000, 0.5L / 32, "1193 1"},
      {1000, 1.5L / 32, "1193 2"},   {1000, 2.5L / 32, "1193 2"}, {1000, 1, "1193 32"},
      {1000, 5, "1193 160"},         {37, 1, "32248 32"},         {32767, 1, "36 32"},
      {100, 67108864, "11931 2147483648"},  // the longest: 2^31 sub-ticks, kept whole
      {1000, 1e-30L, "1193 1"},
  };
  for (const Case& c : cases) {
    // restart() renews the log but not the clock, so the expected sub-tick is counted from here.
    std::uint64_t start = now();
    playTone(c.frequency, c.duration);
    EXPECT_TRUE(outputPlaying());
    pass(1);
    EXPECT_EQ(log(), Lines{std::to_string(start + 1) + " " + c.logged})
        << c.frequency << " Hz for " << static_cast<double>(c.duration);
    restart();
  }
}

TEST_F(ToneTest, OutOfRangeIsError5AndQueuesNothing) {
  EXPECT_RUN_ERROR(playTone(20, 1), 5);
  EXPECT_RUN_ERROR(playTone(36, 1), 5);
  EXPECT_RUN_ERROR(playTone(-1000, 1), 5);
  EXPECT_RUN_ERROR(playTone(1000, -1), 5);
  EXPECT_RUN_ERROR(playTone(20, -1), 5);  // the duration is examined first
  // Half a tick past the longest duration, 67108864, whose length is 2^31 sub-ticks.
  EXPECT_RUN_ERROR(playTone(1000, 67108864.5L), 5);
  EXPECT_RUN_ERROR(playTone(1000, std::numeric_limits<Number>::quiet_NaN()), 5);
  EXPECT_RUN_ERROR(playTone(1000, std::numeric_limits<Number>::infinity()), 5);
  EXPECT_EQ(tonesWaiting(), 0);
  EXPECT_FALSE(outputPlaying());
  playTone(20, 0);  // a stop request: the frequency is not examined
  EXPECT_FALSE(outputPlaying());
}

TEST_F(ToneTest, StopRequestWhileStoppedChangesNothing) {
  playTone(1000, 0);
  EXPECT_FALSE(outputPlaying());
  EXPECT_FALSE(platform::fastTimerRunning());
  // Also with tones left waiting by an earlier stop request: they stay, unplayed.
  playTone(1000, 1);
  playTone(1000, 0);
  playTone(1000, 0);
  pass(100);
  EXPECT_EQ(tonesWaiting(), 1);
  EXPECT_FALSE(platform::fastTimerRunning());
  EXPECT_EQ(log(), Lines{});
}

TEST_F(ToneTest, TenOneTickTonesPlayAsOneUnbrokenRun) {
  for (int i = 0; i < 10; ++i) playTone(1000, 1);
  EXPECT_EQ(tonesWaiting(), 10);
  // The last tone begins at 1 + 9 * 32 = 289 and sounds through sub-tick 320; the next sub-tick
  // turns everything off.
  pass(320);
  EXPECT_TRUE(outputPlaying());
  EXPECT_TRUE(platform::speakerSounding());
  pass(1);
  EXPECT_FALSE(outputPlaying());
  EXPECT_FALSE(platform::speakerSounding());
  EXPECT_FALSE(platform::fastTimerRunning());
  Lines expected;
  for (int i = 0; i < 10; ++i) expected.push_back(std::to_string(1 + 32 * i) + " 1193 32");
  EXPECT_EQ(log(), expected);
}

TEST_F(ToneTest, The33rdRequestWaitsUntilTheFirstIsTaken) {
  for (int i = 0; i < 32; ++i) playTone(1000, 1);
  // The request blocks while the queue is full, so it needs a thread of its own: the test thread
  // has to move the time on.
  auto returned = runProgram([] { playTone(5000, 1); }, 1000);
  EXPECT_EQ(returned, 1u);  // the first tone was taken at sub-tick 1
  EXPECT_EQ(tonesWaiting(), 32);
}

TEST_F(ToneTest, AFullQueueLeftByAStopStartsTheOutput) {
  for (int i = 0; i < 32; ++i) playTone(1000, 1);
  playTone(1000, 0);  // before the first sub-tick: all 32 stay, and the output stops
  EXPECT_EQ(tonesWaiting(), 32);
  pass(10);
  // The output is stopped, so the waiting request must start it; otherwise no tone would be taken
  // and no room would come.
  auto returned = runProgram([] { playTone(5000, 1); }, 1000);
  EXPECT_EQ(returned, 11u);
  EXPECT_EQ(log(), Lines{"11 1193 32"});
}

TEST_F(ToneTest, BeepAfterASoundingTone) {
  playTone(1000, 1);
  pass(5);
  beep();
  pass(200);
  EXPECT_EQ(log(), (Lines{"1 1193 32", "33 1492 144"}));
  EXPECT_FALSE(outputPlaying());
}

TEST_F(ToneTest, StopRequestCutsTheChimeAndKeepsWhatWaits) {
  playTone(1000, 5);  // the chime
  playTone(200, 1);   // and a tone behind it
  pass(10);
  playTone(1000, 0);
  EXPECT_FALSE(platform::speakerSounding());
  EXPECT_FALSE(platform::fastTimerRunning());
  pass(10);
  playTone(5000, 0.1L);  // the click: the tone left waiting plays first
  pass(100);
  // The stop falls at sub-tick 10. The click's request at 20 starts the output, which takes the
  // waiting tone at 21 and the click 32 sub-ticks later, at 53.
  EXPECT_EQ(log(), (Lines{"1 1193 160", "10 stop", "21 5965 32", "53 238 3"}));
}

TEST_F(ToneTest, StopRequestBeforeTheFirstSubTickLeavesTheToneQueued) {
  playTone(1000, 5);
  playTone(1000, 0);  // within the first sub-tick: nothing sounds yet, nothing logged
  EXPECT_FALSE(outputPlaying());
  pass(100);
  playTone(5000, 0.1L);
  pass(200);
  // The queued tone starts at 101, after the new request, and its 160 sub-ticks put the click at
  // 261.
  EXPECT_EQ(log(), (Lines{"101 1193 160", "261 238 3"}));
}

TEST_F(ToneTest, FinishWaitsWhileTheOutputPlaysAndSilenceDoesNot) {
  auto finished = runProgram(
      [] {
        playTone(1000, 1);
        playTone(2000, 1);
        finishTones();
      },
      1000);
  // Two tones of 32 sub-ticks starting at 1 end at 65, where finishTones() returns.
  EXPECT_EQ(finished, 65u);
  playTone(1000, 5);
  pass(3);
  silenceTones();
  EXPECT_FALSE(platform::speakerSounding());
  EXPECT_FALSE(platform::fastTimerRunning());
  EXPECT_EQ(log().back(), "68 stop");
}

}  // namespace
}  // namespace tock::testing

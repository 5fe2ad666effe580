#include "system/tones.h"

#include <cmath>

#include "core/frame.h"
#include "platform/program_sleep.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "system/tone_player.h"
#include "system/tone_queue.h"

namespace tock {
namespace {

constexpr Number kLongestDuration = 67108864;  // 2^26 clock ticks
constexpr int kLowestFrequency = 37;
constexpr std::uint16_t kBeepDivisor = 1492;
constexpr std::uint64_t kBeepLength = 144;

// Duration x 32 to the nearest whole number, ties to even, at least 1. The product is
// exact (a power of two), so only the rounding needs care; done by hand so that no
// rounding mode in force can change it.
std::uint64_t subTicksOf(Number duration) {
  Number scaled = duration * 32;
  Number whole = std::floor(scaled);
  Number rest = scaled - whole;
  if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  auto length = static_cast<std::uint64_t>(whole);
  return length == 0 ? 1 : length;
}

// Nothing drives the player (no timer driver), or the program is ending and asked to
// end: a wait on the player would never end.
bool waitIsHopeless() { return !platform::timerDriverSet() || (platform::ending() && platform::endRequested()); }

// Waits on the player, which wakes the program each time it takes a tone or stops.
template <class Done>
void waitForPlayer(Done done) {
  setProgramWaitsForPlayer(true);
  while (!done() && !waitIsHopeless()) platform::sleepProgram(platform::Wake::untilNotified());
  setProgramWaitsForPlayer(false);
}

void queueTone(const WaitingTone& tone) {
  while (!appendTone(tone)) {
    // 32 waiting with the output stopped (left so by a stop request): start it, or the
    // queue would never drain.
    startOutput();
    waitForPlayer([] { return tonesWaiting() < kToneQueueSize; });
    if (waitIsHopeless()) return;
  }
  toneAppended();
}

}  // namespace

void playTone(int frequency, Number duration) {
  // Written so that a NaN fails the test too.
  if (!(duration >= 0 && duration <= kLongestDuration)) reportRunError(5);
  if (duration == 0) {
    stopOutput();
    return;
  }
  if (frequency < kLowestFrequency) reportRunError(5);
  auto divisor = static_cast<std::uint16_t>(1193182 / frequency);
  queueTone({divisor, subTicksOf(duration)});
}

void beep() { queueTone({kBeepDivisor, kBeepLength}); }

void finishTones() {
  waitForPlayer([] { return !outputPlaying(); });
  silenceTones();
}

void silenceTones() {
  stopOutput();
  platform::speakerOff();
  platform::stopFastTimer();
}

void resetTones() {
  platform::installSubTickHandler(playToneStep);
  silenceTones();
  emptyToneQueue();
}

}  // namespace tock

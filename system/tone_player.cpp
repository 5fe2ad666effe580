#include "system/tone_player.h"

#include <atomic>
#include <cstdint>

#include "platform/program_sleep.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "platform/tone_log.h"
#include "system/tone_queue.h"

namespace tock {
namespace {

// The output state in one word, so that a request and the player always agree on it
// without a lock: bit 0 playing; bits 1-31 the start count (each start of the output
// tells the player to begin afresh); bits 32-63 the append count (an append that the
// player did not see makes its attempt to stop fail, so no tone is ever stranded).
constexpr std::uint64_t kPlaying = 1;
constexpr std::uint64_t kStartUnit = 2;
constexpr std::uint64_t kStartMask = 0xFFFFFFFEull;
constexpr std::uint64_t kAppendUnit = 1ull << 32;

std::atomic<std::uint64_t> output{0};
std::atomic<bool> programWaits{false};

// The player's own (one player thread at a time).
std::uint64_t playerStart = ~0ull;
std::uint64_t remaining = 0;

bool playing(std::uint64_t w) { return (w & kPlaying) != 0; }
std::uint64_t startsOf(std::uint64_t w) { return w & kStartMask; }

std::uint64_t started(std::uint64_t w) {
  return (w & ~kStartMask) | ((w + kStartUnit) & kStartMask) | kPlaying;
}

void wakeProgram() {
  if (programWaits.load()) platform::notifyProgram();
}

// The player stopped the output on its own thread while the program may have started it
// again: leave the fast timer as the output stands once it stays put.
void settleFastTimer() {
  while (true) {
    bool on = playing(output.load());
    if (on)
      platform::startFastTimer();
    else
      platform::stopFastTimer();
    if (playing(output.load()) == on) return;
  }
}

}  // namespace

bool outputPlaying() { return playing(output.load()); }

void toneAppended() {
  std::uint64_t w = output.load();
  std::uint64_t next;
  do {
    next = w + kAppendUnit;
    if (!playing(w)) next = started(next);
  } while (!output.compare_exchange_weak(w, next));
  if (!playing(w)) platform::startFastTimer();  // the first tone one sub-tick from now
}

void startOutput() {
  std::uint64_t w = output.load();
  do {
    if (playing(w)) return;
  } while (!output.compare_exchange_weak(w, started(w)));
  platform::startFastTimer();
}

void stopOutput() {
  std::uint64_t w = output.load();
  do {
    if (!playing(w)) return;
  } while (!output.compare_exchange_weak(w, w & ~kPlaying));
  bool sounding = platform::speakerSounding();
  platform::speakerOff();
  platform::stopFastTimer();
  // The time of day is not driven by this timer here: no clock tick to pass on.
  if (sounding) platform::logToneStop();
}

void playToneStep() {
  std::uint64_t w = output.load();
  if (!playing(w)) return;
  if (startsOf(w) != playerStart) {
    playerStart = startsOf(w);
    remaining = 1;  // set by the start: the first tone follows at once
  }
  if (--remaining > 0) return;
  while (true) {
    WaitingTone tone;
    if (takeTone(tone)) {
      remaining = tone.length;
      platform::speakerOn(tone.timerDivisor);
      std::uint64_t now = output.load();
      if (!playing(now) || startsOf(now) != playerStart) {
        // A stop request came in between: it silenced this tone as it began.
        platform::speakerOff();
      } else {
        platform::logToneStart(tone.timerDivisor, tone.length);
      }
      wakeProgram();
      return;
    }
    if (output.compare_exchange_strong(w, w & ~kPlaying)) {
      platform::speakerOff();
      settleFastTimer();
      wakeProgram();
      return;
    }
    // Changed meanwhile: a stop request (the program has done the rest), or a tone
    // appended, which is taken now.
    if (!playing(w) || startsOf(w) != playerStart) return;
  }
}

void setProgramWaitsForPlayer(bool waits) { programWaits.store(waits); }

}  // namespace tock

// The tone queue: at most 32 tones waiting, first in, first out. The program appends,
// the tone player (on the audio or timer thread) takes: one writer and one reader, so it
// needs no lock and the player never waits for the program.
#pragma once

#include <cstdint>

namespace tock {

constexpr int kToneQueueSize = 32;

struct WaitingTone {
  std::uint16_t timerDivisor = 0;
  std::uint64_t length = 0;  // sub-ticks, at least 1; 2^31 for the longest duration
};

// Program side. False when 32 tones wait.
bool appendTone(const WaitingTone& tone);
// Player side. False when none waits.
bool takeTone(WaitingTone& tone);
int tonesWaiting();
// At the program's start, while no tone plays.
void emptyToneQueue();

}  // namespace tock

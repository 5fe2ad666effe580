#include "system/tone_queue.h"

#include <array>
#include <atomic>

namespace tock {
namespace {

std::array<WaitingTone, kToneQueueSize> slots;
// Counts of tones appended and taken; their difference is the number waiting. The
// program writes `appended` only after the slot, the player `taken` only after reading
// it, so neither ever sees a half-written tone.
std::atomic<std::uint64_t> appended{0};
std::atomic<std::uint64_t> taken{0};

}  // namespace

bool appendTone(const WaitingTone& tone) {
  std::uint64_t a = appended.load(std::memory_order_relaxed);
  if (a - taken.load() >= kToneQueueSize) return false;
  slots[a % kToneQueueSize] = tone;
  appended.store(a + 1);
  return true;
}

bool takeTone(WaitingTone& tone) {
  std::uint64_t t = taken.load(std::memory_order_relaxed);
  if (t == appended.load()) return false;
  tone = slots[t % kToneQueueSize];
  taken.store(t + 1);
  return true;
}

int tonesWaiting() { return static_cast<int>(appended.load() - taken.load()); }

void emptyToneQueue() { taken.store(appended.load()); }

}  // namespace tock

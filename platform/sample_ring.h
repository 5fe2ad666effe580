// Samples handed from the audio callback to the thread that writes them: one writer,
// one reader, no locks, a fixed size. The writer never waits: what does not fit is
// dropped and counted.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tock::platform {

class SampleRing {
 public:
  explicit SampleRing(std::size_t capacityPowerOfTwo) : slots_(capacityPowerOfTwo) {}

  void push(const std::int16_t* samples, std::size_t count) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    std::size_t room = slots_.size() - (tail - head_.load(std::memory_order_acquire));
    if (count > room) {
      dropped_.fetch_add(count - room, std::memory_order_relaxed);
      count = room;
    }
    for (std::size_t i = 0; i < count; ++i) slots_[(tail + i) & (slots_.size() - 1)] = samples[i];
    tail_.store(tail + count, std::memory_order_release);
  }

  // Hands the waiting samples to `take` (pointer, count), in at most two pieces.
  template <class Take>
  void drain(Take take) {
    std::size_t head = head_.load(std::memory_order_relaxed);
    std::size_t tail = tail_.load(std::memory_order_acquire);
    while (head != tail) {
      std::size_t at = head & (slots_.size() - 1);
      std::size_t n = std::min(tail - head, slots_.size() - at);
      take(&slots_[at], n);
      head += n;
    }
    head_.store(head, std::memory_order_release);
  }

  std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  std::vector<std::int16_t> slots_;
  std::atomic<std::size_t> head_{0};
  std::atomic<std::size_t> tail_{0};
  std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace tock::platform

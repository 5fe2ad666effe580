/*
 * Holds the sounding divisor in one atomic for other threads; a loaded 0 is stored as 65,536,
 * since 0 means off.
 */
#include "platform/speaker.h"

#include <atomic>

namespace tock::platform {
namespace {
std::atomic<std::uint32_t> sounding{0};
}

void speakerOn(std::uint16_t divisor) { sounding = divisor == 0 ? 65536u : divisor; }

void speakerOff() { sounding = 0; }

std::uint32_t speakerDivisor() { return sounding.load(std::memory_order_relaxed); }

}  // namespace tock::platform

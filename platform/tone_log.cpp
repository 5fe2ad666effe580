/*
 * Writes a line for a tone's start or stop, headed by the driver's sub-tick number, to the file
 * set last; with none set, nothing is written.
 */
#include "platform/tone_log.h"

#include <atomic>
#include <cinttypes>

#include "platform/timer.h"

namespace tock::platform {
namespace {
std::atomic<std::FILE*> log{nullptr};
}

void setToneLog(std::FILE* file) { log = file; }

void logToneStart(std::uint16_t divisor, std::uint64_t length) {
  if (std::FILE* f = log.load())
    std::fprintf(f, "%" PRIu64 " %u %" PRIu64 "\n", subTickNow(), unsigned{divisor}, length);
}

void logToneStop() {
  if (std::FILE* f = log.load()) std::fprintf(f, "%" PRIu64 " stop\n", subTickNow());
}

}  // namespace tock::platform

#include "platform/clock_source.h"

#include <atomic>
#include <cstdlib>

namespace tock::platform {
namespace {
std::atomic<ClockSource*> current{nullptr};
}

void setClockSource(ClockSource* source) { current = source; }

ClockSource& clockSource() {
  ClockSource* source = current.load();
  if (!source) std::abort();  // a front end always sets one before the program starts
  return *source;
}

}  // namespace tock::platform

// The tone log (headless and probe): one line per tone as it starts to sound,
// "SUBTICK DIVISOR LENGTH", and "SUBTICK stop" where a stop request silences a
// sounding tone; SUBTICK is the timer driver's sub-tick now.
#pragma once

#include <cstdint>
#include <cstdio>

namespace tock::platform {

// The file the lines go to (not owned); nullptr: no log. Set while no tone plays.
void setToneLog(std::FILE* file);
void logToneStart(std::uint16_t divisor, std::uint64_t length);
void logToneStop();

}  // namespace tock::platform

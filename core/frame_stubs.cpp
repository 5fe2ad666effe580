// Weak stand-ins for the services the frame calls, until each lands.
#include <string_view>

#include "core/frame_links.h"

namespace tock {
__attribute__((weak)) void takeOverDisplay() {}
__attribute__((weak)) void giveBackDisplay() {}
__attribute__((weak)) void writeErrorReport(std::string_view) {}
__attribute__((weak)) void resetTones() {}
__attribute__((weak)) void finishTones() {}
__attribute__((weak)) void silenceTones() {}
__attribute__((weak)) void endCommands() {}
}  // namespace tock

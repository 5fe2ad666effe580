/*
 * Translates between screen modes and platform modes without keeping any state; nullopt leaves
 * reporting the error to the caller.
 */
#include "display/video_modes.h"

#include "platform/display_memory.h"

namespace tock {

std::optional<int> platformModeFor(int mode, std::optional<int> colourSwitch, int width) {
  switch (mode) {
    case 0: {
      // The host is a colour display: never the monochrome mode 7.
      bool colour = colourSwitch.value_or(0) != 0;
      // Width 80 without a switch gives 2; width 40 with switch 1 gives 1.
      return (width == 80 ? 2 : 0) + (colour ? 1 : 0);
    }
    case 1:
      return colourSwitch.value_or(1) != 0 ? 5 : 4;
    case 2:
      return 6;
    default:
      return std::nullopt;
  }
}

int screenModeOf(int platformMode) {
  if (platform::isTextMode(platformMode)) return 0;
  return platformMode == 6 ? 2 : 1;
}

std::optional<int> pairedWidthMode(int platformMode) {
  switch (platformMode) {
    case 0: return 2;
    case 2: return 0;
    case 1: return 3;
    case 3: return 1;
    // Not reversible for 5: going to 6 and back ends in 4.
    case 4: case 5: return 6;
    case 6: return 4;
    default: return std::nullopt;
  }
}

int highestColourOf(int platformMode) {
  if (platform::isTextMode(platformMode)) return 15;
  return platformMode == 6 ? 1 : 3;
}

}  // namespace tock

// The blinking of the PC's colour display, counted in its fields (59.92 a second): the
// cursor changes every 8 fields (3.75 blinks a second), blinking characters every 16
// (1.87 a second), both from the same field counter, as on the PC.
#pragma once

#include <chrono>

#include "platform/display_memory.h"

namespace tock::platform {

// One field: 912 x 262 dots of the 14.31818 MHz dot clock.
constexpr std::chrono::nanoseconds kFieldPeriod{16'688'083};

struct BlinkPhase {
  bool charactersVisible = true;
  bool cursorVisible = true;
  bool operator==(const BlinkPhase&) const = default;
};

BlinkPhase blinkPhaseAt(std::chrono::nanoseconds sinceStart);

// When the cursor (`cursorBlinks`) or, otherwise, the characters next change phase.
std::chrono::nanoseconds nextBlinkChange(std::chrono::nanoseconds sinceStart, bool cursorBlinks);

// What of a picture blinks: the cells of blinking characters that show a glyph, and the
// cursor where it is shown (text modes only), as pixel rectangles of the image.
struct BlinkingParts {
  PixelRect characters;
  PixelRect cursor;
  bool any() const { return !characters.empty() || !cursor.empty(); }
};
BlinkingParts blinkingParts(const Picture& picture);

}  // namespace tock::platform

/*
 * Turns time since the start into a count of whole display fields, and takes both blink phases and
 * the time of the next change from that one count. Separately, it scans a text picture for the
 * cells and the cursor that blink.
 */
#include "platform/sdl/blink_phase.h"

namespace tock::platform {
namespace {

constexpr std::int64_t kCursorFields = 8;
constexpr std::int64_t kCharacterFields = 16;

std::int64_t fieldAt(std::chrono::nanoseconds t) { return t.count() / kFieldPeriod.count(); }

}  // namespace

BlinkPhase blinkPhaseAt(std::chrono::nanoseconds sinceStart) {
  const std::int64_t field = fieldAt(sinceStart);
  return {(field / kCharacterFields) % 2 == 0, (field / kCursorFields) % 2 == 0};
}

std::chrono::nanoseconds nextBlinkChange(std::chrono::nanoseconds sinceStart, bool cursorBlinks) {
  const std::int64_t step = cursorBlinks ? kCursorFields : kCharacterFields;
  // The next multiple of step strictly after the current field: field 8 with step 8 gives 16, so a
  // change happening now is not returned again.
  const std::int64_t next = (fieldAt(sinceStart) / step + 1) * step;
  return next * kFieldPeriod;
}

BlinkingParts blinkingParts(const Picture& picture) {
  BlinkingParts parts;
  if (!isTextMode(picture.mode)) return parts;
  const int columns = picture.columns();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell cell = picture.cell(row, column);
      const bool blank = cell.ch == 0 || cell.ch == 32 || cell.ch == 255;
      // Bit 7 is the blink flag, so the background is bits 4 to 6: 0x91 is blue on blue and shows
      // nothing.
      const bool sameInk = (cell.attr & 0x0F) == ((cell.attr >> 4) & 7);
      if ((cell.attr & 0x80) && !blank && !sameInk)
        parts.characters.add(column * 8, row * 8, column * 8 + 7, row * 8 + 7);
    }
  }
  // Bit 5 of the cursor's start line switches the cursor off.
  if (picture.cursorShown && !(picture.cursorStart & 0x20)) {
    const int x = picture.cursorColumn * 8, y = picture.cursorRow * 8;
    parts.cursor.add(x, y, x + 7, y + 7);
  }
  return parts;
}

}  // namespace tock::platform

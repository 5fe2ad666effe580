/*
 * Keeps the program's single display record in step with the platform's screen. takeOverDisplay
 * copies mode, width and cursor into it and must run before the record is relied on, since
 * giveBackDisplay later writes the saved cursor shape and start mode back.
 */
#include "display/display_state.h"

#include <algorithm>

#include "display/video_modes.h"
#include "platform/display_memory.h"

namespace tock {

DisplayState& displayState() {
  static DisplayState state;
  return state;
}

void takeOverDisplay() {
  DisplayState& s = displayState();
  s = DisplayState{};
  platform::DisplayMemory::Access access(platform::display());
  s.mode = access.mode();
  s.startMode = s.mode;
  s.width = access.columns();
  s.highestColour = highestColourOf(s.mode);
  s.graphicsTextColour = s.highestColour;
  // Output goes on where the platform cursor stands.
  s.row = std::clamp(access.cursorRow(), 0, platform::kTextRows - 1);
  // The limit is the width read above, so on a 40-column screen a cursor at column 79 becomes 39.
  s.column = std::clamp(access.cursorColumn(), 0, s.width - 1);
  s.cursorStart = access.cursorStart();
  s.cursorEnd = access.cursorEnd();
  access.setBorder(0);
  access.setCursorShown(false);
}

void giveBackDisplay() {
  DisplayState& s = displayState();
  const bool modeChanges = s.mode != s.startMode;
  {
    platform::DisplayMemory::Access access(platform::display());
    access.setCursorShape(s.cursorStart, s.cursorEnd);
    access.setCursorPosition(s.row, s.column);
  }
  // The access above has ended with its block before these calls on the display. beforeWipe runs
  // only when the mode set will clear the picture.
  if (modeChanges) platform::display().beforeWipe();
  platform::display().giveBack(s.startMode);
  if (modeChanges) {
    // Setting the mode again puts the cursor home, as the PC's mode set does.
    platform::DisplayMemory::Access access(platform::display());
    access.setCursorPosition(0, 0);
    s.mode = s.startMode;
    s.width = access.columns();
    s.highestColour = highestColourOf(s.mode);
    s.graphicsTextColour = s.highestColour;
    s.row = s.column = 0;
    s.attribute = 7;
    s.border = 0;
  }
  s.cursorShown = true;
}

}  // namespace tock

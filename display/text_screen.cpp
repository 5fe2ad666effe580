/*
 * Keeps the text services' DisplayState and the platform's display memory in step. Both
 * selectScreenMode and setTextWidth look up a platform mode and pass it to changeToMode, which
 * wipes only on a real change but reloads the mode's properties either way. Colours and positions
 * are mostly just stored in the state for later output, while clearing and the border reach the
 * display at once.
 */
#include "display/text_screen.h"

#include "core/frame.h"
#include "display/display_state.h"
#include "display/graphics_state.h"
#include "display/video_modes.h"
#include "platform/display_memory.h"

namespace tock {
namespace {

using platform::DisplayMemory;

// The properties a mode brings, loaded by every mode selection, changed or not.
void loadModeProperties() {
  DisplayState& s = displayState();
  s.width = platform::columnsOf(s.mode);
  s.highestColour = highestColourOf(s.mode);
  s.graphicsTextColour = s.highestColour;
  s.cursorShown = false;
  {
    // The braces end this access, and with it the display's lock, before the graphics state is set
    // up.
    DisplayMemory::Access access(platform::display());
    access.setCursorShown(false);
  }
  if (!platform::isTextMode(s.mode)) graphicsModeSelected();
}

void changeToMode(int platformMode) {
  DisplayState& s = displayState();
  if (platformMode != s.mode) {
    // Must come before setMode, which blanks the picture: the observer can still get at the old
    // one here.
    platform::display().beforeWipe();
    platform::display().setMode(platformMode);
    s.mode = platformMode;
    s.attribute = 7;
    s.border = 0;
    s.row = s.column = 0;
  }
  loadModeProperties();
}

// Cleared rows take the attribute in force, so they show the current background colour.
platform::Cell blankCell() { return {32, displayState().attribute}; }

}  // namespace

void selectScreenMode(std::optional<int> mode, std::optional<int> colourSwitch) {
  DisplayState& s = displayState();
  std::optional<int> platformMode =
      platformModeFor(mode.value_or(screenModeOf(s.mode)), colourSwitch, s.width);
  if (!platformMode) reportRunError(5);
  changeToMode(*platformMode);
}

void setTextWidth(int columns) {
  DisplayState& s = displayState();
  if (s.width == columns) return;
  // The width differs from `columns` here, so for 40 or 80 the paired mode is the one wanted: from
  // mode 3, asking for 40 gives mode 1.
  std::optional<int> paired = pairedWidthMode(s.mode);
  if ((columns != 40 && columns != 80) || !paired) reportRunError(5);
  changeToMode(*paired);
}

void setColours(std::optional<int> foreground, std::optional<int> background,
                std::optional<int> border) {
  DisplayState& s = displayState();
  if (s.mode == 6) reportRunError(5);
  if (!platform::isTextMode(s.mode)) {
    // The four-colour screen's form has two arguments: background and palette.
    if (border) reportRunError(5);
    setGraphicsColours(foreground, background);
    return;
  }
  if (foreground) {
    if (*foreground < 0 || *foreground > 31) reportRunError(5);
    const int blink = *foreground >= 16 ? 0x80 : 0;
    // Bits 4 to 6, the background, stay. Attribute 7 with foreground 20 becomes 0x84: blink plus
    // colour 4.
    s.attribute = static_cast<std::uint8_t>((s.attribute & 0x70) | blink | (*foreground & 0x0F));
  }
  if (background) {
    if (*background < 0 || *background > 15) reportRunError(5);
    // Bit 7 belongs to blinking, so only three background bits fit: 9 is stored as 1, and 0x84
    // becomes 0x94.
    s.attribute = static_cast<std::uint8_t>((s.attribute & 0x8F) | ((*background & 7) << 4));
  }
  if (border) {
    if (*border < 0 || *border > 15) reportRunError(5);
    s.border = *border;
    DisplayMemory::Access access(platform::display());
    access.setBorder(*border);
  }
}

void clearScreen() {
  DisplayState& s = displayState();
  s.row = s.column = 0;
  if (!platform::isTextMode(s.mode)) {
    clearGraphicsScreen();  // lets the window show the picture first, as below
    return;
  }
  platform::display().beforeWipe();
  DisplayMemory::Access access(platform::display());
  // The last row is left alone while the key line occupies it.
  access.fillRows(0, s.keyLineOn ? platform::kTextRows - 2 : platform::kTextRows - 1, blankCell());
}

void locateCursor(std::optional<int> row, std::optional<int> column) {
  DisplayState& s = displayState();
  const int lastRow = s.keyLineOn ? platform::kTextRows - 1 : platform::kTextRows;
  const int newRow = row.value_or(s.row + 1);
  const int newColumn = column.value_or(s.column + 1);
  // Both are checked before either is stored, so a refused call leaves the position as it was.
  if (newRow < 1 || newRow > lastRow || newColumn < 1 || newColumn > s.width) reportRunError(5);
  s.row = newRow - 1;
  s.column = newColumn - 1;
}

void hideKeyLine() {
  DisplayState& s = displayState();
  if (!s.keyLineOn) return;
  s.keyLineOn = false;
  DisplayMemory::Access access(platform::display());
  const int last = platform::kTextRows - 1;
  if (platform::isTextMode(s.mode)) {
    access.fillRows(last, last, blankCell());
  } else {
    // A graphics screen has no cells to blank, so the row's eight pixel lines are set to colour 0.
    for (int y = last * 8; y < last * 8 + 8; ++y) access.setSpan(0, access.pixelWidth() - 1, y, 0);
  }
}

}  // namespace tock

/*
 * Puts characters on the screen and moves the text position held in the shared display state.
 * Output from the print functions and the error report comes down to writeCharacter, which either
 * carries out a control code or passes the character to put. put draws the cell and advances,
 * calling newLine at the row's end, and newLine scrolls when no row is left.
 */
#include "display/character_writer.h"

#include "core/frame.h"
#include "display/display_state.h"
#include "display/text_screen.h"
#include "platform/display_memory.h"
#include "system/tones.h"

namespace tock {
namespace {

using platform::DisplayMemory;
constexpr int kLastScrollRow = 23;  // row 24: rows 1 to 24 scroll, row 25 stays

void scrollScreen() {
  const DisplayState& s = displayState();
  DisplayMemory::Access access(platform::display());
  if (platform::isTextMode(s.mode))
    access.scrollRowsUp(0, kLastScrollRow, platform::Cell{32, s.attribute});
  else
    access.scrollPixelsUp(8, 0);  // all 25 cell rows
}

void put(std::uint8_t code) {
  DisplayState& s = displayState();
  {
    // The inner scope ends this access before newLine runs, because scrollScreen opens one of its
    // own.
    DisplayMemory::Access access(platform::display());
    if (platform::isTextMode(s.mode))
      access.setCell(s.row, s.column, platform::Cell{code, s.attribute});
    else
      access.writeGlyph(s.row, s.column, code, static_cast<std::uint8_t>(s.graphicsTextColour));
  }
  if (++s.column >= s.width) newLine();
}

}  // namespace

void newLine() {
  DisplayState& s = displayState();
  s.column = 0;
  if (s.row < kLastScrollRow) {
    ++s.row;
    return;
  }
  s.row = kLastScrollRow;
  scrollScreen();
}

void writeCharacter(std::uint8_t code) {
  DisplayState& s = displayState();
  switch (code) {
    case 7:
      beep();
      return;
    // At least one blank is written, even on a tab stop: column index 5 advances to 8, and 8 to
    // 16. Wrapping sets the column to 0, which also ends the loop.
    case 9:
      // Blanks up to the next tab stop (columns 9, 17, ...); a row end ends it too.
      do put(32);
      while (s.column % 8 != 0);
      return;
    case 10:
    case 13:
      newLine();
      return;
    case 11:
      s.row = s.column = 0;
      return;
    case 12:
      clearScreen();
      return;
    case 28:
      // At the last column it moves on as a written character would.
      if (++s.column >= s.width) newLine();
      return;
    case 29:
      // From the first column it steps back to the end of the row above; in the top left corner it
      // stays put.
      if (s.column > 0) {
        --s.column;
      } else if (s.row > 0) {
        --s.row;
        s.column = s.width - 1;
      }
      return;
    case 30:
      if (s.row > 0) --s.row;
      return;
    case 31:
      // Moving down stops at row 24 and does not scroll.
      if (s.row < kLastScrollRow) ++s.row;
      return;
    default:
      put(code);
  }
}

void writeCharacters(std::string_view text) {
  for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
}

void printText(std::string_view text) {
  checkBreak();
  const DisplayState& s = displayState();
  // At column index 70 of an 80-column row, 10 bytes fit and 11 start a new row. Control codes
  // count as bytes too.
  if (static_cast<std::size_t>(s.column) + text.size() > static_cast<std::size_t>(s.width)) newLine();
  writeCharacters(text);
}

void printNewline() { writeCharacter(13); }

void writeErrorReport(std::string_view line) {
  DisplayState& s = displayState();
  const std::uint8_t attribute = s.attribute;
  const int colour = s.graphicsTextColour;
  // Set before the line break, so that a text row scrolled in by it is also blanked in attribute
  // 7.
  s.attribute = 7;
  s.graphicsTextColour = s.highestColour < 3 ? s.highestColour : 3;
  writeCharacter(13);
  writeCharacters(line);
  s.attribute = attribute;
  s.graphicsTextColour = colour;
}

}  // namespace tock

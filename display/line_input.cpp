#include "display/line_input.h"

#include <string>

#include "core/frame.h"
#include "display/character_writer.h"
#include "display/display_state.h"
#include "display/input_field.h"
#include "platform/display_memory.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"

namespace tock {
namespace {

using platform::DisplayMemory;

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kLeftScan = 0x4B;

// The cursor while the editor waits: the platform cursor with the shape found at start
// in text modes, an inverted cell in graphics modes. The cell goes back to normal
// before anything is written, so echo and scrolling never move an inverted cell.
void showCursor() {
  DisplayState& s = displayState();
  s.cursorShown = true;
  DisplayMemory::Access access(platform::display());
  if (platform::isTextMode(s.mode)) {
    access.setCursorShape(s.cursorStart, s.cursorEnd);
    access.setCursorPosition(s.row, s.column);
    access.setCursorShown(true);
  } else {
    access.invertCell(s.row, s.column, static_cast<std::uint8_t>(s.highestColour));
  }
}

void hideCursor() {
  DisplayState& s = displayState();
  s.cursorShown = false;
  DisplayMemory::Access access(platform::display());
  if (platform::isTextMode(s.mode))
    access.setCursorShown(false);
  else
    access.invertCell(s.row, s.column, static_cast<std::uint8_t>(s.highestColour));
}

// Before an edit writes: only the graphics cursor is in the way.
void liftCursor() {
  if (!platform::isTextMode(displayState().mode)) hideCursor();
}

// After it: the platform cursor follows the text position.
void placeCursor() {
  DisplayState& s = displayState();
  if (!platform::isTextMode(s.mode)) {
    showCursor();
    return;
  }
  DisplayMemory::Access access(platform::display());
  access.setCursorPosition(s.row, s.column);
}

enum class Edit { ignore, append, eraseLast, eraseAll, end };

Edit editOf(platform::PcKey key, std::size_t length) {
  if (key.code == kEnter) return Edit::end;
  if (key.code >= 32 && key.code <= 126) return length < kInputLineLength ? Edit::append : Edit::ignore;
  if (length == 0) return Edit::ignore;
  if (key.code == kBackspace || (key.code == 0 && key.scan == kLeftScan)) return Edit::eraseLast;
  if (key.code == kEsc) return Edit::eraseAll;
  return Edit::ignore;  // other control codes, 127-255, function and editing keys
}

platform::PcKey nextKey() {
  for (;;) {
    checkBreak();
    if (std::optional<platform::PcKey> key = platform::takeKey()) return *key;
    platform::sleepProgram(platform::Wake::untilNotified());
  }
}

void eraseLast(std::string& line) {
  line.pop_back();
  writeCharacters("\x1D \x1D");
}

}  // namespace

Text readLine(std::string_view prompt) {
  writeCharacters(prompt);
  writeCharacters("? ");
  std::string line;
  showCursor();
  for (;;) {
    const platform::PcKey key = nextKey();
    const Edit edit = editOf(key, line.size());
    if (edit == Edit::end) break;
    if (edit == Edit::ignore) continue;
    liftCursor();
    if (edit == Edit::append) {
      line += static_cast<char>(key.code);
      writeCharacter(key.code);
    } else {
      do eraseLast(line);
      while (edit == Edit::eraseAll && !line.empty());
    }
    placeCursor();
  }
  hideCursor();
  newLine();
  return Text(firstInputField(line));
}

}  // namespace tock

// A command's output on the program's screen: bytes as a command would write them, cut
// into writes at arbitrary places. Whatever they say, the terminal keeps to its screen:
// cells beyond its width are untouched, the cursor stays on the screen, graphics
// pixels take only colour 0 or the text colour, and once the command is over the
// cursor is the program's again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/display_memory.h"
#include "platform/font.h"
#include "system/command_screen.h"

namespace {

using tock::platform::Cell;
using tock::platform::display;
using tock::platform::DisplayMemory;

void check(bool condition) {
  if (!condition) std::abort();
}

Cell pattern(int row, int column) {
  return Cell{static_cast<std::uint8_t>(row * 80 + column), static_cast<std::uint8_t>(row + column)};
}

void checkScreen(int mode, int columns, std::uint8_t glyphColour, bool pixelsToo) {
  DisplayMemory::Access access(display());
  check(access.mode() == mode);
  check(access.cursorRow() >= 0 && access.cursorRow() < tock::platform::kTextRows);
  check(access.cursorColumn() >= 0 && access.cursorColumn() < columns);
  if (tock::platform::isTextMode(mode)) {
    for (int row = 0; row < tock::platform::kTextRows; ++row)
      for (int column = columns; column < tock::platform::kMaxColumns; ++column) {
        Cell cell = access.cell(row, column);
        check(cell.ch == pattern(row, column).ch && cell.attr == pattern(row, column).attr);
      }
  } else if (pixelsToo) {
    for (int y = 0; y < tock::platform::kPixelHeight; ++y)
      for (int x = 0; x < access.pixelWidth(); ++x) check(access.pixel(x, y) == 0 || access.pixel(x, y) == glyphColour);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fontTried = [] {
    std::string ignored;  // without the font the glyphs are blank, which the checks allow
    return tock::platform::loadFont(tock::platform::defaultFontPath(), ignored);
  }();
  (void)fontTried;
  if (size < 4) return 0;
  const int mode = data[0] % 8;
  display().setMode(mode);
  const int columns = tock::platform::columnsOf(mode);
  {
    DisplayMemory::Access access(display());
    if (tock::platform::isTextMode(mode))
      for (int row = 0; row < tock::platform::kTextRows; ++row)
        for (int column = 0; column < tock::platform::kMaxColumns; ++column)
          access.setCell(row, column, pattern(row, column));
    access.setCursorPosition(3, 4);
    access.setCursorShape(6, 7);
    access.setCursorShown(false);
  }
  tock::CommandScreen::Start start;
  start.row = static_cast<std::int8_t>(data[1]);     // off the screen too: clamped
  start.column = static_cast<std::int8_t>(data[2]);
  start.attribute = data[3];
  start.glyphColour = static_cast<std::uint8_t>(1 + data[3] % 3);
  std::size_t answered = 0;
  {
    tock::CommandScreen screen(start, [&answered](std::string_view bytes) { answered += bytes.size(); });
    std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    std::uint32_t cut = static_cast<std::uint32_t>(size) * 2654435761u;
    while (!rest.empty()) {
      cut = cut * 1103515245u + 12345u;
      std::size_t length = std::min<std::size_t>(rest.size(), 1 + (cut >> 16) % 97);
      screen.write(rest.substr(0, length));
      rest.remove_prefix(length);
      if ((cut >> 8) % 4 == 0) {
        screen.flush();
        checkScreen(mode, columns, start.glyphColour, false);
      }
    }
    // Keys in whatever modes the output left the terminal.
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(size, 9); i += 2) {
      tock::platform::KeyEvent event;
      event.key = {data[i], data[i + 1]};
      event.ctrl = data[i] & 1;
      event.alt = data[i] & 2;
      event.shift = data[i] & 4;
      screen.sendKey(event);
    }
    screen.flush();
    checkScreen(mode, columns, start.glyphColour, true);
  }
  DisplayMemory::Access access(display());
  check(access.cursorRow() == 3 && access.cursorColumn() == 4 && !access.cursorShown());
  check(access.cursorStart() == 6 && access.cursorEnd() == 7);
  (void)answered;
  return 0;
}

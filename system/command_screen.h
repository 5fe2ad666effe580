// The program's text screen as a command's terminal: libvterm interprets what the
// command writes and its cells are drawn straight into the display memory.
//
// Only libvterm's state layer is used: the cells are this terminal's own, taken from
// the display memory at the start, so that scrolling moves what was on the screen and
// a cell nobody writes keeps its PC code (0 included). Changed rows are drawn at each
// flush, a burst of output at a time. (libvterm's screen layer cannot start from given
// cells, and moves 36-byte cells at every scroll: a ninth of the speed under a flood.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/key_buffer.h"

namespace tock {

class CommandScreen {
 public:
  struct Start {
    int row = 0, column = 0;      // where the terminal's cursor begins (0-based)
    std::uint8_t attribute = 7;   // the colours of the terminal's default pen
    std::uint8_t glyphColour = 3; // graphics modes: the colour characters are drawn in
    int cursorStart = 6, cursorEnd = 7;  // the cursor's shape while the command runs
  };
  // Where the terminal's answers (cursor reports) and typed keys go.
  using Output = std::function<void(std::string_view bytes)>;

  // The terminal takes the screen's size (rows x the mode's columns) and starts from its
  // cells, so that scrolling moves what was there.
  CommandScreen(const Start& start, Output output);
  // Flushes and gives the cursor back as it was found (not while the program ends:
  // the frame gives the whole display back then).
  ~CommandScreen();
  CommandScreen(const CommandScreen&) = delete;
  CommandScreen& operator=(const CommandScreen&) = delete;

  int rows() const;
  int columns() const;

  // Output of the command, in pieces cut anywhere: a character or sequence cut off at
  // the end waits for the rest.
  void write(std::string_view bytes);
  // The changed cells and the cursor into the display memory, under one lock.
  void flush();
  // A key as the terminal sends it (cursor keys follow the command's key modes).
  void sendKey(const platform::KeyEvent& event);

 private:
  struct Terminal;
  std::unique_ptr<Terminal> terminal_;
};

}  // namespace tock

// The display state of the text services: one instance for the program.
#pragma once

#include <cstdint>

namespace tock {

struct DisplayState {
  int mode = 3;                 // the platform video mode in force
  int width = 80;               // text columns, 40 or 80
  int row = 0, column = 0;      // the text position, 0-based
  std::uint8_t attribute = 7;   // text-mode colour: bit 7 blink, 4-6 background, 0-3 foreground
  int border = 0;
  int highestColour = 15;       // 15 text, 3 four-colour, 1 two-colour
  int graphicsTextColour = 15;  // colour of text drawn in graphics modes
  int cursorStart = 6, cursorEnd = 7;  // the shape found at start
  bool cursorShown = false;
  bool keyLineOn = false;
  int startMode = 3;            // the mode found at start, restored at the end
};

DisplayState& displayState();

// Program start: take the display state over from the platform (mode, width, text
// position, cursor shape), attribute 7, border 0, key line off, cursor hidden.
void takeOverDisplay();
// The end: cursor position and shape back, and the start mode when it differs.
void giveBackDisplay();

}  // namespace tock

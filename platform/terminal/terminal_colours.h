// How a terminal shows the display's colours: exactly where it takes direct colour
// or lets its palette be redefined, else the nearest of the colours it has.
#pragma once

#include <string_view>

#include "platform/rgb_image.h"

namespace tock::platform {

enum class ColourScheme {
  direct,      // 24-bit colour (COLORTERM says so, or terminfo's RGB)
  redefined,   // sixteen palette entries set to the PC colours, given back at the end
  palette256,  // the nearest of the xterm 256-colour cube and greys
  palette16,   // the sixteen ANSI colours
  palette8,    // eight ANSI colours, bold for the bright foregrounds
  none,        // no colour: lit or not
};

struct ColourFacts {
  std::string_view colorterm;  // $COLORTERM
  bool rgb = false;            // terminfo RGB
  bool canRedefine = false;    // terminfo ccc, with initc and oc to give the palette back
  int colours = 0;             // terminfo colors
};

ColourScheme chooseColourScheme(const ColourFacts& facts);

// The PC colour (0-15) nearest to `c`; exact for the sixteen PC colours.
int pcColourNumber(Rgb c);
// The ANSI colour number (0-15) that stands for PC colour `pc`: blue and red swap.
int ansiColourOf(int pc);
// The entry 16-255 of the xterm 256-colour palette nearest to `c`.
int nearest256(Rgb c);
// Where the redefined scheme keeps PC colour 0: above the sixteen ANSI colours when the
// terminal has room, so that they stay as the user set them.
int firstRedefinedEntry(int colours);
// The redefined scheme's value for one channel, in terminfo's 0-1000, rounded up so
// that terminals which scale it back to 0-255 by truncation get the byte back.
int thousandthsOf(std::uint8_t channel);

}  // namespace tock::platform

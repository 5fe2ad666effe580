// The text screen: modes and widths, colours, clearing, the text position and the key
// line. Text output is in character_writer.h, line input in line_input.h.
#pragma once

#include <optional>

namespace tock {

// Mode 0 text (width from the mode in force; colour switch 0: burst off), 1 the
// four-colour screen (colour switch 0: platform mode 4, else 5), 2 the two-colour
// screen; anything else error 5. A real change clears and resets the attribute (7),
// the border (0) and the text position; the same platform mode again leaves the screen
// as it is. Either way the mode's properties and the graphics state are set again and
// the cursor is hidden.
void selectScreenMode(std::optional<int> mode, std::optional<int> colourSwitch = {});
// 40 or 80 columns through the paired platform mode; nothing when the width already is.
void setTextWidth(int columns);
// Text modes: the attribute's foreground (0-31, 16 up blinking), background (0-15) and
// the border (0-15). The four-colour screen: background colour and palette, and a
// border argument there is error 5 (that form has two arguments). Error 5 in the
// two-colour mode.
void setColours(std::optional<int> foreground, std::optional<int> background = {},
                std::optional<int> border = {});
void clearScreen();
// Rows 1-25 (25 only while the key line is off), columns 1 to the width; error 5 else.
void locateCursor(std::optional<int> row, std::optional<int> column);
void hideKeyLine();

}  // namespace tock

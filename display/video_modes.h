// The video modes of the text services: which platform mode a screen mode gives, and
// which one a change of text width pairs with. Pure functions over the mode table.
//
// Screen modes: 0 text (its width from the mode in force), 1 the 320 x 200 four-colour
// screen, 2 the 640 x 200 two-colour screen. Every other number, negative ones and the
// enhanced adapters' 7 to 12 included, is a mode this colour display lacks.
#pragma once

#include <optional>

namespace tock {

// The platform mode of selectScreenMode(mode, colourSwitch) while `width` columns are
// shown; nullopt for a mode the display lacks (error 5).
std::optional<int> platformModeFor(int mode, std::optional<int> colourSwitch, int width);
// The screen mode that matches a platform mode: what a missing mode argument means.
int screenModeOf(int platformMode);
// The platform mode of the other width: 0 and 2 swap, 1 and 3 swap, 4 and 5 go to 6,
// 6 goes to 4; nullopt above 6 (error 5).
std::optional<int> pairedWidthMode(int platformMode);
// 15 in text modes, 3 on the four-colour screen, 1 on the two-colour screen.
int highestColourOf(int platformMode);

}  // namespace tock

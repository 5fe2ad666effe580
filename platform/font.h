// The PC's 8 x 8 character glyphs, rendered from the font file once at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tock::platform {

// Rows top to bottom; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The font's standard place, or the one named by TOCKMERE_FONT.
std::string defaultFontPath();
// Loads all 256 glyphs. On failure leaves the glyphs blank and says why in `error`.
bool loadFont(const std::string& path, std::string& error);
bool fontLoaded();
const Glyph& glyph(std::uint8_t code);

}  // namespace tock::platform

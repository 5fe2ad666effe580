/*
 * Offers the font interface with no font behind it: loading fails and every code gets the same
 * blank glyph.
 */
#include "platform/font.h"
namespace tock::platform {
namespace { Glyph blank{}; }
std::string defaultFontPath() { return TOCK_FONT_PATH; }
bool loadFont(const std::string&, std::string& error) { error = "not yet"; return false; }
bool fontLoaded() { return false; }
const Glyph& glyph(std::uint8_t) { return blank; }
}  // namespace tock::platform

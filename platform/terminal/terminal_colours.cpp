/*
 * Picks the colour scheme from the terminal's reported abilities, best first, and maps colours to
 * the numbers each scheme needs. Nearest matches use squared RGB distance, and ties keep the lower
 * number.
 */
#include "platform/terminal/terminal_colours.h"

#include <array>
#include <strings.h>

#include "platform/picture_image.h"

namespace tock::platform {
namespace {

int distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

bool saysDirectColour(std::string_view colorterm) {
  std::string value(colorterm);
  return strcasecmp(value.c_str(), "truecolor") == 0 || strcasecmp(value.c_str(), "24bit") == 0;
}

Rgb entry256(int n) {
  constexpr std::array<std::uint8_t, 6> kLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};
  if (n >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (n - 232));
    return {v, v, v};
  }
  // Entry 208 is 192 in the cube: levels 5, 2 and 0, so FF 87 00.
  n -= 16;
  return {kLevels[static_cast<std::size_t>(n / 36)], kLevels[static_cast<std::size_t>(n / 6 % 6)],
          kLevels[static_cast<std::size_t>(n % 6)]};
}

}  // namespace

ColourScheme chooseColourScheme(const ColourFacts& facts) {
  if (saysDirectColour(facts.colorterm) || facts.rgb) return ColourScheme::direct;
  if (facts.canRedefine && facts.colours >= 16) return ColourScheme::redefined;
  if (facts.colours >= 256) return ColourScheme::palette256;
  if (facts.colours >= 16) return ColourScheme::palette16;
  if (facts.colours >= 8) return ColourScheme::palette8;
  return ColourScheme::none;
}

int pcColourNumber(Rgb c) {
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(c, pcColour(i)) < distance(c, pcColour(best))) best = i;
  return best;
}

// Bits 0 and 2 change places: 1 becomes 4, 6 becomes 3.
int ansiColourOf(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

int nearest256(Rgb c) {
  // Entries 0-15 are left out, since their colours vary between terminals.
  int best = 16;
  for (int n = 17; n < 256; ++n)
    if (distance(c, entry256(n)) < distance(c, entry256(best))) best = n;
  return best;
}

int firstRedefinedEntry(int colours) { return colours >= 32 ? 16 : 0; }

// Channel 1 gives 4, which scales back to 1.02; rounding down would give 3, and that truncates to
// 0.
int thousandthsOf(std::uint8_t channel) { return (channel * 1000 + 254) / 255; }

}  // namespace tock::platform

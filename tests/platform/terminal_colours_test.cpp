/*
 * Checks how the terminal's colour abilities select a scheme, and how the sixteen PC colours map
 * to ANSI numbers, to 256-colour entries and to redefined palette entries.
 */
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "platform/picture_image.h"

namespace tock::platform {
namespace {

TEST(TerminalColours, TheSchemeIsTheBestTheTerminalOffers) {
  struct Case {
    ColourFacts facts;
    ColourScheme scheme;
  };
  const Case cases[] = {
      {{"truecolor", false, true, 256}, ColourScheme::direct},
      {{"24bit", false, false, 8}, ColourScheme::direct},
      {{"", true, false, 16777216}, ColourScheme::direct},
      {{"", false, true, 256}, ColourScheme::redefined},
      {{"yes", false, false, 256}, ColourScheme::palette256},
      {{"", false, true, 8}, ColourScheme::palette8},  // too few entries to redefine
      {{"", false, false, 16}, ColourScheme::palette16},
      {{"", false, false, 0}, ColourScheme::none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseColourScheme(c.facts), c.scheme) << c.facts.colorterm << " " << c.facts.colours;
}

TEST(TerminalColours, EachPcColourHasItsAnsiAnd256ColourStandIns) {
  // PC order: black blue green cyan red magenta brown grey, then the bright ones.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // Entries from 16 are 16 + 36r + 6g + b with levels 0 to 5: brown is 16 + 36 * 3 + 6 = 130. Grey
  // 170 takes 248 from the grey ramp, whose 168 is nearer than the cube's 175.
  const int entry[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(pcColourNumber(pcColour(pc)), pc);
    EXPECT_EQ(ansiColourOf(pc), ansi[pc]) << pc;
    EXPECT_EQ(nearest256(pcColour(pc)), entry[pc]) << pc;
  }
}

TEST(TerminalColours, RedefinedEntriesGiveTheBytesBack) {
  for (int value : {0x00, 0x55, 0xAA, 0xFF}) {
    const int thousandths = thousandthsOf(static_cast<std::uint8_t>(value));
    EXPECT_LE(thousandths, 1000);
    // Truncating 85 * 1000 / 255 to 333 would come back as 84; 334 comes back as 85 both ways.
    EXPECT_EQ(thousandths * 255 / 1000, value) << "scaled back by truncation";
    EXPECT_EQ((thousandths * 255 + 500) / 1000, value) << "scaled back by rounding";
  }
  // With 256 entries the first 16 are left alone; with 16 there are none to spare.
  EXPECT_EQ(firstRedefinedEntry(256), 16);
  EXPECT_EQ(firstRedefinedEntry(16), 0);
}

}  // namespace
}  // namespace tock::platform

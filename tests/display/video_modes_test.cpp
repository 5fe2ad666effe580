/*
 * Checks the two lookups behind mode changes: the platform mode for a screen mode, and the mode a
 * width change leads to.
 */
#include "display/video_modes.h"

#include <gtest/gtest.h>

#include <optional>

namespace tock {
namespace {

// Any nonzero switch counts as 1. It raises text mode from 2 to 3, but lowers screen mode 1 from 5
// to 4, whatever the width.
TEST(VideoModes, ScreenModeGivesThePlatformModeOfTheWidthInForce) {
  struct Case {
    int mode;
    std::optional<int> colourSwitch;
    int width;
    std::optional<int> platformMode;
  };
  const Case cases[] = {
      {0, 0, 80, 2},     {0, 1, 80, 3},     {0, -1, 80, 3}, {0, {}, 80, 2}, {0, 0, 40, 0},
      {0, 7, 40, 1},     {1, {}, 40, 5},    {1, 1, 80, 5},  {1, 0, 40, 4},  {2, {}, 40, 6},
      {2, 0, 80, 6},     {3, {}, 80, {}},   {6, {}, 80, {}}, {7, {}, 80, {}}, {12, {}, 80, {}},
      {13, {}, 80, {}},  {-1, {}, 80, {}},  {32767, 0, 80, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platformModeFor(c.mode, c.colourSwitch, c.width), c.platformMode)
        << "mode " << c.mode << " switch " << c.colourSwitch.value_or(99) << " width " << c.width;
}

TEST(VideoModes, WidthChangesPairTheModes) {
  // Indexed by the present mode. Modes 4 and 5 both lead to 6, which leads back to 4, and mode 7
  // has no pair.
  const std::optional<int> paired[] = {2, 3, 0, 1, 6, 6, 4, {}};
  for (int mode = 0; mode <= 7; ++mode) EXPECT_EQ(pairedWidthMode(mode), paired[mode]) << mode;
}

}  // namespace
}  // namespace tock

// A fresh program for the display tests: the PC at the command prompt (80 x 25 colour
// text), the frame started, the font loaded, a virtual clock standing still.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/display_memory.h"
#include "platform/headless/virtual_clock.h"

namespace tock::testing {

// The PC font, loaded once for the whole test binary; fails the test when it cannot be.
void loadTestFont();

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new program, for a table of cases that each end it.
  void restart() {
    TearDown();
    SetUp();
  }

  static platform::Picture picture();
  // Row `row` (1-25) as PC codes, screen text of the graphics modes included; the
  // whole width, trailing blanks kept.
  static std::string rowText(int row);
  // The picture as it stood before the display was given back at the end.
  static platform::Picture lastPicture();

  platform::VirtualClock clock{0};
};

}  // namespace tock::testing

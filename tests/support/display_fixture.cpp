/*
 * Puts the process-wide state (key buffer, clock source, display, graphics state) back to a known
 * start before each test and reads the display back as pictures or text. SetUp installs the
 * fixture's own clock before startUp(), and TearDown takes it out again.
 */
#include "support/display_fixture.h"

#include "core/frame.h"
#include "display/graphics_state.h"
#include "platform/clock_source.h"
#include "platform/font.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"

namespace tock::testing {

void loadTestFont() {
  if (platform::fontLoaded()) return;
  std::string error;
  ASSERT_TRUE(platform::loadFont(platform::defaultFontPath(), error)) << error;
}

void DisplayTest::SetUp() {
  loadTestFont();
  platform::resetProgramSleep();
  platform::resetKeyBuffer();
  platform::setClockSource(&clock);
  platform::display().reset();
  reportErrorsOnStandardError(false);
  resetGraphicsState();
  startUp();
}

// The clock source points at a member of this fixture, so it must be cleared before the fixture is
// destroyed.
void DisplayTest::TearDown() {
  platform::resetKeyBuffer();
  platform::setClockSource(nullptr);
  reportErrorsOnStandardError(true);
}

platform::Picture DisplayTest::picture() {
  platform::Picture p;
  platform::display().snapshot(p);
  return p;
}

platform::Picture DisplayTest::lastPicture() {
  platform::Picture p;
  platform::display().lastPicture(p);
  return p;
}

// Rows count from 1 here but from 0 in textAt: row 1 reads textAt(0, column).
std::string DisplayTest::rowText(int row) {
  const platform::Picture p = picture();
  std::string text;
  for (int column = 0; column < p.columns(); ++column) text += static_cast<char>(p.textAt(row - 1, column));
  return text;
}

}  // namespace tock::testing

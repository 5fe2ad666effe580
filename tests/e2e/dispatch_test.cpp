// Entries that never return go through one dispatch loop: re-entering the dialog and
// the scene ten thousand times leaves the stack and the text area as they were.
#include <gtest/gtest.h>

#include "clock/clock.h"
#include "clock/clock_machine.h"
#include "core/text.h"

namespace tock {
namespace {

using testing::ClockMachine;

TEST(Dispatch, TenThousandReentriesKeepTheStackFlat) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  ASSERT_TRUE(m.untilScene());
  m.wait(1.5);  // past the first tick's key poll
  const DispatchMeasures first = dispatchMeasures();
  const std::size_t used = textAreaUsed();
  EXPECT_EQ(first.depth, 1);
  EXPECT_EQ(first.drawSceneEntries, 1u);
  for (int i = 0; i < 10000; ++i) {
    m.type(i % 2 ? "a" : "R");
    m.wait(1);  // the tick takes it; the dialog waits for the entry
    m.type("\\r");
    ASSERT_TRUE(m.untilScene()) << i;
  }
  m.wait(1.5);
  const DispatchMeasures last = dispatchMeasures();
  EXPECT_EQ(last.drawSceneEntries, 10001u);
  EXPECT_EQ(last.depth, 1);
  EXPECT_EQ(last.deepest, 1);
  EXPECT_EQ(last.drawSceneFrame, first.drawSceneFrame);
  EXPECT_EQ(textAreaUsed(), used);
  EXPECT_EQ(m.end(), 0);
  EXPECT_EQ(dispatchMeasures().depth, 0) << "every entry has been left by the end";
}

}  // namespace
}  // namespace tock

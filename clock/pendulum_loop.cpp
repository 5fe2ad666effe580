// The pendulum swings between its two positions, one tick on each side.
#include "clock/clock.h"
#include "display/graphics.h"

namespace tock {

// The rod first, then the bob, whose outline holds the rod's lower end.
void drawPendulum(PendulumSide side, bool erase) {
  const ClockState& c = clockState();
  const bool left = side == PendulumSide::left;
  drawLine(c.caseOriginX, c.pivotY, left ? c.rodLeftX : c.rodRightX, c.rodEndY, erase ? 0 : 1);
  drawCircle(left ? c.bobLeftX : c.bobRightX, c.bobY, 2, erase ? 0 : 2);
}

// Each position is erased before the other is drawn.
Entry pendulumLoop() {
  EntryFrame frame;
  while (true) {
    drawPendulum(PendulumSide::left, false);
    if (auto next = tick()) return *next;
    drawPendulum(PendulumSide::left, true);
    drawPendulum(PendulumSide::right, false);
    if (auto next = tick()) return *next;
    drawPendulum(PendulumSide::right, true);
  }
}

}  // namespace tock

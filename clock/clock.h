// The clock program's chief header: its state and its entries.
//
// An entry that "continues at" another one returns the entry to go on with, and
// clockProgram runs them one after another: the stack stays as flat after the ten
// thousandth A or S as after the first.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "clock/clock_state.h"

namespace tock {

enum class Entry { alarmSetup, drawScene, pendulumLoop, alarmSequence, shellSequence, exitSequence };

// The opening up to the sound question; goes on into the alarm dialog.
Entry programStart();
// The geometry's starting values, in their order (the opening's first step).
void setStartingValues();
// The alarm dialog, the alarm command and the instruction screen; then drawScene.
Entry alarmSetup();
// The whole scene from an empty screen, the hands last; then pendulumLoop.
Entry drawScene();
// Swings the pendulum and ticks until a tick leaves the loop.
Entry pendulumLoop();
enum class PendulumSide { left, right };
// The rod from the pivot and the bob of one position; in colour 0 to erase it.
void drawPendulum(PendulumSide side, bool erase);
// One second of the time of day; nullopt carries on the loop.
std::optional<Entry> tick();
// What a polled key asks for; nullopt for every key that is no command.
std::optional<Entry> keyCommand(std::string_view keyText);
Entry alarmSequence();
Entry shellSequence();
[[noreturn]] void exitSequence();

void drawHands();
void minuteChime();
void updateSecondHand();
// "BY C.S.ROBY" in the stroke font, right of the plinth.
void drawByline();

// Entries live at once (1 while the program runs, 0 before and after), the deepest
// this run has seen, and where drawScene's frame lay on its last entry: tests read
// these from another thread to see that re-entries do not grow the stack.
struct DispatchMeasures {
  int depth = 0;
  int deepest = 0;
  std::uintptr_t drawSceneFrame = 0;
  std::uint64_t drawSceneEntries = 0;
};
DispatchMeasures dispatchMeasures();

// Held by each entry for as long as it runs.
class EntryFrame {
 public:
  EntryFrame();
  ~EntryFrame();
  EntryFrame(const EntryFrame&) = delete;
  EntryFrame& operator=(const EntryFrame&) = delete;
};
void noteDrawSceneFrame(const void* local);

}  // namespace tock

/*
 * Runs the clock program as an endless loop in which each entry returns before its successor is
 * called. Atomic counters record the nesting of entries and the scene's stack position for a
 * reader on another thread.
 */
#include "clock/clock_program.h"

#include <atomic>

#include "clock/clock.h"

namespace tock {
namespace {

// Written on the program thread, read by tests on theirs.
std::atomic<int> depth{0};
std::atomic<int> deepest{0};
std::atomic<std::uintptr_t> sceneFrame{0};
std::atomic<std::uint64_t> sceneEntries{0};

Entry run(Entry entry) {
  switch (entry) {
    case Entry::alarmSetup:
      return alarmSetup();
    case Entry::drawScene:
      return drawScene();
    case Entry::pendulumLoop:
      return pendulumLoop();
    case Entry::alarmSequence:
      return alarmSequence();
    case Entry::shellSequence:
      return shellSequence();
    case Entry::exitSequence:
      exitSequence();
  }
  return Entry::exitSequence;
}

}  // namespace

EntryFrame::EntryFrame() {
  int now = ++depth;
  int seen = deepest.load();
  // A failed exchange reloads seen, so the loop ends once this depth is stored or a value at least
  // as high is there.
  while (now > seen && !deepest.compare_exchange_weak(seen, now)) {
  }
}

EntryFrame::~EntryFrame() { --depth; }

void noteDrawSceneFrame(const void* local) {
  sceneFrame = reinterpret_cast<std::uintptr_t>(local);
  ++sceneEntries;
}

DispatchMeasures dispatchMeasures() {
  return {depth.load(), deepest.load(), sceneFrame.load(), sceneEntries.load()};
}

void clockProgram() {
  resetClockState();
  // Cleared before the first entry runs: an EntryFrame alive across this reset would later take
  // depth below 0.
  depth = 0;
  deepest = 0;
  sceneFrame = 0;
  sceneEntries = 0;
  Entry next = programStart();
  while (true) next = run(next);
}

}  // namespace tock

// One second of the time of day: the alarm check, the minute update, the wait for the
// next second, then the digital time, the second hand, the click and one key.
#include "clock/clock.h"
#include "clock/clock_values.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/character_writer.h"
#include "display/graphics.h"
#include "display/text_screen.h"
#include "system/key_poll.h"
#include "system/time_of_day.h"
#include "system/tones.h"

namespace tock {
namespace {

// The time of day is the only pacing. Sleeps to each second boundary rather than
// polling, and reads the time again after every wake.
void waitForNextSecond(const ClockState& c) {
  while (textsEqual(timeText(), c.tickTime)) sleepUntilNextSecond();
}

}  // namespace

std::optional<Entry> tick() {
  ClockState& c = clockState();
  c.tickTime = timeText();
  c.secondsText = rightText(timeText(), 2);  // a second, separate reading
  // Against the captured minute, before that minute's update.
  if (numberTest(c.alarmEntryLength, 0) == Comparison::greater &&
      textsEqual(c.alarmTime, leftText(c.tickTime, 5)))
    return Entry::alarmSequence;
  plotPoint(c.faceX, c.faceY, PlotColour{PlotColour::Kind::foreground});  // the hub dot
  if (textsEqual(c.secondsText, "00")) minuteChime();
  waitForNextSecond(c);
  locateCursor(22, 17);
  printText(timeText());
  printNewline();
  updateSecondHand();
  playTone(5000, Number{c.soundOn} * Number{0.1});  // the click; 0.1 is a double literal
  c.keyText = pollKey();
  return keyCommand(c.keyText);
}

}  // namespace tock

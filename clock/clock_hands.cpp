// The three hands, straight lines from the face centre, and the minute chime.
#include "clock/clock.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/graphics.h"
#include "system/time_of_day.h"
#include "system/tones.h"

namespace tock {
namespace {

void drawHand(const ClockState& c, float handX, float handY, int colour) {
  drawLine(c.faceX, c.faceY, Number{c.faceX} + handX, Number{c.faceY} + handY, colour);
}

}  // namespace

void drawHands() {
  ClockState& c = clockState();
  // Two readings of the clock: at the end of a minute they may differ.
  c.hoursText = midText(timeText(), 1, 2);
  c.minutesText = midText(timeText(), 4, 2);
  drawHand(c, c.hourHandX, c.hourHandY, 0);
  drawHand(c, c.minuteHandX, c.minuteHandY, 0);
  c.minuteAngle = storeNumber(6 * textToNumber(c.minutesText) - 90);
  c.minuteHandY = storeNumber(13 * sine(Number{c.degToRad} * c.minuteAngle));
  c.minuteHandX = storeNumber(13 * cosine(Number{c.degToRad} * c.minuteAngle));
  drawHand(c, c.minuteHandX, c.minuteHandY, 3);
  // The whole hour only: at 10:59 the hand points at ten.
  c.hourAngle = storeNumber(30 * textToNumber(c.hoursText) - 90);
  c.hourHandY = storeNumber(8 * sine(Number{c.degToRad} * c.hourAngle));
  c.hourHandX = storeNumber(8 * cosine(Number{c.degToRad} * c.hourAngle));
  drawHand(c, c.hourHandX, c.hourHandY, 2);
  playTone(1000, 0);  // stop request: cuts the chime (or a growth tone) short
}

void minuteChime() {
  playTone(1000, Number{clockState().soundOn} * 5);
  drawHands();
}

// The hand points one second past secondsText: the second that has just begun.
void updateSecondHand() {
  ClockState& c = clockState();
  drawHand(c, c.secondHandX, c.secondHandY, 0);
  c.secondAngle = storeNumber(6 * textToNumber(c.secondsText) - 84);
  c.secondHandY = storeNumber(15 * sine(Number{c.degToRad} * c.secondAngle));
  c.secondHandX = storeNumber(15 * cosine(Number{c.degToRad} * c.secondAngle));
  drawHand(c, c.secondHandX, c.secondHandY, 1);
  // Erasing the old second hand wipes pixels the others share.
  drawHand(c, c.minuteHandX, c.minuteHandY, 3);
  drawHand(c, c.hourHandX, c.hourHandY, 2);
}

}  // namespace tock

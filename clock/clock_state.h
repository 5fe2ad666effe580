// The clock program's variables. Numbers are singles: every assignment goes through
// storeNumber, every expression is worked out in Number. Texts live in the text area.
// All are 0 or empty before the program's first step.
#pragma once

#include "core/text.h"

namespace tock {

struct ClockState {
  // The geometry, set once at start.
  float caseOriginX = 0, caseOriginY = 0;  // where the growing outline starts; pivot x
  float faceX = 0, faceY = 0;              // face centre, pivot of the hands
  float rodLeftX = 0, bobLeftX = 0, rodRightX = 0, bobRightX = 0;
  float pivotY = 0, rodEndY = 0, bobY = 0;
  float degToRad = 0;
  float growthStep = 0;

  // The settings of the dialog.
  float soundOn = 0;
  Text soundAnswer;
  Text alarmTime;
  float alarmEntryLength = 0;  // > 0: the tick checks the alarm
  float alarmHour = 0, alarmMinute = 0;
  Text alarmCommand;           // empty: an interactive command interpreter
  float alarmReentry = 0;
  float instructionDeadline = 0;

  // The scene.
  Text caseOutline;
  float growth = 0;
  Text growthText;
  Text growthPath;

  // The hands: angles in degrees, offsets of the tips from the face centre.
  Text hoursText, minutesText;
  float secondAngle = 0, minuteAngle = 0, hourAngle = 0;
  float secondHandX = 0, secondHandY = 0;
  float minuteHandX = 0, minuteHandY = 0;
  float hourHandX = 0, hourHandY = 0;

  // The tick.
  Text tickTime;
  Text secondsText;
  Text keyText;
};

ClockState& clockState();
// Every number 0, every text empty: the start of a run (tests run several in one process).
void resetClockState();

}  // namespace tock

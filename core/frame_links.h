// What the frame needs of the other services: the display's give-back and report
// writer, the tones' end, the commands' end.
#pragma once

#include <string_view>

namespace tock {

void takeOverDisplay();
void giveBackDisplay();
// Writes the error report at the text position: a line break, then the characters one
// after another in attribute 7 (colour 3 on a graphics screen), with no fit rule.
void writeErrorReport(std::string_view line);

void resetTones();
void finishTones();   // waits while queued tones play
void silenceTones();  // stops them at once

void endCommands();   // ends a command still running

}  // namespace tock

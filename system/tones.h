// Tone output on the speaker: requests go into the tone queue and play in the background.
#pragma once

#include "core/numbers.h"

namespace tock {

// A tone of `frequency` Hz for `duration` clock ticks; duration 0 is a stop request.
void playTone(int frequency, Number duration);
// The warning tone.
void beep();

// For the frame: program start (queue empty, output stopped, the player installed), the
// end (wait while queued tones play), and an end by signal (silent at once).
void resetTones();
void finishTones();
void silenceTones();

}  // namespace tock

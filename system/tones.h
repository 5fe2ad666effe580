// Tone output on the speaker: requests go into the tone queue and play in the background.
#pragma once

#include "core/numbers.h"

namespace tock {

// A tone of `frequency` Hz for `duration` clock ticks; duration 0 is a stop request.
void playTone(int frequency, Number duration);
// The warning tone.
void beep();

}  // namespace tock

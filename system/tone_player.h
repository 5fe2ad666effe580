// The tone output and its player. The output is `stopped` or `playing`; while playing,
// the player runs once per sub-tick as the platform timer's sub-tick handler (on the
// audio callback, the timer thread or the virtual clock's runner) and takes the tones
// from the queue one after another without a gap.
#pragma once

namespace tock {

bool outputPlaying();
// Program side, after appending a tone: starts the output when it is stopped.
void toneAppended();
// Program side: starts the output when it is stopped.
void startOutput();
// The stop request: the speaker off, the rest of the tone being played dropped, the
// output stopped; the queue stays. Nothing at all when already stopped.
void stopOutput();
// The sub-tick handler.
void playToneStep();
// While set, the player wakes the program each time it takes a tone or stops.
void setProgramWaitsForPlayer(bool waits);

}  // namespace tock

// Sound for a front end, chosen once at start: who drives the tone player's sub-ticks,
// the speaker's colour, and what is written beside it.
#pragma once

#include <string>

namespace tock::platform {

enum class SoundDriverKind {
  // The audio device plays the speaker and counts the sub-ticks; without one a plain
  // timer thread counts them in real time and the clock is silent (the window and the
  // terminal front ends).
  audioDevice,
  // The virtual clock (headless, probe) counts them; it is the timer driver itself.
  virtualClock,
};

struct SoundOptions {
  bool model = true;     // --speaker model (true) or raw
  std::string audioOut;  // --audio-out FILE.wav: also (or, virtual, only) to this file
  std::string toneLog;   // --tone-log FILE: virtual clock only
};

// Before the program starts; with virtualClock after the virtual clock is the timer
// driver. False, with one line naming the problem, when a file cannot be written or a
// tone log is asked for without the virtual clock.
bool startSound(const SoundOptions& options, SoundDriverKind kind, std::string& problem);
// After the program has ended: nothing left running, the WAV file complete, the tone
// log closed. Does nothing when sound was not started.
void stopSound();

}  // namespace tock::platform

// The headless front end: a virtual clock, a script of keys, dumps and PNG shots.
#pragma once

#include <optional>
#include <string>

#include "platform/program_thread.h"
#include "platform/sound.h"

namespace tock::platform {

struct HeadlessOptions {
  std::string scriptPath;
  std::optional<int> startSecondOfDay;  // --clock; the local time at start otherwise
  SoundOptions sound;                   // --tone-log, --audio-out, --speaker
};

// Runs the program under the script. Exit status: the program's own, 2 for a script
// that cannot be read or has a bad line, 3 for an `until` that timed out.
int runHeadless(const HeadlessOptions& options, ProgramMain programMain);

}  // namespace tock::platform

// SIGTERM, SIGHUP and SIGINT end the program in order, wherever it stands: they are
// taken by a thread of their own and become an end request.
#pragma once

namespace tock::platform {

// Before any other thread starts: blocks the end signals, so only the watcher sees them.
void blockEndSignals();
// Starts the watcher. `alsoWake` (if any) is called after each end request, so that a
// front end sleeping in its own loop hears of it.
void watchEndSignals(void (*alsoWake)() = nullptr);
void stopWatchingEndSignals();
// The last end signal taken, 0 for none.
int endSignal();

}  // namespace tock::platform

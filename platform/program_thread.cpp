/*
 * Runs a given main function on a thread of its own, storing its status before raising the
 * finished flag; the destructor joins, since destroying a joinable std::thread terminates the
 * process.
 */
#include "platform/program_thread.h"

#include "platform/program_sleep.h"

namespace tock::platform {

ProgramThread::~ProgramThread() {
  if (thread_.joinable()) join();
}

void ProgramThread::start(ProgramMain main, void (*finished)()) {
  finished_ = false;
  setProgramRunning(true);
  thread_ = std::thread([this, main, finished] {
    status_ = main();
    finished_ = true;
    setProgramRunning(false);
    if (finished) finished();
  });
}

int ProgramThread::join() {
  if (thread_.joinable()) thread_.join();
  return status_.load();
}

}  // namespace tock::platform

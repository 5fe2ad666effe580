// The program thread: the system runs on it from the frame's start to its end, while
// the front end keeps the main thread.
#pragma once

#include <atomic>
#include <thread>

namespace tock::platform {

using ProgramMain = int (*)();

class ProgramThread {
 public:
  ~ProgramThread();
  // `finished` (if any) is called on the program thread right after the end, so that a
  // front end sleeping in its own loop hears of it.
  void start(ProgramMain main, void (*finished)() = nullptr);
  bool finished() const { return finished_.load(); }
  // Waits for the end; gives the program's exit status.
  int join();

 private:
  std::thread thread_;
  std::atomic<bool> finished_{false};
  std::atomic<int> status_{0};
};

}  // namespace tock::platform

// The command interpreter as a process on a pseudo-terminal of its own, in its own
// session and process group.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tock {

class CommandProcess {
 public:
  CommandProcess() = default;
  // One still running is ended as endCommands ends it.
  ~CommandProcess();
  CommandProcess(const CommandProcess&) = delete;
  CommandProcess& operator=(const CommandProcess&) = delete;

  // Runs argv[0] with `argv` and `environment` on a new terminal of rows x columns.
  // 0, or the error number when the terminal or the process could not be made; an
  // interpreter that could not be run shows in execError once the process has ended.
  int start(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int rows,
            int columns);

  int terminal() const { return terminal_; }    // the master side, non-blocking
  int processFd() const { return processFd_; }  // readable once the process has ended

  // Reaps the process once it has ended; true from then on.
  bool ended();
  // The errno that running the interpreter failed with; 0 when it ran.
  int execError() const { return execError_; }

  // Bytes to the command as typed; what the terminal cannot take now is dropped, as keys
  // were on the PC when its keyboard buffer was full.
  void send(std::string_view bytes);
  // The terminal's interrupt character; a signal to the foreground job where the
  // terminal takes no more input.
  void interrupt();

 private:
  friend void endCommands();
  void endLocked();
  void reapedLocked(int status);

  pid_t pid_ = -1;
  int terminal_ = -1, processFd_ = -1, errorPipe_ = -1;
  int execError_ = 0;
  bool reaped_ = false;
};

// At the end of the program or when it is told to end: a running command's process
// group (and its terminal's foreground job) gets SIGHUP, then after a short grace every
// process of its session gets SIGKILL; the interpreter is reaped. Any thread; not from
// a signal handler. While an interpreter process runs, platform::commandRunning() is
// true: its time passes in real seconds, not the clock source's.
void endCommands();

}  // namespace tock

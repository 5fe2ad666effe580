/*
 * Starts an interpreter on a pseudo-terminal, passes input to it and sees to its end. start forks
 * and keeps the terminal's master side, a process descriptor to wait on, and a pipe that brings
 * back the errno of a failed execve. The end is noticed by ended, which does not block, or forced
 * by endLocked, which hangs up, waits and then kills; both record it through reapedLocked.
 * runningMutex covers the reaping and `running`, through which endCommands reaches the process
 * from another thread.
 */
#include "system/command_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/program_sleep.h"
#include "system/interpreter.h"

namespace tock {
namespace {

constexpr std::chrono::milliseconds kHangupGrace{250};
constexpr std::chrono::milliseconds kKillWait{2000};

std::mutex runningMutex;
// Not owned: the process started last, until its destructor clears it.
CommandProcess* running = nullptr;

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// After fork, in the child: only async-signal-safe calls.
[[noreturn]] void runInterpreter(int terminal, int errorPipe, char* const* argv, char* const* environment) {
  // Ignored signals and the blocked mask survive execve, so both are reset or the command would
  // inherit the program's.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; ++s) sigaction(s, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Only a session leader can take a controlling terminal, so this precedes TIOCSCTTY. It also
  // makes the pid the session and group number, which endLocked relies on.
  setsid();
  ioctl(terminal, TIOCSCTTY, 0);
  dup2(terminal, 0);
  dup2(terminal, 1);
  dup2(terminal, 2);
  if (terminal > 2) close(terminal);
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);  // nothing of the program's leaks into the command
  execve(argv[0], argv, environment);
  // Reached only when execve failed; a successful one closes the pipe, and the parent then reads
  // end of file instead of an errno.
  int error = errno;
  ssize_t ignored = write(errorPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// Waits on the process descriptor directly: the program is ending, and its own sleep
// no longer sleeps then.
bool waitForExit(int processFd, std::chrono::milliseconds limit) {
  // A fixed deadline keeps interrupted polls from stretching the wait. The time left is held at 0
  // or more, as a negative timeout would wait without end.
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{processFd, POLLIN, 0};
    int ready = poll(&fd, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready > 0) return true;
    if (ready == 0 || (ready < 0 && errno != EINTR)) return false;
  }
}

// A negative pid means a group. Without the test, a foreground of -1 would signal process 1, and 0
// the program's own group.
void signalGroups(pid_t group, pid_t foreground, int signal) {
  kill(-group, signal);
  if (foreground > 0 && foreground != group) kill(-foreground, signal);
}

// The state letter follows the last ')': in "12 (a) b) Z" it is Z. Zombies must not count, or the
// unreaped interpreter would keep killWholeSession busy until its deadline.
bool isZombie(long pid) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  FILE* stat = std::fopen(path, "r");
  if (!stat) return true;  // gone already
  char line[512];
  std::size_t length = std::fread(line, 1, sizeof line - 1, stat);
  std::fclose(stat);
  line[length] = '\0';
  const char* close = std::strrchr(line, ')');  // the name may hold anything but ends there
  return close && close[1] == ' ' && close[2] == 'Z';
}

// Kills whatever of the session still runs, jobs in groups of their own included; how
// many processes that was.
int killSession(pid_t session) {
  int killed = 0;
  DIR* processes = opendir("/proc");
  if (!processes) return 0;
  while (dirent* entry = readdir(processes)) {
    char* end;
    long pid = std::strtol(entry->d_name, &end, 10);
    // Entries such as "self" are not numbers and leave `end` short of the terminator.
    if (*end != '\0' || pid <= 0 || pid == getpid()) continue;
    if (getsid(static_cast<pid_t>(pid)) != session || isZombie(pid)) continue;
    kill(static_cast<pid_t>(pid), SIGKILL);
    ++killed;
  }
  closedir(processes);
  return killed;
}

// Until nothing of the session runs any more, within `limit`.
void killWholeSession(pid_t session, std::chrono::milliseconds limit) {
  // Scanned again every 5 ms, since a process may fork between the listing and its kill.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (killSession(session) > 0 && std::chrono::steady_clock::now() < deadline) poll(nullptr, 0, 5);
}

// The pointers borrow from `strings`, which must outlive them; the null at the end is what execve
// stops at.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

int CommandProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                          int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int master, slave;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return resourceErrorNumber(errno);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // Non-blocking, so that send gives up on a full terminal instead of hanging.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  termios modes;
  if (tcgetattr(slave, &modes) == 0) {
    modes.c_iflag |= IUTF8;  // the line editor's erase takes whole UTF-8 characters
    tcsetattr(slave, TCSANOW, &modes);
  }
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) {
    int error = errno;
    close(master);
    close(slave);
    return resourceErrorNumber(error);
  }
  // Built before the fork, because allocating memory is not async-signal-safe in the child.
  std::vector<char*> args = pointersTo(argv), env = pointersTo(environment);
  pid_t pid = fork();
  if (pid == 0) runInterpreter(slave, pipe[1], args.data(), env.data());
  // Kept before the closes below can overwrite errno.
  int forkError = errno;
  // With these copies closed, only the child's side holds the terminal and the pipe open, so their
  // ends can be seen here.
  close(slave);
  close(pipe[1]);
  if (pid < 0) {
    close(master);
    close(pipe[0]);
    return resourceErrorNumber(forkError);
  }
  int processFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (processFd < 0) {
    int error = errno;
    // Without a descriptor to wait on the child cannot be managed, so it is killed and reaped at
    // once.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    close(pipe[0]);
    return resourceErrorNumber(error);
  }
  fcntl(processFd, F_SETFD, FD_CLOEXEC);
  // The members are set only after every step has succeeded; a failed start leaves pid_ at -1,
  // which ended reports as true.
  std::lock_guard lock(runningMutex);
  pid_ = pid;
  terminal_ = master;
  processFd_ = processFd;
  errorPipe_ = pipe[0];
  running = this;
  platform::setCommandRunning(true);
  return 0;
}

CommandProcess::~CommandProcess() {
  {
    std::lock_guard lock(runningMutex);
    // Before the descriptors close, as endLocked still needs the terminal and the process
    // descriptor.
    endLocked();
    if (running == this) running = nullptr;
  }
  closeFd(terminal_);
  closeFd(processFd_);
  closeFd(errorPipe_);
}

// Called with runningMutex held. When the interpreter ran, the pipe gives no errno and execError_
// stays 0.
void CommandProcess::reapedLocked(int status) {
  (void)status;  // the interpreter's exit code is not examined
  reaped_ = true;
  platform::setCommandRunning(false);
  int error;
  if (errorPipe_ >= 0 && read(errorPipe_, &error, sizeof error) == static_cast<ssize_t>(sizeof error))
    execError_ = error;
}

bool CommandProcess::ended() {
  std::lock_guard lock(runningMutex);
  if (reaped_ || pid_ < 0) return true;
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reapedLocked(status);
      return true;
    }
    if (done == 0) return false;
    if (errno == EINTR) continue;
    reapedLocked(0);  // reaped elsewhere (SIGCHLD ignored): gone all the same
    return true;
  }
}

void CommandProcess::endLocked() {
  if (reaped_ || pid_ < 0) return;
  // Asked before the hangup, which may change the job in front.
  pid_t foreground = terminal_ >= 0 ? tcgetpgrp(terminal_) : -1;
  signalGroups(pid_, foreground, SIGHUP);
  signalGroups(pid_, foreground, SIGCONT);  // a stopped job hears the hangup too
  waitForExit(processFd_, kHangupGrace);
  // The interpreter is not reaped yet, so its session and group numbers are still its own.
  signalGroups(pid_, foreground, SIGKILL);
  killWholeSession(pid_, kKillWait);
  waitForExit(processFd_, kKillWait);
  int status = 0;
  // WNOHANG, so a process that outlasted both waits cannot block the program's end.
  while (waitpid(pid_, &status, WNOHANG) < 0 && errno == EINTR) {
  }
  reapedLocked(status);
}

void CommandProcess::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // A short write goes on with the rest; a full terminal gives EAGAIN and ends the loop.
    ssize_t n = write(terminal_, bytes.data(), bytes.size());
    if (n > 0)
      bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return;
  }
}

void CommandProcess::interrupt() {
  termios modes;
  // Ctrl-C, kept when the modes cannot be read or the terminal has its interrupt character
  // disabled.
  unsigned char interrupt = 3;
  if (tcgetattr(terminal_, &modes) == 0 && modes.c_cc[VINTR] != _POSIX_VDISABLE) interrupt = modes.c_cc[VINTR];
  if (write(terminal_, &interrupt, 1) == 1) return;
  pid_t foreground = tcgetpgrp(terminal_);
  kill(-(foreground > 0 ? foreground : pid_), SIGINT);
}

void endCommands() {
  std::lock_guard lock(runningMutex);
  // One that has already been reaped may still be set here; endLocked then returns at once.
  if (running) running->endLocked();
}

}  // namespace tock

/*
 * Takes the terminal over through ncurses, after which the bytes of the run go straight to the
 * descriptor. open() saves the modes and signal handlers it finds, then prepares in one global
 * object the bytes and modes that restore the terminal, before it installs its own handlers.
 * close(), the exit hook and the crash handler all compete for the held flag there, so one of them
 * gives the terminal back. Job signals just set flags and wake the loop, which collects them
 * through the take calls and does the real work on its own thread.
 */
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/picture_image.h"
#include "platform/program_sleep.h"
#include "platform/terminal/terminal_front_end.h"

#include <curses.h>  // last: its macros

namespace tock::platform {
namespace {

constexpr int kTerminalFd = STDOUT_FILENO;  // ncurses sets the modes through its output

constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every signal whose handling the session (or ncurses' start) may change.
constexpr std::array kTouchedSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL,  SIGABRT, SIGWINCH,
                                        SIGTSTP, SIGCONT, SIGINT, SIGTERM, SIGQUIT};

// What the signal handlers need, ready before they are installed: plain data only.
struct GiveBack {
  std::atomic<bool> held{false};  // the terminal is ours
  termios shell{};                // the modes found at start
  termios program{};              // the modes of the run
  char leave[1024] = {};          // attributes, palette and cursor back; the normal screen
  std::size_t leaveLength = 0;
  int heldMessages = -1;          // what standard error took meanwhile
  int realStderr = -1;
  std::atomic<bool> resized{false}, suspendAsked{false}, continued{false};
  std::array<struct sigaction, NSIG> previous{};
};
GiveBack giveBack;
std::string paletteBytes;  // the redefined scheme's colours
std::string enterBytes;    // the alternate screen, cursor hidden, the palette

void writeAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

// Standard error back, then what it held. Async-signal-safe.
void releaseHeldMessages() {
  if (giveBack.realStderr < 0) return;
  dup2(giveBack.realStderr, STDERR_FILENO);
  close(giveBack.realStderr);
  giveBack.realStderr = -1;
  // The memory file shares its offset with the descriptor put in place of standard error, so the
  // offset stands behind the last byte written; pread leaves it alone.
  off_t end = lseek(giveBack.heldMessages, 0, SEEK_CUR);
  char buffer[4096];
  for (off_t at = 0; at < end;) {
    ssize_t n = pread(giveBack.heldMessages, buffer, sizeof buffer, at);
    if (n <= 0) break;
    writeAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    at += n;
  }
  close(giveBack.heldMessages);
  giveBack.heldMessages = -1;
}

// The terminal as it was, without ncurses. Async-signal-safe.
void giveBackInHaste() {
  if (!giveBack.held.exchange(false)) return;
  writeAll(kTerminalFd, giveBack.leave, giveBack.leaveLength);
  // After the bytes: TCSADRAIN waits until they have gone out before the modes change.
  tcsetattr(kTerminalFd, TCSADRAIN, &giveBack.shell);
  releaseHeldMessages();
}

void crashed(int signal, siginfo_t* info, void*) {
  giveBackInHaste();
  // The handler found at start (the default: the end of the process) takes it from here:
  // a fault happens again on return, a sent signal is sent again.
  sigaction(signal, &giveBack.previous[static_cast<std::size_t>(signal)], nullptr);
  // A code of zero or below marks a signal sent by a call such as kill or raise, which would not
  // come back by itself. Raised here it stays pending while this handler runs, then reaches the
  // earlier one.
  if (info->si_code <= 0) raise(signal);
}

void jobSignal(int signal) {
  if (signal == SIGWINCH) giveBack.resized = true;
  if (signal == SIGTSTP) giveBack.suspendAsked = true;
  if (signal == SIGCONT) giveBack.continued = true;
  // Called after the flag is set, so the loop finds it on the pass this causes.
  wakeTerminal();
}

void atExit() { giveBackInHaste(); }

void install(int signal, void (*handler)(int), void (*action)(int, siginfo_t*, void*)) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  // Interrupted reads and writes start again by themselves; poll does not and fails with EINTR,
  // which the terminal loop allows for.
  sa.sa_flags = SA_RESTART;
  if (action) {
    sa.sa_sigaction = action;
    sa.sa_flags |= SA_SIGINFO;
  } else {
    sa.sa_handler = handler;
  }
  sigaction(signal, &sa, nullptr);
}

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
  // capability; both become empty.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// A memory file, so that a writer never blocks on it however much it writes.
void holdStandardError() {
  if (!isatty(STDERR_FILENO)) return;
  int held = memfd_create("tockmere-messages", MFD_CLOEXEC);
  if (held < 0) return;  // then messages go to the screen as they come
  // Kept before dup2 replaces descriptor 2, as the way back to the real one.
  giveBack.realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  giveBack.heldMessages = held;
  dup2(held, STDERR_FILENO);
}

// A parameterised capability; empty where the terminal has none.
std::string formatted(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), a, b);
  return s ? std::string(s) : std::string();
}

}  // namespace

bool TerminalSession::open(std::string& why) {
  if (open_) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "standard input and output are not a terminal";
    return false;
  }
  // Modes and handlers are read before newterm, which can change both.
  if (tcgetattr(kTerminalFd, &giveBack.shell) != 0) {
    why = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  for (int signal : kTouchedSignals)
    sigaction(signal, nullptr, &giveBack.previous[static_cast<std::size_t>(signal)]);

  // Must come before newterm loads the terminal's entry, or tigetflag would not find RGB, an
  // extended name.
  use_extended_names(TRUE);
  // Returns null for an unknown terminal, where initscr would end the process.
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    why = std::string("the terminal type \"") + (term ? term : "") + "\" is not known";
    return false;
  }
  screen_ = screen;
  const std::string cup = capability("cup");
  if (cup.empty()) {
    why = "the terminal cannot place its cursor";
    endwin();
    delscreen(screen);
    screen_ = nullptr;
    tcsetattr(kTerminalFd, TCSADRAIN, &giveBack.shell);
    return false;
  }
  // After the last failing exit, so the caller's error line goes straight to the real standard
  // error.
  holdStandardError();
  // Raw mode hands over Ctrl+C and Ctrl+Z as bytes instead of turning them into signals.
  raw();
  noecho();
  nonl();
  curs_set(0);  // also sends what ncurses keeps for the start: the alternate screen
  // Read back so that takeAgain() can set the same modes without ncurses.
  tcgetattr(kTerminalFd, &giveBack.program);

  const char* colorterm = std::getenv("COLORTERM");
  // The palette counts as changeable just when oc can also put it back. A missing flag gives 0 and
  // a name that is no flag gives -1, hence the tests for above zero.
  ColourFacts facts{colorterm ? colorterm : "", tigetflag("RGB") > 0,
                    tigetflag("ccc") > 0 && !capability("initc").empty() && !capability("oc").empty(),
                    capability("setaf").empty() ? 0 : tigetnum("colors")};
  scheme_ = chooseColourScheme(facts);
  redefinedBase_ = firstRedefinedEntry(facts.colours);

  std::string leave = capability("sgr0");
  paletteBytes.clear();
  if (scheme_ == ColourScheme::redefined) {
    const std::string initc = capability("initc");
    for (int i = 0; i < 16; ++i) {
      Rgb c = pcColour(i);
      const char* set = tiparm(initc.c_str(), redefinedBase_ + i, thousandthsOf(c.r), thousandthsOf(c.g),
                               thousandthsOf(c.b));
      if (set) paletteBytes += set;
    }
    leave += capability("oc");
  }
  enterBytes = capability("smcup") + capability("civis") + paletteBytes;
  leave += capability("cnorm") + capability("rmcup");
  giveBack.leaveLength = std::min(leave.size(), sizeof giveBack.leave);
  std::memcpy(giveBack.leave, leave.data(), giveBack.leaveLength);

  readSize();
  open_ = true;
  gone_ = false;
  giveBack.resized = giveBack.suspendAsked = giveBack.continued = false;
  // Raised after the bytes and modes are ready and before the handlers go in, so a crash from here
  // on finds what it needs.
  giveBack.held = true;
  static bool atExitSet = false;
  if (!atExitSet) atExitSet = std::atexit(atExit) == 0;
  for (int signal : kCrashSignals) install(signal, nullptr, crashed);
  install(SIGWINCH, jobSignal, nullptr);
  install(SIGTSTP, jobSignal, nullptr);
  install(SIGCONT, jobSignal, nullptr);
  write(paletteBytes);  // ncurses has sent the alternate screen already
  return true;
}

void TerminalSession::close() {
  if (!open_) return;
  open_ = false;
  if (giveBack.held.exchange(false)) {
    // Attributes and palette back; ncurses does the rest (cursor, screen, modes).
    std::string leave = capability("sgr0");
    if (scheme_ == ColourScheme::redefined) leave += capability("oc");
    write(leave);
    endwin();
    tcsetattr(kTerminalFd, TCSADRAIN, &giveBack.shell);
  }
  // After the last use of capability(), which reads the terminal this frees.
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  for (int signal : kTouchedSignals) sigaction(signal, &giveBack.previous[static_cast<std::size_t>(signal)], nullptr);
  // Last, when the normal screen is back and can take the messages.
  releaseHeldMessages();
}

TerminalCodes TerminalSession::codes() const {
  TerminalCodes c;
  c.scheme = scheme_;
  c.redefinedBase = redefinedBase_;
  const std::string setaf = capability("setaf"), setab = capability("setab"), cup = capability("cup");
  c.foreground = [setaf](int n) { return formatted(setaf, n); };
  c.background = [setab](int n) { return formatted(setab, n); };
  c.moveTo = [cup](int row, int column) { return formatted(cup, row, column); };
  const std::string cuf = capability("cuf"), cuf1 = capability("cuf1");
  // Stays unset where the terminal has no cuf; a single column uses the plain cuf1 where there is
  // one.
  if (!cuf.empty()) c.moveRight = [cuf, cuf1](int n) { return n == 1 && !cuf1.empty() ? cuf1 : formatted(cuf, n); };
  c.sgr0 = capability("sgr0");
  c.blink = capability("blink");
  c.bold = capability("bold");
  c.reverse = capability("rev");
  c.showCursor = capability("cnorm");
  c.hideCursor = capability("civis");
  // A terminal that wraps at the margin at once scrolls when its last cell is written; with xenl
  // the wrap waits for the next character.
  c.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return c;
}

void TerminalSession::write(std::string_view bytes) {
  while (!bytes.empty() && !gone_) {
    ssize_t n = ::write(kTerminalFd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{kTerminalFd, POLLOUT, 0};
      poll(&out, 1, 1000);
    } else {
      gone_ = true;  // the terminal hung up
      requestEnd();
    }
  }
}

void TerminalSession::readSize() {
  winsize size{};
  if (ioctl(kTerminalFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = LINES > 0 ? LINES : 25;
    columns_ = COLS > 0 ? COLS : 80;
  }
}

bool TerminalSession::takeResize() {
  // Cleared before the size is read: a change that comes in between sets it again and is seen on
  // the next call.
  if (!giveBack.resized.exchange(false)) return false;
  const int rows = rows_, columns = columns_;
  readSize();
  if (rows == rows_ && columns == columns_) return false;
  resizeterm(rows_, columns_);
  return true;
}

bool TerminalSession::takeSuspend() { return giveBack.suspendAsked.exchange(false); }
bool TerminalSession::takeContinue() { return giveBack.continued.exchange(false); }

void TerminalSession::suspend() {
  if (!open_) return;
  write(std::string_view(giveBack.leave, giveBack.leaveLength));
  tcsetattr(kTerminalFd, TCSADRAIN, &giveBack.shell);
  // The terminal is the shell's now, so a crash or an exit must not give it back a second time.
  giveBack.held = false;
  // With jobSignal still installed the raise would set the flag again and stop nothing.
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  install(SIGTSTP, jobSignal, nullptr);
  // The SIGCONT that ended the stop has set this; left standing, it would make the loop take the
  // terminal a second time.
  giveBack.continued = false;
  takeAgain();
}

void TerminalSession::takeAgain() {
  if (!open_) return;
  tcsetattr(kTerminalFd, TCSADRAIN, &giveBack.program);
  write(enterBytes);
  giveBack.held = true;
  // Forces a look at the size, which may have changed while the process was stopped.
  giveBack.resized = true;
  takeResize();
}

}  // namespace tock::platform

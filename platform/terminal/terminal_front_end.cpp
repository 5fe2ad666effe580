/*
 * Puts the program on a thread of its own while the calling thread loops in poll, turning display
 * changes into terminal output and terminal input into key events. Display observer and signal
 * handlers wake that loop through one eventfd. runTerminal opens the session before it builds the
 * loop, which copies the session's codes and size, and joins the program before it takes the
 * observer away and closes the session. A program thread about to wipe the picture waits in
 * beforeWipe until present has shown it, the time runs out or the end is requested.
 */
#include "platform/terminal/terminal_front_end.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock_source.h"
#include "platform/display_memory.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/terminal/terminal_session.h"

namespace tock::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A lone Esc is the Esc key when nothing follows within this time.
constexpr auto kEscapeWait = 25ms;
// Frames come at most this often; the running clock changes once a second anyway.
constexpr auto kFrameInterval = 20ms;
// How long a clearing or a mode change waits for the picture it wipes to be shown.
constexpr auto kWipeWait = 100ms;

// Minus one until wakeDescriptor has run, which makes wakeTerminal do nothing. A signal handler
// reads this with a plain load and stays out of the guarded static below.
std::atomic<int> wakeFd{-1};

int wakeDescriptor() {
  static const int fd = [] {
    int created = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wakeFd = created;
    return created;
  }();
  return fd;
}

void drainWake(int fd) {
  // One read takes the whole count and sets it to zero; the next fails because the descriptor does
  // not block, which ends the loop.
  std::uint64_t count;
  while (read(fd, &count, sizeof count) > 0) {
  }
}

class Presenter final : public DisplayObserver {
 public:
  void displayChanged() override { wakeTerminal(); }

  // Program thread: the picture about to be wiped is shown first.
  void beforeWipe() override {
    const std::uint64_t target = display().version();
    if (display().presentedVersion() >= target) return;
    struct Waiting {
      std::atomic<int>& count;
      explicit Waiting(std::atomic<int>& c) : count(c) { ++count; }
      ~Waiting() { --count; }
    } waiting(waiters);
    // The waiter is counted before this wake-up: present() publishes the version and then looks at
    // the count, so it notifies a thread that was waiting by then.
    wakeTerminal();
    const auto deadline = clockSource().elapsed() + kWipeWait;
    while (display().presentedVersion() < target && !endRequested()) {
      const auto left = deadline - clockSource().elapsed();
      if (left <= 0ns) break;
      sleepProgram(Wake::afterTime(left));
    }
  }

  std::atomic<int> waiters{0};
};

// The program thread leaves the terminal's job signals to this one.
void startProgram(ProgramThread& program, ProgramMain programMain) {
  sigset_t jobs, old;
  sigemptyset(&jobs);
  sigaddset(&jobs, SIGWINCH);
  sigaddset(&jobs, SIGTSTP);
  sigaddset(&jobs, SIGCONT);
  // A new thread inherits the mask of its creator, so the signals are blocked before the start and
  // the old mask comes back after it.
  pthread_sigmask(SIG_BLOCK, &jobs, &old);
  program.start(programMain, wakeTerminal);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

int millisecondsUntil(Clock::time_point t) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  // The cast cuts off the fraction, so one is added: 12.7 ms left gives 13, and 0.4 ms gives 1
  // instead of a poll that returns at once over and over.
  return static_cast<int>(std::clamp<long long>(left + 1, 0, 1000));
}

class TerminalLoop {
 public:
  TerminalLoop(TerminalSession& session, Presenter& presenter, int wake)
      : session_(session),
        presenter_(presenter),
        wake_(wake),
        screen_(session.codes(), session.rows(), session.columns()),
        picture_(std::make_unique<Picture>()) {}

  void run(const ProgramThread& program) {
    while (!program.finished()) {
      takeSignals();
      const bool due = repaint_ || display().version() != shownVersion_;
      if (due && Clock::now() - lastFrame_ >= kFrameInterval) present();
      int timeout = -1;
      // Looked at again because present() may just have brought the two versions together; with
      // nothing left to show, -1 sleeps until a wake-up or a key.
      if (repaint_ || display().version() != shownVersion_) timeout = millisecondsUntil(lastFrame_ + kFrameInterval);
      if (decoder_.pending()) {
        int escape = millisecondsUntil(escapeDeadline_);
        timeout = timeout < 0 ? escape : std::min(timeout, escape);
      }
      // poll passes over a negative descriptor, so a terminal that hung up does not wake the loop
      // without end.
      pollfd fds[2] = {{wake_, POLLIN, 0}, {input_ ? STDIN_FILENO : -1, POLLIN, 0}};
      if (poll(fds, 2, timeout) < 0 && errno != EINTR) {
        requestEnd();  // cannot go on watching: the program ends in order
        break;
      }
      // Emptied before the loop looks at the version and the signal flags again, so a wake-up that
      // comes after this leads to another pass.
      if (fds[0].revents) drainWake(wake_);
      if (fds[1].revents) readKeys();
      if (decoder_.pending() && Clock::now() >= escapeDeadline_) decoder_.flush(keys_);
      for (const KeyEvent& key : keys_) keyboardEvent(key);
      keys_.clear();
    }
  }

 private:
  void takeSignals() {
    if (session_.takeSuspend()) {
      session_.suspend();
      // Resized without asking takeResize(), because suspend() has already used up that flag.
      screen_.resize(session_.rows(), session_.columns());
      repaint_ = true;
    }
    if (session_.takeContinue()) {
      session_.takeAgain();
      screen_.resize(session_.rows(), session_.columns());
      repaint_ = true;
    }
    if (session_.takeResize()) {
      screen_.resize(session_.rows(), session_.columns());
      repaint_ = true;
    }
  }

  void present() {
    PixelRect damage = display().takeForPresent(*picture_);
    repaint_ = false;
    out_.clear();
    screen_.present(*picture_, damage, out_);
    session_.write(out_);
    display().presented(picture_->version);
    // The version of the picture drawn, not the display's present one: a change made during the
    // write still counts as new.
    shownVersion_ = picture_->version;
    lastFrame_ = Clock::now();
    if (presenter_.waiters > 0) notifyProgram();
  }

  void readKeys() {
    char buffer[4096];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys_);
      escapeDeadline_ = Clock::now() + kEscapeWait;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      input_ = false;  // the terminal hung up
      requestEnd();
    }
  }

  TerminalSession& session_;
  Presenter& presenter_;
  int wake_;
  TerminalScreen screen_;
  std::unique_ptr<Picture> picture_;
  std::string out_;
  KeyDecoder decoder_;
  std::vector<KeyEvent> keys_;
  bool input_ = true;
  bool repaint_ = true;
  std::uint64_t shownVersion_ = 0;
  // One interval back, so that the first frame is due at once.
  Clock::time_point lastFrame_ = Clock::now() - kFrameInterval;
  Clock::time_point escapeDeadline_{};
};

}  // namespace

bool terminalPossible() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void wakeTerminal() {
  const int fd = wakeFd.load();
  if (fd < 0) return;
  std::uint64_t one = 1;
  // Fails when the counter is full, but then the descriptor is readable already and the loop wakes
  // anyway.
  ssize_t ignored = write(fd, &one, sizeof one);
  (void)ignored;
}

int runTerminal(ProgramMain programMain) {
  const int wake = wakeDescriptor();
  TerminalSession session;
  std::string why = "cannot make the terminal's wake-up descriptor";
  if (wake < 0 || !session.open(why)) {
    std::fprintf(stderr, "tockmere: %s\n", why.c_str());
    return 1;
  }
  display().reset();
  resetKeyBuffer();
  Presenter presenter;
  display().setObserver(&presenter);
  TerminalLoop loop(session, presenter, wake);
  ProgramThread program;
  startProgram(program, programMain);
  loop.run(program);
  const int status = program.join();
  display().setObserver(nullptr);
  session.close();
  return status;
}

}  // namespace tock::platform

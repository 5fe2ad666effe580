#include "system/command_keys.h"

#include <deque>
#include <mutex>

#include "platform/program_sleep.h"

namespace tock {
namespace {

// A typist outpaces no command by much; past this the keys are dropped, as the PC's
// keyboard buffer dropped them.
constexpr std::size_t kMostWaiting = 256;

std::mutex mutex;
std::deque<platform::KeyEvent> waiting;
bool open = false;

// On the front end's thread: never blocks for longer than the queue's lock.
void divert(const platform::KeyEvent& event) {
  {
    std::lock_guard lock(mutex);
    if (open) {
      if (waiting.size() < kMostWaiting) waiting.push_back(event);
      platform::notifyProgram();
      return;
    }
  }
  platform::keyboardEvent(event);  // the diversion has just ended
}

}  // namespace

CommandKeys::CommandKeys() {
  {
    std::lock_guard lock(mutex);
    waiting.clear();
    open = true;
  }
  platform::divertKeys(&divert);
  // Keys typed ahead are the command's first, as the PC's interpreter read them from the
  // same keyboard buffer; they go before any that came since.
  std::deque<platform::KeyEvent> typedAhead;
  while (std::optional<platform::PcKey> key = platform::takeKey()) typedAhead.push_back(platform::KeyEvent{*key});
  std::lock_guard lock(mutex);
  waiting.insert(waiting.begin(), typedAhead.begin(), typedAhead.end());
}

CommandKeys::~CommandKeys() {
  platform::divertKeys(nullptr);
  std::deque<platform::KeyEvent> left;
  {
    std::lock_guard lock(mutex);
    open = false;
    left.swap(waiting);
  }
  for (const platform::KeyEvent& event : left) platform::keyboardEvent(event);
}

std::optional<platform::KeyEvent> CommandKeys::take() {
  std::lock_guard lock(mutex);
  if (waiting.empty()) return std::nullopt;
  platform::KeyEvent event = waiting.front();
  waiting.pop_front();
  return event;
}

}  // namespace tock

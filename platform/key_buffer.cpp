/*
 * Sends each key event to the diversion if one is set, and otherwise lets the handler decide
 * whether the key joins a queue that takeKey empties oldest first. The hooks are atomic and the
 * queue has a mutex, so events may come from another thread than the reader.
 */
#include "platform/key_buffer.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/program_sleep.h"

namespace tock::platform {
namespace {

std::mutex mutex;
std::deque<PcKey> keys;
std::atomic<KeyboardHandler> handler{nullptr};
std::atomic<KeyDiversion> diversion{nullptr};

}  // namespace

void installKeyboardHandler(KeyboardHandler h) { handler = h; }

void divertKeys(KeyDiversion d) { diversion = d; }

void keyboardEvent(const KeyEvent& event) {
  // Loaded once, so that a divertKeys(nullptr) between test and call cannot leave a null pointer
  // to call.
  if (KeyDiversion d = diversion.load()) {
    d(event);
    return;
  }
  KeyboardHandler h = handler.load();
  if (!h || h(event)) {
    std::lock_guard lock(mutex);
    if (keys.size() < kKeyBufferSize) keys.push_back(event.key);
  }
  notifyProgram();
}

bool keyWaiting() {
  std::lock_guard lock(mutex);
  return !keys.empty();
}

std::size_t keysWaiting() {
  std::lock_guard lock(mutex);
  return keys.size();
}

std::optional<PcKey> takeKey() {
  std::lock_guard lock(mutex);
  if (keys.empty()) return std::nullopt;
  PcKey key = keys.front();
  keys.pop_front();
  return key;
}

void dropKeys() {
  std::lock_guard lock(mutex);
  keys.clear();
}

void resetKeyBuffer() {
  dropKeys();
  handler = nullptr;
  diversion = nullptr;
}

}  // namespace tock::platform

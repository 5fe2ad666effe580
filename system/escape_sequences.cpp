#include "system/escape_sequences.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/cp437.h"

namespace tock {
namespace {

constexpr char kEscape = '\x1b';
constexpr unsigned char kBell = 0x07, kCancel = 0x18, kSubstitute = 0x1A;
// Titles and status requests are short; a longer string is dropped whole.
constexpr std::size_t kLongestString = 512;
constexpr std::size_t kLongestEscape = 8;
constexpr std::size_t kLongestSequence = 64;
// libvterm keeps 16 parameters and overruns its table on more sub-parameters (":").
constexpr long kMostSeparators = 15;
// A repeat of more than this fills any screen of 25 rows of 40 or 80 columns; what is
// left over matters only modulo 80.
constexpr long kScreenFill = 25 * 80 + 80;

bool cancels(unsigned char c) { return c == kCancel || c == kSubstitute; }
// A control that acts where it stands, inside a sequence too.
bool actsAtOnce(unsigned char c) { return c < 0x20 && c != 0x1B && !cancels(c); }

// The status requests libvterm answers correctly.
bool knownSetting(std::string_view setting) {
  constexpr std::array<std::string_view, 5> kKnown = {"m", "r", "s", " q", "\"q"};
  for (std::string_view k : kKnown)
    if (setting == k) return true;
  return false;
}

// One character of width one for certain: ASCII, Latin, box drawing and blocks, and
// every other character of the PC's set.
bool surelyOneColumn(char32_t u) {
  return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x300) || (u >= 0x2500 && u < 0x25A0) ||
         (u >= 0x80 && platform::pcCodeOf(u).has_value());
}

}  // namespace

void EscapeSequences::rememberLastCharacter(std::string_view text) {
  std::string joined;  // a character cut between two pieces of output, put together again
  if (!partial_.empty()) {
    joined = partial_ + std::string(text);
    text = joined;
    partial_.clear();
  }
  // The character before any trailing controls, which leave it the one to repeat.
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 0x20) --end;
  if (end == 0) return;
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::string_view last = text.substr(start, end - start);
  std::string_view rest = last;
  std::optional<char32_t> u = platform::decodeUtf8(rest);
  if (!u && end == text.size() && last.size() < 4 && static_cast<unsigned char>(last[0]) >= 0xC0) {
    partial_.assign(last);  // the rest comes with the next piece
    return;
  }
  if (u && rest.empty() && surelyOneColumn(*u))
    lastCharacter_.assign(last);
  else
    lastCharacter_.clear();
}

void EscapeSequences::endSequence(char final, const Sink& pass) {
  state_ = State::text;
  auto separators = std::count_if(held_.begin(), held_.end(), [](char c) { return c == ':' || c == ';'; });
  if (overlong_ || separators > kMostSeparators) return;
  if (final != 'b') {
    pass("\x1b[" + held_ + final);
    return;
  }
  // REP: the last character, written out again.
  if (lastCharacter_.empty() || held_.find_first_not_of("0123456789") != std::string::npos) return;
  long count = 0;
  for (char digit : held_) count = std::min<long>(count * 10 + (digit - '0'), 1L << 31);
  if (count == 0) count = 1;
  if (count > kScreenFill) count = kScreenFill + (count - kScreenFill) % 80;
  std::string repeated;
  repeated.reserve(lastCharacter_.size() * static_cast<std::size_t>(count));
  for (long n = 0; n < count; ++n) repeated += lastCharacter_;
  pass(repeated);
}

void EscapeSequences::endString(const Sink& pass, const Sink& answer) {
  std::string_view contents = held_;
  if (kind_ == Kind::command && !overlong_) {
    pass("\x1b]" + held_ + "\x1b\\");
  } else if (kind_ == Kind::device && contents.starts_with("$q")) {
    if (!overlong_ && knownSetting(contents.substr(2)))
      pass("\x1bP" + held_ + "\x1b\\");
    else
      answer("\x1bP0$r\x1b\\");
  }
  // Other device control strings, and SOS, PM and APC, mean nothing to libvterm.
  held_.clear();
  overlong_ = false;
  state_ = State::text;
}

void EscapeSequences::filter(std::string_view output, const Sink& pass, const Sink& answer) {
  std::size_t i = 0;
  while (i < output.size()) {
    const auto c = static_cast<unsigned char>(output[i]);
    switch (state_) {
      case State::text: {
        const void* found = std::memchr(output.data() + i, kEscape, output.size() - i);
        std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - output.data())
                                : output.size();
        if (end > i) {
          pass(output.substr(i, end - i));
          rememberLastCharacter(output.substr(i, end - i));
        }
        i = end;
        if (found) {
          ++i;
          held_.assign(1, kEscape);
          state_ = State::escape;
        }
        break;
      }
      case State::escape:
        ++i;
        if (actsAtOnce(c)) {
          pass(std::string_view(&output[i - 1], 1));
        } else if (c == 0x1B) {
          held_.assign(1, kEscape);  // begins again
        } else if (cancels(c)) {
          held_.clear();
          state_ = State::text;
        } else if (c >= 0x20 && c <= 0x2F) {
          if (held_.size() < kLongestEscape) held_ += static_cast<char>(c);
        } else if (c >= 0x7F) {
          // ignored inside an escape sequence, as libvterm ignores them
        } else if (c == '[') {  // CSI, with or without intermediates, as libvterm has it
          held_.clear();
          overlong_ = false;
          state_ = State::sequence;
        } else if (c == 'P' || c == ']' || c == 'X' || c == '^' || c == '_') {
          kind_ = c == ']' ? Kind::command : c == 'P' ? Kind::device : Kind::ignored;
          held_.clear();
          overlong_ = false;
          state_ = State::string;
        } else {
          held_ += static_cast<char>(c);
          pass(held_);
          held_.clear();
          state_ = State::text;
        }
        break;
      case State::sequence:
        ++i;
        if (actsAtOnce(c)) {
          pass(std::string_view(&output[i - 1], 1));
        } else if (c == 0x1B) {
          held_.assign(1, kEscape);  // dropped for a new escape
          state_ = State::escape;
        } else if (cancels(c)) {
          held_.clear();
          state_ = State::text;
        } else if (c >= 0x20 && c <= 0x3F) {  // parameters and intermediates
          if (held_.size() < kLongestSequence) held_ += static_cast<char>(c);
          else overlong_ = true;
        } else if (c >= 0x40 && c <= 0x7E) {
          endSequence(static_cast<char>(c), pass);
          held_.clear();
        }
        // DEL and bytes above 7Fh are ignored inside it
        break;
      case State::string:
        ++i;
        if (c == kBell) {
          endString(pass, answer);
        } else if (c == 0x1B) {
          state_ = State::stringEscape;
        } else if (cancels(c)) {
          held_.clear();
          state_ = State::text;
        } else if (actsAtOnce(c)) {
          pass(std::string_view(&output[i - 1], 1));
        } else if (held_.size() < kLongestString) {
          held_ += static_cast<char>(c);
        } else {
          overlong_ = true;
        }
        break;
      case State::stringEscape:
        if (c == '\\') {
          ++i;
          endString(pass, answer);
        } else if (actsAtOnce(c) || c == 0x1B) {
          ++i;
          if (c != 0x1B) pass(std::string_view(&output[i - 1], 1));
        } else if (cancels(c)) {
          ++i;
          held_.clear();
          state_ = State::text;
        } else {
          // Anything else drops the string and goes on as an escape sequence.
          held_.assign(1, kEscape);
          overlong_ = false;
          state_ = State::escape;
        }
        break;
    }
  }
}

}  // namespace tock

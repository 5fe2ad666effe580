#include "system/terminal_text.h"

namespace tock {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the character a byte begins; 0 for a byte that begins none.
std::size_t lengthOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

enum class Verdict { character, malformed, c1Control };

// A whole sequence of lengthOf(lead) bytes: no overlong form, surrogate or value past
// U+10FFFF, and not a C1 control.
Verdict verdictOn(std::string_view sequence) {
  auto b0 = static_cast<unsigned char>(sequence[0]), b1 = static_cast<unsigned char>(sequence[1]);
  if (b0 == 0xC2 && b1 <= 0x9F) return Verdict::c1Control;
  if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
      (b0 == 0xF4 && b1 > 0x8F))
    return Verdict::malformed;
  return Verdict::character;
}

}  // namespace

void TerminalText::filter(std::string_view bytes, const Sink& pass) {
  std::size_t i = 0, run = 0;  // bytes from `run` to `i` pass on as they are
  auto passRun = [&](std::size_t end) {
    if (end > run) pass(bytes.substr(run, end - run));
  };
  auto passSequence = [&](std::string_view sequence) {
    Verdict v = verdictOn(sequence);
    if (v == Verdict::character) pass(sequence);
    else if (v == Verdict::malformed) pass(kReplacement);
  };
  if (!held_.empty()) {
    std::size_t length = lengthOf(static_cast<unsigned char>(held_[0]));
    while (held_.size() < length && i < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[i])))
      held_ += bytes[i++];
    if (held_.size() < length && i == bytes.size()) return;
    if (held_.size() < length)
      pass(kReplacement);
    else
      passSequence(held_);
    held_.clear();
    run = i;
  }
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = lengthOf(b);
    std::size_t have = 1;
    while (length && have < length && i + have < bytes.size() &&
           isContinuation(static_cast<unsigned char>(bytes[i + have])))
      ++have;
    if (length && have == length) {
      Verdict v = verdictOn(bytes.substr(i, length));
      if (v != Verdict::character) {
        passRun(i);
        if (v == Verdict::malformed) pass(kReplacement);
        run = i + length;
      }
      i += length;
      continue;
    }
    passRun(i);
    if (length && i + have == bytes.size()) {  // unfinished: the rest may follow
      held_.assign(bytes.substr(i));
      return;
    }
    pass(kReplacement);
    i += have;
    run = i;
  }
  passRun(bytes.size());
}

}  // namespace tock

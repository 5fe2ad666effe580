// The probe's operations of the time of day and the tones.
#include "system/time_of_day.h"
#include "system/tones.h"
#include "tools/probe_ops.h"

namespace tock::probe {
namespace {

void opTimeText(Args& a, Out& out) {
  a.expectAtMost(0);
  out.text(timeText());
}

void opSecondsSinceMidnight(Args& a, Out& out) {
  a.expectAtMost(0);
  out.number(secondsSinceMidnight());
}

void opPlayTone(Args& a, Out&) {
  a.expectAtMost(2);
  // Taken before the call so that the arguments are checked left to right. The second one stays a
  // Number and keeps its fraction, while the frequency is made whole.
  const int frequency = a.whole(0);
  playTone(frequency, a.number(1));
}

void opBeep(Args& a, Out&) {
  a.expectAtMost(0);
  beep();
}

// Static storage matters here: timeToneOps hands out a span onto this array, and findOp returns
// pointers into it.
constexpr OpEntry kOps[] = {
    {"timeText", opTimeText},
    {"secondsSinceMidnight", opSecondsSinceMidnight},
    {"playTone", opPlayTone},
    {"beep", opBeep},
};

}  // namespace

std::span<const OpEntry> timeToneOps() { return kOps; }

}  // namespace tock::probe

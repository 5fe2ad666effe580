// The probe's value operations: texts and numbers.
#include "tools/probe_ops.h"

#include <array>

#include "core/numbers.h"
#include "core/texts.h"

namespace tock::probe {
namespace {

void opNumberToText(Args& a, Out& out) {
  a.expectAtMost(1);
  out.text(numberToText(a.number(0)));
}

void opTextToNumber(Args& a, Out& out) {
  a.expectAtMost(1);
  out.number(textToNumber(a.text(0)));
}

void opJoinTexts(Args& a, Out& out) {
  a.expectAtMost(2);
  // A separate statement fixes the reading order: a line with two unusable arguments is always
  // reported for the first.
  const std::string_view first = a.text(0);
  out.text(joinTexts(first, a.text(1)));
}

void opLeftText(Args& a, Out& out) {
  a.expectAtMost(2);
  const std::string_view t = a.text(0);
  out.text(leftText(t, a.whole(1)));
}

void opRightText(Args& a, Out& out) {
  a.expectAtMost(2);
  const std::string_view t = a.text(0);
  out.text(rightText(t, a.whole(1)));
}

void opMidText(Args& a, Out& out) {
  a.expectAtMost(3);
  const std::string_view t = a.text(0);
  const int start = a.whole(1);
  // A missing or omitted third argument becomes 32767, so a text "HELLO" with start 2 alone calls
  // midText("HELLO", 2, 32767).
  out.text(midText(t, start, a.optionalWhole(2).value_or(32767)));
}

void opTextLength(Args& a, Out& out) {
  a.expectAtMost(1);
  // The length goes out through number(), in the same exact form as any other numeric result.
  out.number(textLength(a.text(0)));
}

void opCharText(Args& a, Out& out) {
  a.expectAtMost(1);
  out.text(charText(a.whole(0)));
}

void opCompareTexts(Args& a, Out& out) {
  a.expectAtMost(2);
  const std::string_view first = a.text(0);
  out.comparison(compareTexts(first, a.text(1)));
}

void opCompareNumbers(Args& a, Out& out) {
  a.expectAtMost(2);
  const Number first = a.number(0);
  out.comparison(compareNumbers(first, a.number(1)));
}

void opToInteger(Args& a, Out& out) {
  a.expectAtMost(1);
  // Reads with number() and not whole(), because whole() already applies toInteger and the error
  // check; this way the bare conversion is what gets probed.
  out.number(toInteger(a.number(0)));
}

// An Op is a plain function pointer and cannot carry a captured function, so the function to call
// is a template argument; each instantiation is a separate handler with the Op signature.
template <Number (*function)(Number)>
void opFunction(Args& a, Out& out) {
  a.expectAtMost(1);
  out.number(function(a.number(0)));
}

void opCheckNumberError(Args& a, Out&) {
  a.expectAtMost(0);
  // Gives no line of its own when it returns; an error shows only through what the check throws,
  // which runJob turns into output.
  checkNumberError();
}

// A further function of one Number returning a Number needs only an opFunction row here; other
// signatures need their own handler.
constexpr std::array kOps{
    OpEntry{"numberToText", opNumberToText},
    OpEntry{"textToNumber", opTextToNumber},
    OpEntry{"joinTexts", opJoinTexts},
    OpEntry{"leftText", opLeftText},
    OpEntry{"rightText", opRightText},
    OpEntry{"midText", opMidText},
    OpEntry{"textLength", opTextLength},
    OpEntry{"charText", opCharText},
    OpEntry{"compareTexts", opCompareTexts},
    OpEntry{"compareNumbers", opCompareNumbers},
    OpEntry{"toInteger", opToInteger},
    OpEntry{"sine", opFunction<sine>},
    OpEntry{"cosine", opFunction<cosine>},
    OpEntry{"tangent", opFunction<tangent>},
    OpEntry{"arcTangent", opFunction<arcTangent>},
    OpEntry{"checkNumberError", opCheckNumberError},
};

}  // namespace

std::span<const OpEntry> valueOps() { return kOps; }

}  // namespace tock::probe

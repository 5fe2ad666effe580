// The probe's text screen operations: modes, colours, the text position, output and
// line input.
#include <optional>  // probe_ops.h uses std::optional

#include "tools/probe_ops.h"

#include <array>

#include "display/character_writer.h"
#include "display/line_input.h"
#include "display/text_screen.h"

namespace tock::probe {
namespace {

void opSelectScreenMode(Args& a, Out&) {
  a.expectAtMost(2);
  // Read into a local first because C++ leaves the order of evaluating call arguments open; with
  // both reads inside the call, a line with two bad arguments could report either one.
  const std::optional<int> mode = a.optionalWhole(0);
  selectScreenMode(mode, a.optionalWhole(1));
}

void opSetTextWidth(Args& a, Out&) {
  a.expectAtMost(1);
  // Unlike the optional reads, whole() does not accept a missing width; the line fails before the
  // screen is touched.
  setTextWidth(a.whole(0));
}

void opSetColours(Args& a, Out&) {
  a.expectAtMost(3);
  // Each colour may be left out on its own, so an absent one travels on as an empty optional
  // instead of a made-up number.
  const std::optional<int> foreground = a.optionalWhole(0);
  const std::optional<int> background = a.optionalWhole(1);
  setColours(foreground, background, a.optionalWhole(2));
}

void opClearScreen(Args& a, Out&) {
  a.expectAtMost(0);
  clearScreen();
}

void opLocateCursor(Args& a, Out&) {
  a.expectAtMost(2);
  const std::optional<int> row = a.optionalWhole(0);
  locateCursor(row, a.optionalWhole(1));
}

void opPrintText(Args& a, Out&) {
  a.expectAtMost(1);
  printText(a.text(0));
}

void opPrintNewline(Args& a, Out&) {
  a.expectAtMost(0);
  printNewline();
}

void opHideKeyLine(Args& a, Out&) {
  a.expectAtMost(0);
  hideKeyLine();
}

// The prompt may be left out: the system's own calls give an empty one.
void opReadLine(Args& a, Out& out) {
  a.expectAtMost(1);
  // has(0) is false for a missing argument and for one marked omitted, so text(0), which throws
  // BadLine for anything but a text, runs only when something was given.
  const Text answer = readLine(a.has(0) ? a.text(0) : std::string_view{});
  out.text(answer);
}

// The strings are what a probe line must start with; findOp compares them exactly, including case.
constexpr std::array kOps{
    OpEntry{"selectScreenMode", opSelectScreenMode},
    OpEntry{"setTextWidth", opSetTextWidth},
    OpEntry{"setColours", opSetColours},
    OpEntry{"clearScreen", opClearScreen},
    OpEntry{"locateCursor", opLocateCursor},
    OpEntry{"printText", opPrintText},
    OpEntry{"printNewline", opPrintNewline},
    OpEntry{"hideKeyLine", opHideKeyLine},
    OpEntry{"readLine", opReadLine},
};

}  // namespace

std::span<const OpEntry> textScreenOps() { return kOps; }

}  // namespace tock::probe

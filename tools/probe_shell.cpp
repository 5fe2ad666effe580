// The probe's keyboard poll and command shell operations.
#include <optional>  // probe_ops.h uses std::optional

#include "tools/probe_ops.h"

#include <array>

#include "system/key_poll.h"
#include "system/run_shell.h"

namespace tock::probe {
namespace {

void opPollKey(Args& a, Out& out) {
  a.expectAtMost(0);
  out.text(pollKey());
}

// Without a command (or with "-"): the interpreter for interactive use.
void opRunShell(Args& a, Out&) {
  a.expectAtMost(1);
  runShell(a.has(0) ? a.text(0) : std::string_view());
}

constexpr std::array<OpEntry, 2> kOps = {{
    {"pollKey", opPollKey},
    {"runShell", opRunShell},
}};

}  // namespace

std::span<const OpEntry> shellOps() { return kOps; }

}  // namespace tock::probe

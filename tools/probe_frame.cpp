// The probe's operations of the frame.
#include "core/frame.h"
#include "tools/probe_ops.h"

namespace tock::probe {
namespace {

void opReportRunError(Args& args, Out&) {
  args.expectAtMost(1);
  // A missing or non-numeric argument throws BadLine here, before anything is reported.
  reportRunError(args.whole(0));
}

void opCheckBreak(Args& args, Out&) {
  args.expectAtMost(0);
  checkBreak();
}

constexpr OpEntry kOps[] = {
    {"reportRunError", opReportRunError},
    {"checkBreak", opCheckBreak},
};

}  // namespace

// The span points into a constant table that lasts for the whole run.
std::span<const OpEntry> frameOps() { return kOps; }

}  // namespace tock::probe

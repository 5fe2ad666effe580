// Weak stand-ins for the operation tables not written yet.
#include "tools/probe_ops.h"
namespace tock::probe {
__attribute__((weak)) std::span<const OpEntry> valueOps() { return {}; }
__attribute__((weak)) std::span<const OpEntry> textScreenOps() { return {}; }
__attribute__((weak)) std::span<const OpEntry> graphicsOps() { return {}; }
__attribute__((weak)) std::span<const OpEntry> timeToneOps() { return {}; }
__attribute__((weak)) std::span<const OpEntry> shellOps() { return {}; }
}  // namespace tock::probe

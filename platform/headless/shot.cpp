#include "platform/headless/shot.h"

namespace tock::platform {

// Filled in when the picture renderer lands.
bool writeShot(const std::string&, const Picture&) { return false; }

}  // namespace tock::platform

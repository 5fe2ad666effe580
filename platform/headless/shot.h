// The headless shot: the screen as the window shows it before scaling, as a PNG.
#pragma once

#include <string>

#include "platform/display_memory.h"

namespace tock::platform {

bool writeShot(const std::string& file, const Picture& picture);

}  // namespace tock::platform

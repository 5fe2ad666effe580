// The headless dump: "mode N", then the text rows or the pixel rows.
#pragma once

#include <string>

#include "platform/display_memory.h"

namespace tock::platform {

std::string dumpPicture(const Picture& picture);

// The characters of one text row as PC codes (the screen text on a graphics screen).
std::string rowText(const Picture& picture, int row);
// Whether `text` (PC codes) stands within one row of the screen.
bool screenShows(const Picture& picture, const std::string& text);

}  // namespace tock::platform

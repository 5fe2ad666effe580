// The answer to the time command's "Enter new time: ".
#pragma once

#include <string_view>

namespace tock {

struct TimeEntry {
  enum class Kind { keep, set, invalid };
  Kind kind = Kind::invalid;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Blanks around the entry are dropped; nothing left keeps the time. Otherwise hours
// 0-23, then optionally ":" minutes, ":" seconds and "." hundredths, each field one or
// two digits and in range; fields left out are 0. Anything else is invalid.
TimeEntry parseTimeEntry(std::string_view line);

}  // namespace tock

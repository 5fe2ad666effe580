// The time command's entry parser on any typed line: an accepted time is in range and
// reads back the same when written out again; only a blank line keeps the time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "system/time_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  tock::TimeEntry entry = tock::parseTimeEntry(line);
  if (entry.kind == tock::TimeEntry::Kind::keep) {
    if (line.find_first_not_of(" \t") != std::string_view::npos) std::abort();
  } else if (entry.kind == tock::TimeEntry::Kind::set) {
    if (entry.hour < 0 || entry.hour > 23 || entry.minute < 0 || entry.minute > 59 || entry.second < 0 ||
        entry.second > 59 || entry.hundredths < 0 || entry.hundredths > 99)
      std::abort();
    char again[32];
    std::snprintf(again, sizeof again, "%d:%d:%d.%d", entry.hour, entry.minute, entry.second, entry.hundredths);
    tock::TimeEntry reread = tock::parseTimeEntry(again);
    if (reread.kind != tock::TimeEntry::Kind::set || reread.hour != entry.hour || reread.minute != entry.minute ||
        reread.second != entry.second || reread.hundredths != entry.hundredths)
      std::abort();
  }
  return 0;
}

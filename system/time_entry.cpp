/*
 * Parses by consuming the view from the front: each helper cuts off what it accepts, and anything
 * left at the end makes the entry invalid. A failure returns a fresh TimeEntry, so fields already
 * read do not get out.
 */
#include "system/time_entry.h"

namespace tock {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One or two digits, at most `highest`.
bool takeField(std::string_view& in, int highest, int& value) {
  int digits = 0;
  value = 0;
  // Stops after two digits: "123" gives 12 and leaves "3", which no separator matches.
  while (digits < 2 && !in.empty() && in.front() >= '0' && in.front() <= '9') {
    value = value * 10 + (in.front() - '0');
    in.remove_prefix(1);
    ++digits;
  }
  return digits > 0 && value <= highest;
}

bool takeSeparator(std::string_view& in, char separator) {
  if (in.empty() || in.front() != separator) return false;
  in.remove_prefix(1);
  return true;
}

}  // namespace

TimeEntry parseTimeEntry(std::string_view in) {
  while (!in.empty() && isBlank(in.front())) in.remove_prefix(1);
  while (!in.empty() && isBlank(in.back())) in.remove_suffix(1);
  TimeEntry entry;
  if (in.empty()) {
    entry.kind = TimeEntry::Kind::keep;
    return entry;
  }
  if (!takeField(in, 23, entry.hour)) return TimeEntry{};
  if (takeSeparator(in, ':')) {
    if (!takeField(in, 59, entry.minute)) return TimeEntry{};
    if (takeSeparator(in, ':')) {
      if (!takeField(in, 59, entry.second)) return TimeEntry{};
      // A dot needs digits after it. They count hundredths, not a decimal fraction: ".5" is 5
      // hundredths, not 50.
      if (takeSeparator(in, '.') && !takeField(in, 99, entry.hundredths)) return TimeEntry{};
    }
  }
  if (!in.empty()) return TimeEntry{};
  entry.kind = TimeEntry::Kind::set;
  return entry;
}

}  // namespace tock

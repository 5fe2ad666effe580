/*
 * Checks the three outcomes of parseTimeEntry: a valid line sets a time, a blank one keeps it, and
 * the rest are invalid.
 */
#include "system/time_entry.h"

#include <gtest/gtest.h>

namespace tock {
namespace {

TEST(ParseTimeEntry, ValidTimes) {
  struct Case {
    const char* line;
    int hour, minute, second, hundredths;
  } cases[] = {
      {"0", 0, 0, 0, 0},           {"23", 23, 0, 0, 0},         {"7:5", 7, 5, 0, 0},
      {"07:05:09", 7, 5, 9, 0},    {"23:59:59.99", 23, 59, 59, 99}, {"1:2:3.4", 1, 2, 3, 4},
      {" \t12:30 ", 12, 30, 0, 0},
  };
  // Fields left out are 0, and digits after the point count hundredths: "1:2:3.4" gives 4, not 40.
  for (const Case& c : cases) {
    TimeEntry e = parseTimeEntry(c.line);
    EXPECT_EQ(e.kind, TimeEntry::Kind::set) << c.line;
    EXPECT_EQ(e.hour, c.hour) << c.line;
    EXPECT_EQ(e.minute, c.minute) << c.line;
    EXPECT_EQ(e.second, c.second) << c.line;
    EXPECT_EQ(e.hundredths, c.hundredths) << c.line;
  }
}

TEST(ParseTimeEntry, NothingTypedKeepsTheTime) {
  EXPECT_EQ(parseTimeEntry("").kind, TimeEntry::Kind::keep);
  EXPECT_EQ(parseTimeEntry("   ").kind, TimeEntry::Kind::keep);
}

TEST(ParseTimeEntry, InvalidEntries) {
  // Covers values one past their range, empty fields, hundredths without seconds, signs, letters
  // and inner blanks.
  for (const char* line : {"24", "12:60", "12:30:60", "1:2:3.100", "123", "12:", "12:30:", "12:30:00.", ":30",
                           "12.30", "1:2.3", "12:3a", "a", "-1", "1 2", "12::30", "+5"})
    EXPECT_EQ(parseTimeEntry(line).kind, TimeEntry::Kind::invalid) << line;
}

}  // namespace
}  // namespace tock

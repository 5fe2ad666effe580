// The opening and the alarm dialog, typed as a user types them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "clock/clock.h"
#include "clock/clock_machine.h"

namespace tock {
namespace {

using testing::ClockMachine;

// 71 characters with the trailing blank; the AlarmDialog table test cuts row 1 to that length, so
// the two change together.
constexpr std::string_view kPrompt = "Please enter alarm time (military xx:xx) or just return for none. ==>? ";
constexpr std::string_view kCommandQuestion = "Upon alarm, shell what program (return only=DOS) ? ";

// Rows come in their whole width, padded with blanks, so they are compared by how they begin.
bool startsWith(const std::string& row, std::string_view text) { return row.starts_with(text); }

// Nothing has been typed yet: the program waits in the time command, so these are the values it
// sets before any answer. The rods and bobs lie evenly about x = 158: 158 - 15 = 143 and 158 + 15
// = 173 for the rods, 158 - 16 = 142 and 158 + 16 = 174 for the bobs.
TEST(Opening, StartingValuesOfTheGeometry) {
  ClockMachine m("01:00:00");
  const ClockState& c = clockState();
  EXPECT_EQ(c.caseOriginX, 158);
  EXPECT_EQ(c.caseOriginY, 100);
  EXPECT_EQ(c.faceX, 158);
  EXPECT_EQ(c.faceY, 30);
  EXPECT_EQ(c.rodLeftX, 143);
  EXPECT_EQ(c.bobLeftX, 142);
  EXPECT_EQ(c.rodRightX, 173);
  EXPECT_EQ(c.bobRightX, 174);
  EXPECT_EQ(c.pivotY, 60);
  EXPECT_EQ(c.rodEndY, 145);
  EXPECT_EQ(c.bobY, 147);
  EXPECT_EQ(c.growthStep, 2);
  // 3.14159 / 180 as a single: the five-decimal constant, not pi.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(c.degToRad), 0x3C8EFA2Du);
  EXPECT_EQ(c.soundOn, 0);
  EXPECT_EQ(std::string_view(c.alarmTime), "");
}

TEST(Opening, TitleVersionTimeCommandAndSoundQuestionStandWhereTheyBelong) {
  ClockMachine m("01:02:03");
  platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 2);  // 80 x 25 text, colour burst off
  EXPECT_EQ(m.row(8).substr(24, 8), "Tockmere");
  EXPECT_EQ(m.row(9).substr(24, 26), "  ver 1.0   Sept. 17, 1988");
  // cell() counts rows from 0 and row() from 1, so cell(7, 24) is the first letter of the title on
  // row 8. The version line begins with two blanks, which puts its first letter in column 26.
  EXPECT_EQ(p.cell(7, 24).attr, 15);  // bright white
  EXPECT_EQ(p.cell(8, 26).attr, 15);
  EXPECT_TRUE(startsWith(m.row(12), "Current time is 01:02:03")) << m.row(12);
  m.type("\\r");
  // The time command's output does not move the program's text position (row 12).
  EXPECT_TRUE(startsWith(m.row(14), "Sound on (Y or N) ? ")) << m.row(14);
  // A fresh picture is needed, as p was taken before the Enter.
  EXPECT_EQ(m.picture().cell(13, 0).attr, 7);
}

struct SoundCase {
  const char* typed;
  float soundOn;
};

// A leading blank does not hide the letter, so " n" turns tones off; an empty answer or any other
// first letter turns them on.
TEST(Opening, OnlyAnAnswerStartingWithNTurnsTonesOff) {
  const SoundCase cases[] = {
      {"N", 0}, {"n", 0}, {"No", 0}, {"no thanks", 0}, {" n", 0},
      {"Y", 1}, {"y", 1}, {"x", 1},  {"yes,no", 1},    {"", 1},
  };
  for (const SoundCase& k : cases) {
    SCOPED_TRACE(k.typed);
    ClockMachine m("01:00:00");
    m.type("\\r");
    m.type(std::string(k.typed) + "\\r");
    // soundOn starts at 0, so the cases expecting 0 would pass even if the answer had not been
    // read yet. The alarm prompt on the screen shows that it has been.
    ASSERT_TRUE(m.shows(kPrompt));
    EXPECT_EQ(clockState().soundOn, k.soundOn);
  }
}

// tryAgain is the refusal by length, before any number is read; invalidHour and invalidMinutes
// refuse a number that was read.
enum class Outcome { none, alarm, tryAgain, invalidHour, invalidMinutes };

struct AlarmCase {
  const char* typed;      // as the script's `type` takes it
  const char* delivered;  // what readLine gives
  float hour, minute;     // read only past the length check
  Outcome outcome;
  const char* alarmTime;  // for Outcome::alarm
};

// Typed, delivered, hours and minutes read, outcome: each entry in a fresh dialog.
TEST(AlarmDialog, EntriesAreCheckedForLengthThenHourThenMinutes) {
  // The numbers follow from the first two characters for the hour and the last two for the
  // minutes, each read as far as it is a number. "7:3" gives "7:" and ":3", so 7 and 0; "12:345"
  // gives 12 and 45; "6:45 " ends in "5 ", so 5. A comma ends the entry, and leading blanks are
  // dropped while trailing ones stay.
  const AlarmCase cases[] = {
      {"", "", 0, 0, Outcome::none, ""},
      {"7:30", "7:30", 7, 30, Outcome::alarm, "07:30"},
      {"07:30", "07:30", 7, 30, Outcome::alarm, "07:30"},
      {"23:59", "23:59", 23, 59, Outcome::alarm, "23:59"},
      {"0:00", "0:00", 0, 0, Outcome::alarm, "00:00"},
      {"730", "730", 73, 0, Outcome::invalidHour, ""},
      {"7", "7", 0, 0, Outcome::tryAgain, ""},
      {"25:00", "25:00", 25, 0, Outcome::invalidHour, ""},
      {"12:61", "12:61", 12, 61, Outcome::invalidMinutes, ""},
      {"7:3", "7:3", 7, 0, Outcome::alarm, "07:00"},
      {"1234", "1234", 12, 34, Outcome::alarm, "12:34"},
      {"12:345", "12:345", 12, 45, Outcome::alarm, "12:45"},
      {"7,30", "7", 0, 0, Outcome::tryAgain, ""},
      {"12,30", "12", 0, 0, Outcome::tryAgain, ""},
      {"   6:45", "6:45", 6, 45, Outcome::alarm, "06:45"},
      {"6:45 ", "6:45 ", 6, 5, Outcome::alarm, "06:05"},
      {"noon", "noon", 0, 0, Outcome::alarm, "00:00"},
      {"-1:00", "-1:00", -1, 0, Outcome::invalidHour, ""},
      // Passes the checks but never equals a time of day.
      {".5:30", ".5:30", 0.5, 30, Outcome::alarm, ".5:30"},
  };
  for (const AlarmCase& k : cases) {
    SCOPED_TRACE(std::string("typed \"") + k.typed + "\"");
    ClockMachine m("01:00:00");
    m.type("\\r");
    m.type(std::string("n\\r") + k.typed + "\\r");
    const ClockState& c = clockState();
    // Compared with the delivered text, not the typed one: "7,30" counts 1, "   6:45" counts 4 and
    // "6:45 " counts 5.
    EXPECT_EQ(c.alarmEntryLength, std::string_view(k.delivered).size());
    // After an empty entry the program has already left the text screen, so the prompt is no
    // longer there to compare.
    if (k.outcome != Outcome::none) {
      EXPECT_EQ(m.row(1).substr(0, 71), kPrompt);
    }
    switch (k.outcome) {
      case Outcome::none:
        EXPECT_EQ(std::string_view(c.alarmTime), "");
        EXPECT_EQ(m.picture().mode, 5) << "no command question: straight to the instruction screen";
        break;
      case Outcome::alarm:
        EXPECT_EQ(c.alarmHour, k.hour);
        EXPECT_EQ(c.alarmMinute, k.minute);
        EXPECT_EQ(std::string_view(c.alarmTime), k.alarmTime);
        EXPECT_TRUE(startsWith(m.row(2), kCommandQuestion)) << m.row(2);
        break;
      case Outcome::tryAgain:
      case Outcome::invalidHour:
      case Outcome::invalidMinutes: {
        const char* message = k.outcome == Outcome::tryAgain      ? "Please try again !"
                              : k.outcome == Outcome::invalidHour ? "Invalid hour"
                                                                  : "Invalid minutes";
        EXPECT_TRUE(startsWith(m.row(2), message)) << m.row(2);
        EXPECT_TRUE(startsWith(m.row(3), kPrompt)) << "asked again, below: " << m.row(3);
        // A refusal by length comes before the hour is read, so alarmHour says nothing about that
        // entry.
        if (k.outcome != Outcome::tryAgain) {
          EXPECT_EQ(c.alarmHour, k.hour);
          // The hour is checked first, so the minutes are compared only when the hour has passed.
          // The 0 given for "730" is therefore not tested.
          if (k.outcome == Outcome::invalidMinutes) {
            EXPECT_EQ(c.alarmMinute, k.minute);
          }
        }
        break;
      }
    }
  }
}

// Each refused attempt leaves its prompt and message; the screen scrolls at the bottom.
TEST(AlarmDialog, RefusedAttemptsStayOnTheScreenAndScroll) {
  ClockMachine m("01:00:00");
  m.type("\\r");
  m.type("n\\r");
  for (int attempt = 0; attempt < 13; ++attempt) m.type("7\\r");
  // 13 prompts and messages and the 14th prompt take 27 rows of the 24 that scroll.
  for (int row = 2; row <= 22; row += 2) {
    // 27 - 24 = 3 rows have scrolled off, so prompts written on odd rows now stand on even ones:
    // the fourteenth, written as row 27, is on row 24.
    EXPECT_TRUE(startsWith(m.row(row), kPrompt)) << row;
    EXPECT_TRUE(startsWith(m.row(row + 1), "Please try again !")) << row;
  }
  EXPECT_TRUE(startsWith(m.row(24), kPrompt));
  // After the refusals a valid entry is still taken, and its command with it.
  m.type("7:45\\rdate\\r");
  EXPECT_EQ(std::string_view(clockState().alarmTime), "07:45");
  EXPECT_EQ(std::string_view(clockState().alarmCommand), "date");
}

TEST(AlarmDialog, InstructionLinesStandOnRows11_13_15FromColumn1) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  const platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 5);
  EXPECT_EQ(p.background, 4);
  EXPECT_EQ(p.palette, 1);
  EXPECT_EQ(m.row(11), "    Press Esc to terminate program      ");
  EXPECT_EQ(m.row(13), "Press S to shell to DOS (EXIT to return)");
  EXPECT_EQ(m.row(15), "  Press A or R to set or reset alarm    ");
  for (int row : {10, 12, 14, 16}) EXPECT_EQ(m.row(row), std::string(40, ' ')) << row;
  // In colour 3, in the 8 x 8 cells of pixel rows 80, 96 and 112.
  auto litIn = [&](int top) {
    // Counts the pixels of colour 3 in one text row. The two checks inside rule out colours 1 and
    // 2, so that only background and colour 3 remain.
    int n = 0;
    for (int y = top; y < top + 8; ++y)
      for (int x = 0; x < 320; ++x) {
        EXPECT_NE(p.pixel(x, y), 1);
        EXPECT_NE(p.pixel(x, y), 2);
        n += p.pixel(x, y) == 3;
      }
    return n;
  };
  // Text row r begins at pixel row (r - 1) x 8, so row 11 begins at 80; 72, checked last, is the
  // blank row 10.
  EXPECT_GT(litIn(80), 0);
  EXPECT_GT(litIn(96), 0);
  EXPECT_GT(litIn(112), 0);
  EXPECT_EQ(litIn(72), 0);
}

// Five seconds by the seconds since midnight, taken as a single.
TEST(AlarmDialog, InstructionScreenStaysFiveSeconds) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  const float deadline = clockState().instructionDeadline;
  // 01:00:00 is 65543 whole ticks of 65536/1193180 s, 3599.99... seconds.
  EXPECT_EQ(deadline, static_cast<float>(65543 * 0.05492549321979919L + 5));
  // Looked at after 4.9 and then 5.1 seconds, on either side of the deadline.
  m.wait(4.9);
  EXPECT_EQ(m.row(11), "    Press Esc to terminate program      ");
  m.wait(0.2);
  EXPECT_NE(m.row(11), "    Press Esc to terminate program      ");
  EXPECT_EQ(m.picture().background, 9) << "the scene is up";
}

// Begun in the last five seconds of the day, the deadline never comes: six seconds
// of elapsed time end the wait.
TEST(AlarmDialog, InstructionScreenOverMidnightEndsWithinSixSeconds) {
  ClockMachine m("23:59:57");
  m.answerOpening("n");
  // 23:59:57 plus five seconds is about 86402, more than the seconds since midnight ever reach. So
  // the screen still stands at 5.5 seconds, and is gone at 5.5 + 0.6 = 6.1, past the limit.
  m.wait(5.5);
  EXPECT_EQ(m.row(11), "    Press Esc to terminate program      ");
  m.wait(0.6);
  EXPECT_EQ(m.picture().background, 9) << "the scene is up";
}

TEST(AlarmDialog, ReentryShowsThePendingAlarmOnRow1) {
  ClockMachine m("01:00:00");
  m.answerOpening("n", "07:30", "");
  // Six seconds outlast the instruction screen, so the key is typed while the scene is up.
  m.wait(6);
  m.type("A");
  m.wait(1);
  EXPECT_EQ(m.picture().mode, 2);
  // 36 characters, with the blank after the time. This notice takes row 1 and pushes the prompt to
  // row 2; without a pending alarm the prompt is on row 1.
  EXPECT_EQ(m.row(1).substr(0, 36), "Currently the alarm is set at 07:30 ");
  EXPECT_TRUE(startsWith(m.row(2), kPrompt)) << m.row(2);
  EXPECT_EQ(clockState().alarmReentry, 1);
}

TEST(AlarmDialog, ReentryWithoutAPendingAlarmShowsThePromptOnly) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(6);
  m.type("r");
  m.wait(1);
  EXPECT_TRUE(startsWith(m.row(1), kPrompt)) << m.row(1);
  // An empty entry switches checking off and keeps the old command.
  m.type("8:15\\rls\\r");
  // The dialog leads back through the instruction screen, which has to pass before the next key.
  m.wait(6);
  m.type("a");
  m.wait(1);
  EXPECT_TRUE(startsWith(m.row(1), "Currently the alarm is set at 08:15"));
  m.type("\\r");
  EXPECT_EQ(clockState().alarmEntryLength, 0);
  EXPECT_EQ(std::string_view(clockState().alarmTime), "");
  EXPECT_EQ(std::string_view(clockState().alarmCommand), "ls");
  // Mode 5 shows that the dialog closed without asking for a command.
  EXPECT_EQ(m.picture().mode, 5);
}

}  // namespace
}  // namespace tock

/*
 * Checks the settings read from the environment, the numbering of source places, and two ways a
 * program ends early: Ctrl+Break and a reported error. Settings come from environment blocks built
 * by the tests and passed in as arguments. The break tests send key events and watch both the
 * pending request and the number of keys waiting. Both endings arrive as ProgramEnded, told apart
 * by exit status 0 for the break and 1 for the error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/machine_facts.h"
#include "core/program_places.h"
#include "platform/key_buffer.h"
#include "platform/pc_keys.h"
#include "support/expect_error.h"

namespace tock {
namespace {

// The pointers lead into the strings of `entries`, so that vector must outlive the result and stay
// unchanged. The null pointer closes the block, as it does in a process environment.
std::vector<char*> environmentOf(std::vector<std::string>& entries) {
  std::vector<char*> env;
  for (std::string& e : entries) env.push_back(e.data());
  env.push_back(nullptr);
  return env;
}

TEST(MachineFacts, SettingsFollowTheExactMatchingRules) {
  struct Case {
    std::vector<std::string> env;
    SettingValue coprocessor, snow;
  } cases[] = {
      {{}, SettingValue::unset, SettingValue::unset},
      {{"87=Y"}, SettingValue::yes, SettingValue::unset},
      {{"87=t"}, SettingValue::yes, SettingValue::unset},
      {{"87=False"}, SettingValue::no, SettingValue::unset},
      {{"87=N"}, SettingValue::unset, SettingValue::unset},   // not a value of the setting
      {{"87="}, SettingValue::unset, SettingValue::unset},
      {{"87 =Y"}, SettingValue::unset, SettingValue::unset},  // the name must meet "="
      {{"870=Y"}, SettingValue::unset, SettingValue::unset},
      {{"cgasnowchk=Y"}, SettingValue::unset, SettingValue::unset},  // upper case only
      {{"CGASNOWCHK=yes"}, SettingValue::unset, SettingValue::yes},
      {{"CGASNOWCHK=f", "87=y"}, SettingValue::yes, SettingValue::no},
      {{"XCGASNOWCHK=T"}, SettingValue::unset, SettingValue::unset},
  };
  for (Case& c : cases) {
    auto env = environmentOf(c.env);
    // An empty environment has no first entry to name in the message, hence the test before
    // env[0].
    EXPECT_EQ(readSetting(env.data(), "87"), c.coprocessor) << (c.env.empty() ? "" : c.env[0]);
    EXPECT_EQ(readSetting(env.data(), "CGASNOWCHK"), c.snow) << (c.env.empty() ? "" : c.env[0]);
  }
}

// A setting outranks what is found on the machine: 87=F turns off a coprocessor that the probe
// does find, and CGASNOWCHK=T turns on snow avoidance without a CGA card.
TEST(MachineFacts, DecisionsOnTheHost) {
  std::vector<std::string> none, noCoprocessor{"87=F"}, snow{"CGASNOWCHK=T"};
  auto e1 = environmentOf(none), e2 = environmentOf(noCoprocessor), e3 = environmentOf(snow);
  MachineFacts plain = findMachineFacts(e1.data());
  EXPECT_TRUE(plain.coprocessorInUse);  // the probe finds the host's numeric unit
  EXPECT_FALSE(plain.snowAvoidance);    // the host's display is no CGA card
  EXPECT_FALSE(findMachineFacts(e2.data()).coprocessorInUse);
  EXPECT_TRUE(findMachineFacts(e3.data()).snowAvoidance);
}

TEST(ProgramPlaces, FileNumberTimes65536PlusLine) {
  ASSERT_GT(sourceFileNumber("/some/clone/core/frame.cpp"), 0);
  EXPECT_EQ(sourceFileNumber("core/frame.cpp"), sourceFileNumber("/x/core/frame.cpp"));
  // The path must match from a whole folder name on: "notcore" merely ends in "core", so the file
  // gets 0, the answer for an unnumbered file.
  EXPECT_EQ(sourceFileNumber("/x/notcore/frame.cpp"), 0);
  EXPECT_EQ(sourceFileNumber("unknown.cpp"), 0);
  ProgramPlace here{"/clone/display/graphics.cpp", 42};
  // The file number is widened first, so that the product is formed in 64 bits.
  EXPECT_EQ(programCounter(here), std::int64_t{sourceFileNumber("display/graphics.cpp")} * 65536 + 42);
}

TEST(ProgramPlaces, EverySourceFileOfTheSystemHasItsNumber) {
  // A file that can report an error must name a fixed place; a new file is numbered
  // by appending it to the list.
  for (const char* folder : {"core", "display", "system", "clock"}) {
    // The folders are read from disk when the test runs, so a new .cpp file without a number fails
    // here with no change to the test. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TOCK_SOURCE_DIR) + "/" + folder)) {
      std::string name = entry.path().filename();
      if (entry.path().extension() != ".cpp" || name == "main.cpp") continue;
      EXPECT_GT(sourceFileNumber(std::string(folder) + "/" + name), 0) << folder << "/" << name;
    }
  }
  // Numbers once given never change meaning: the list has no repeats.
  auto files = numberedSourceFiles();
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j) EXPECT_NE(files[i], files[j]);
}

class BreakTest : public ::testing::Test {
 protected:
  void SetUp() override { startUp(); }
  void TearDown() override { platform::resetKeyBuffer(); }
};

TEST_F(BreakTest, CtrlBreakSetsTheRequestAndNeverReachesTheBuffer) {
  platform::keyboardEvent(platform::keyForCharacter('a'));
  platform::keyboardEvent(*platform::keyNamed("Ctrl+Break"));
  EXPECT_TRUE(breakRequested());
  // Only the 'a' is waiting, because the break became a request instead of a stored key.
  EXPECT_EQ(platform::keysWaiting(), 1u);
  // With Shift or Alt held the Break key is an ordinary key.
  platform::KeyEvent shifted = *platform::keyNamed("Ctrl+Break");
  shifted.shift = true;
  platform::keyboardEvent(shifted);
  EXPECT_EQ(platform::keysWaiting(), 2u);
}

TEST_F(BreakTest, CheckBreakDropsKeysTypedAheadAndEndsInOrder) {
  checkBreak();  // nothing pending: returns
  platform::keyboardEvent(platform::keyForCharacter('x'));
  platform::keyboardEvent(*platform::keyNamed("Ctrl+Break"));
  platform::keyboardEvent(platform::keyForCharacter('y'));
  int status = -1;
  try {
    // The keys typed before and after the break are both dropped, and the request is cleared, so a
    // later check would not end the program again.
    checkBreak();
  } catch (const ProgramEnded& ended) {
    status = ended.exitStatus;
  }
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(breakRequested());
  EXPECT_EQ(platform::keysWaiting(), 0u);
}

TEST_F(BreakTest, AnErrorReportEndsWithStatusOne) {
  int status = -1, number = -1;
  try {
    reportRunError(5);
  } catch (const ProgramEnded& ended) {
    status = ended.exitStatus;
    number = ended.errorNumber;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(number, 5);
}

}  // namespace
}  // namespace tock

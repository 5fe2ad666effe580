/*
 * Checks the steps that turn a command string into something an interpreter can be started with:
 * the counted tail, the time command, the text in UTF-8, the choice of interpreter, and the error
 * number for a failed start. No command is run here. The larger tests pair each input with its
 * expected result and name the failing input in the message.
 */
#include "system/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "system/interpreter.h"

namespace tock {
namespace {

TEST(CommandTail, IsCountedAndEndsInACarriageReturn) {
  EXPECT_EQ(commandTail(""), std::string("\x00\r", 2));
  // The count is 3 for "/C " plus 4 for the command. The carriage return is not counted, and an
  // empty command gets no /C at all.
  EXPECT_EQ(commandTail("time"), "\x07/C time\r");
  // 253 characters and more wrap the count byte; past 255 the command is cut.
  EXPECT_EQ(static_cast<unsigned char>(commandTail(std::string(253, 'a'))[0]), 0);
  std::string cut = commandTail(std::string(300, 'a'));
  // The cut leaves 255 characters, and 3 + 255 = 258 wraps to 258 - 256 = 2.
  EXPECT_EQ(static_cast<unsigned char>(cut[0]), 2);
  EXPECT_EQ(cut.size(), 1 + 3 + 255 + 1u);
  EXPECT_EQ(cutCommand(std::string(300, 'b')).size(), 255u);
}

TEST(IsTimeCommand, InAnyCaseButExactly) {
  for (const char* c : {"time", "TIME", "Time", "tImE"}) EXPECT_TRUE(isTimeCommand(c)) << c;
  for (const char* c : {"", "tim", "times", " time", "time ", "date", "t1me"}) EXPECT_FALSE(isTimeCommand(c)) << c;
}

TEST(HostCommandText, PcCharactersBecomeUtf8) {
  EXPECT_EQ(hostCommandText("echo \x82\xc4"), "echo \xc3\xa9\xe2\x94\x80");
  EXPECT_EQ(hostCommandText(std::string("a\0b", 3)), "ab");
}

// An environment block laid out like environ, with a null pointer after the last entry. The
// pointers lead into the strings of entries, so entries must not change after construction.
struct Environment {
  std::vector<std::string> entries;
  std::vector<char*> pointers;
  explicit Environment(std::vector<std::string> e) : entries(std::move(e)) {
    for (auto& s : entries) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
  char* const* get() { return pointers.data(); }
};

TEST(ChooseInterpreter, ComspecThenShellThenTheFallback) {
  struct Case {
    std::vector<std::string> environment;
    bool fallbackExists;
    std::optional<std::string> interpreter;
  } cases[] = {
      {{"COMSPEC=/bin/bash", "SHELL=/bin/zsh"}, true, "/bin/bash"},
      {{"COMSPEC=  /x/sh"}, true, "/x/sh"},          // leading blanks skipped
      {{"COMSPEC /x/sh"}, true, "/x/sh"},            // a blank after the name will do
      {{"COMSPEC==x"}, true, "=x"},                  // only the one character is skipped
      {{"COMSPEC="}, true, ""},                      // set but empty: nothing to run
      {{"COMSPECS=/a", "comspec=/b", "SHELL=/bin/zsh"}, true, "/bin/zsh"},
      {{"SHELL="}, true, "/bin/sh"},
      {{"PATH=/bin"}, true, "/bin/sh"},
      {{"PATH=/bin"}, false, std::nullopt},          // error 5
  };
  for (auto& c : cases) {
    Environment environment(c.environment);
    EXPECT_EQ(chooseInterpreter(environment.get(), c.fallbackExists), c.interpreter) << c.environment[0];
  }
}

TEST(StartErrorNumber, HostErrorsAsThePcNumberedThem) {
  // ENOENT alone does not settle the number: the path decides between 53 and 76.
  struct Case {
    int error;
    const char* path;
    int number;
  } cases[] = {
      {ENOENT, "/bin/missing", 53}, {ENOENT, "/missing/sh", 76}, {ENOENT, "sh", 53},
      {ENOTDIR, "/etc/passwd/sh", 76}, {EACCES, "/tmp", 75},      {EISDIR, "/tmp", 75},
      {EMFILE, "/bin/sh", 67},      {ENFILE, "/bin/sh", 67},      {ENOMEM, "/bin/sh", 7},
      {ENOEXEC, "/bin/sh", 51},     {E2BIG, "/bin/sh", 51},
  };
  for (const Case& c : cases) EXPECT_EQ(startErrorNumber(c.error, c.path), c.number) << c.error << " " << c.path;
}

}  // namespace
}  // namespace tock

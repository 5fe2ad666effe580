/*
 * Runs real commands through runShell and checks the screen, the keys, the processes left behind
 * and the errors. Most tests set the text position, run a command through the fixture's helpers,
 * which keep it from hanging, and then read rows of the picture. Tests that must act while a
 * command runs use a second thread that first waits for some output, since runShell blocks its
 * caller. Process ids reach the test through files the shell writes.
 */
#include "system/run_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/frame.h"
#include "display/display_state.h"
#include "platform/display_memory.h"
#include "platform/program_sleep.h"
#include "shell_fixture.h"
#include "support/expect_error.h"

namespace tock::testing {
namespace {

using platform::Cell;

// Rows 1-25 each filled with one letter, so that moves show.
void fillScreen() {
  platform::DisplayMemory::Access access(platform::display());
  for (int row = 0; row < platform::kTextRows; ++row)
    access.fillRows(row, row, Cell{static_cast<std::uint8_t>('A' + row), 7});
}

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

// Gone, or a zombie of some other parent: nothing of the command runs any more.
bool stillRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name in parentheses may itself hold spaces or parentheses, so the last closing one is
  // sought. The state letter stands two characters after it, as in "12 (sleep) S".
  std::size_t close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] != 'Z';
}

// Gives 0 when the file is missing or holds no number.
pid_t pidFrom(const std::string& file) {
  std::ifstream in(file);
  pid_t pid = 0;
  in >> pid;
  return pid;
}

class RunShellTest : public ShellTest {};

TEST_F(RunShellTest, OutputBeginsAtTheTextPositionAndThePositionStays) {
  fillScreen();
  textPosition(12, 6);
  runShellWithin("echo hello; printf abc");
  // Row 12 was filled with L, the twelfth letter. The output covers columns 6 to 10 only, so 5 + 5
  // + 70 = 80 columns are accounted for, and the next line starts at column 1.
  EXPECT_EQ(rowText(12), repeated('L', 5) + "hello" + repeated('L', 70));
  EXPECT_EQ(rowText(13), "abc" + repeated('M', 77));
  EXPECT_EQ(rowText(11), repeated('K', 80));
  // The program's own position is zero-based and still where textPosition(12, 6) put it, however
  // far the output went.
  EXPECT_EQ(displayState().row, 11);
  EXPECT_EQ(displayState().column, 5);
  EXPECT_FALSE(picture().cursorShown);
}

TEST_F(RunShellTest, ScrollingMovesWhatWasOnTheScreen) {
  fillScreen();
  textPosition(25, 1);
  runShellWithin("echo one; echo two");
  // Each of the two newlines on the bottom row scrolls by one, so row 1 shows the third letter.
  // The old row 25 of Ys, with "one" written over its start, ends up in row 23.
  EXPECT_EQ(rowText(1), repeated('C', 80));
  EXPECT_EQ(rowText(22), repeated('X', 80));
  EXPECT_EQ(rowText(23), "one" + repeated('Y', 77));
  EXPECT_EQ(rowText(24), "two" + repeated(' ', 77));
  EXPECT_EQ(rowText(25), repeated(' ', 80));
}

TEST_F(RunShellTest, TerminalColoursBecomeTextAttributes) {
  struct Case {
    const char* sequence;
    std::uint8_t attribute;
  } cases[] = {
      {"", 0x07},                      // the program's attribute for the default pen
      {"\\033[31m", 0x04},             // red
      {"\\033[1;34m", 0x09},           // bold blue is bright blue
      {"\\033[93m", 0x0E},             // bright yellow
      {"\\033[42m", 0x27},             // green background
      {"\\033[46;1m", 0x3F},           // bold default on cyan
      {"\\033[7m", 0x70},              // reverse
      {"\\033[5;33m", 0x86},           // blink, brown
      {"\\033[38;5;21m", 0x01},        // 256 colours: the nearest of the sixteen
      {"\\033[38;2;255;85;255m", 0x0D},  // and from RGB
      {"\\033[105m", 0x57},            // a bright background loses its brightness
  };
  std::string script = "printf '";
  // Each case starts from a reset pen and prints one X, so case i is found in column i of the row.
  for (const Case& c : cases) script += std::string("\\033[0m") + c.sequence + "X";
  script += "'";
  textPosition(3, 1);
  runShellWithin(script);
  const platform::Picture p = picture();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(p.cell(2, static_cast<int>(i)).ch, 'X');
    EXPECT_EQ(p.cell(2, static_cast<int>(i)).attr, cases[i].attribute) << "for " << cases[i].sequence;
  }
}

TEST_F(RunShellTest, InteractiveShellTakesKeysUntilExit) {
  textPosition(5, 1);
  runShellTyping("", "ready> ", keysOf("echo hi; exit\r"));
  // The prompt is the PS1 that the fixture sets, and the keys show up behind it because the
  // terminal echoes them.
  EXPECT_EQ(rowText(5).substr(0, 21), "ready> echo hi; exit ");
  EXPECT_EQ(rowText(6).substr(0, 3), "hi ");
  EXPECT_EQ(displayState().row, 4);
  EXPECT_FALSE(platform::keyWaiting());
}

TEST_F(RunShellTest, TypedAheadKeysGoToWhoeverReadsNext) {
  // As in the PC's key buffer: the interpreter reads what was typed before it started,
  // and what it leaves is the program's.
  for (const platform::KeyEvent& key : keysOf("\rn")) platform::keyboardEvent(key);
  // The time command takes the line up to the carriage return, and the n after it must still be
  // waiting.
  runShellWithin("time");
  // Stops the test here when no key is left, since the next line uses the result of takeKey
  // unchecked.
  ASSERT_TRUE(platform::keyWaiting());
  EXPECT_EQ(platform::takeKey()->code, 'n');
  for (const platform::KeyEvent& key : keysOf("exit\r")) platform::keyboardEvent(key);
  textPosition(20, 1);
  runShellWithin("");  // would not return without them
  EXPECT_TRUE(screenShows("exit"));
}

TEST_F(RunShellTest, ALongCommandIsCutTo255Characters) {
  std::string command = "echo " + repeated('a', 295);
  textPosition(1, 1);
  runShellWithin(command);
  std::size_t count = 0;
  for (int row = 1; row <= 5; ++row)
    for (char c : rowText(row)) count += c == 'a';
  // "echo " takes 5 of the 255 characters that are kept, which leaves 250 letters.
  EXPECT_EQ(count, 250u);
}

TEST_F(RunShellTest, TerminalAnswersGoBackToTheCommand) {
  // A cursor position report: the command reads the answer and prints it.
  textPosition(12, 1);
  // The answer has no newline, so line mode is switched off to let it be read, and echo is off so
  // that it shows only once. Escape, bracket, 12, semicolon, 1 and R make the 7 bytes that head
  // waits for.
  runShellWithin("stty -icanon -echo min 1; printf '\\033[6n'; head -c 7 | tr -d '\\033'; stty sane");
  EXPECT_EQ(rowText(12).substr(0, 7), "[12;1R ");
}

TEST_F(RunShellTest, TheShellSeesAnXtermOfTheScreensSize) {
  textPosition(1, 1);
  runShellWithin("echo $TERM; stty size");
  EXPECT_EQ(rowText(1).substr(0, 6), "xterm ");
  EXPECT_EQ(rowText(2).substr(0, 6), "25 80 ");
}

TEST_F(RunShellTest, CtrlBreakInterruptsTheCommandNotTheProgram) {
  textPosition(1, 1);
  auto keys = keysOf("");
  keys.push_back(ctrlBreak());
  runShellTyping("echo waiting; sleep 30", "waiting", keys);
  // The break must be used up by the command; a request left over would end the program later.
  EXPECT_FALSE(breakRequested());
}

TEST_F(RunShellTest, ABackgroundJobDoesNotHoldTheShellOpen) {
  // The process id in the name keeps test runs going on at the same time apart.
  std::string pidFile = ::testing::TempDir() + "tock_background_pid_" + std::to_string(getpid());
  // The job ignores the hangup and keeps the terminal open as its output.
  runShellWithin("trap '' HUP; sleep 30 & echo $! > " + pidFile + "; echo started", std::chrono::seconds(20));
  EXPECT_TRUE(screenShows("started"));
  pid_t job = pidFrom(pidFile);
  // Must stop the test before the kill below, because kill with process id 0 signals the test's
  // own process group.
  ASSERT_GT(job, 0);
  EXPECT_TRUE(stillRunning(job)) << "the job should have outlived the shell";
  kill(job, SIGKILL);
  std::remove(pidFile.c_str());
}

TEST_F(RunShellTest, AnInterpreterKilledBySignalEndsTheCommandOnly) {
  textPosition(1, 1);
  runShellWithin("kill -9 $$");
  runShellWithin("echo after");
  // The position did not move, so the second command writes in row 1 again.
  EXPECT_EQ(rowText(1).substr(0, 6), "after ");
}

TEST_F(RunShellTest, InterpreterFromShellWithoutComspec) {
  setEnvironment("COMSPEC", std::nullopt);
  setEnvironment("SHELL", "/bin/sh");
  textPosition(1, 1);
  runShellWithin("echo via shell");
  EXPECT_EQ(rowText(1).substr(0, 10), "via shell ");
}

// Removes the file of process ids in TearDown, so it goes even when an assertion leaves the test
// early.
class EndCommandsTest : public ShellTest {
 protected:
  std::string pidFile = ::testing::TempDir() + "tock_end_pids_" + std::to_string(getpid());
  void TearDown() override {
    std::remove(pidFile.c_str());
    ShellTest::TearDown();
  }
};

TEST_F(EndCommandsTest, AnEndRequestEndsTheCommandWithTheProgram) {
  // The shell and its job both ignore the hangup: they are killed after the grace.
  std::string command = "trap '' HUP; sleep 30 & echo $$ $! > " + pidFile + "; echo running; wait";
  // Waits for the command's output before asking for the end. The shell writes the file before it
  // prints "running", so both ids are there by then.
  std::thread ender([] {
    while (!screenShows("running")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::requestEnd();
  });
  EXPECT_THROW(runShellWithin(command), ProgramEnded);
  // Must come before any ASSERT: leaving the test with the thread unjoined would terminate the
  // whole process.
  ender.join();
  std::ifstream in(pidFile);
  pid_t shell = 0, job = 0;
  in >> shell >> job;
  ASSERT_GT(job, 0);
  EXPECT_FALSE(stillRunning(shell));
  EXPECT_FALSE(stillRunning(job));
  EXPECT_FALSE(platform::commandRunning());
  EXPECT_EQ(lastPicture().cell(0, 0).ch, 'r') << "the command's output stays for the last picture";
}

// Unlike an end request, endCommands ends just the command: runShell returns normally and no
// ProgramEnded is thrown.
TEST_F(EndCommandsTest, EndCommandsFromAnotherThreadEndsTheRunningCommand) {
  std::thread ender([] {
    while (!platform::commandRunning() || !screenShows("running"))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    endCommands();
  });
  runShellWithin("echo $$ > " + pidFile + "; echo running; sleep 30");
  ender.join();
  EXPECT_FALSE(stillRunning(pidFrom(pidFile)));
  EXPECT_FALSE(platform::commandRunning());
}

class InterpreterFailureTest : public ShellTest {};

TEST_F(InterpreterFailureTest, AnInterpreterThatCannotStartIsReported) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(::testing::TempDir()) / ("tock_interpreters_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "folder");
  std::ofstream(folder / "plain") << "#!/bin/sh\necho never\n";
  // Without any execute bit even root is refused, so the case gives the same error for every user.
  chmod((folder / "plain").c_str(), 0644);
  struct Case {
    std::string comspec;
    std::string command;
    int error;
  } cases[] = {
      {(folder / "missing").string(), "echo x", 53},       // file not found
      {(folder / "nowhere" / "sh").string(), "echo x", 76},  // path not found
      {(folder / "plain" / "sh").string(), "echo x", 76},    // a file on the way
      {(folder / "folder").string(), "echo x", 75},        // access denied
      {(folder / "plain").string(), "echo x", 75},         // not executable, even for root
      {(folder / "missing").string(), "", 53},
      {(folder / "missing").string(), "time", 53},         // the time command is the interpreter's
      {(folder / "plain").string(), "TIME", 75},
  };
  for (const Case& c : cases) {
    restart();
    // Set after restart for each case; the fixture puts the original value back in TearDown.
    setEnvironment("COMSPEC", c.comspec);
    EXPECT_RUN_ERROR(runShell(c.command), c.error);
    EXPECT_FALSE(lastPicture().cursorShown) << "the cursor is the program's again before the report";
  }
  fs::remove_all(folder);
}

TEST_F(InterpreterFailureTest, TheNameMustBeExactlyComspec) {
  // Had either of the similar names been taken for COMSPEC, the interpreter could not start and
  // "fine" would not appear.
  setEnvironment("COMSPEC", std::nullopt);
  setEnvironment("comspec", "/nonexistent");
  setEnvironment("COMSPECX", "/nonexistent");
  setEnvironment("SHELL", "/bin/sh");
  textPosition(1, 1);
  runShellWithin("echo fine");
  EXPECT_TRUE(screenShows("fine"));
}

class FloodTest : public ShellTest {};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kFloodBytes = 10'000'000;  // the sanitizers are slow; the path is the same
#else
// Both sizes are multiples of 80, and the test needs that: the x's then end in a full row.
constexpr long kFloodBytes = 100'000'000;
#endif

TEST_F(FloodTest, AHundredMegabytesEndWithTheProgramRunning) {
  textPosition(1, 1);
  runShellWithin("head -c " + std::to_string(kFloodBytes) + " /dev/zero | tr '\\0' x; echo; echo done",
                 std::chrono::seconds(240));
  // The last row of x's is full, and the first echo only moves on to the next row, where "done"
  // goes. Its newline leaves row 25 empty and the x's in row 23.
  EXPECT_EQ(rowText(23), repeated('x', 80));
  EXPECT_EQ(rowText(24).substr(0, 5), "done ");
  runShellWithin("echo again");
  EXPECT_TRUE(screenShows("again"));
}

TEST_F(FloodTest, CtrlBreakStopsAFlood) {
  textPosition(1, 1);
  // The command never ends by itself, so returning at all shows that the key got through the
  // stream of output.
  runShellTyping("yes flood", "flood", {ctrlBreak()});
  EXPECT_FALSE(breakRequested());
}

}  // namespace
}  // namespace tock::testing

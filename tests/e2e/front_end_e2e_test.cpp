// tockmere as a user starts it: options, scripts, exit statuses, signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/run_program.h"

namespace tock {
namespace {

using testing::RunOptions;
using testing::RunResult;
using testing::runHeadless;
using testing::runProgram;

const std::string kOpening = "type \\r\ntype n\\r\ntype \\r\n";  // keep the time, no tones, no alarm

TEST(FrontEnd, OptionsHelpAndVersion) {
  RunResult help = runProgram(testing::binaryPath("tockmere"), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tockmere"), std::string::npos);
  RunResult version = runProgram(testing::binaryPath("tockmere"), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tockmere 1.0.0\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } bad[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--clock", "25:00:00"}, "--clock takes a time HH:MM:SS"},
      {{"--speaker", "loud"}, "--speaker takes model or raw"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--scale"}, "--scale needs a number"},
  };
  for (const Case& c : bad) {
    RunResult r = runProgram(testing::binaryPath("tockmere"), c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.err.rfind("tockmere: " + c.says, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(FrontEnd, AMissingFontIsOneLineAndStatusOne) {
  RunResult r = runProgram(testing::binaryPath("tockmere"), {"--font", "/nonexistent/font.ttf", "--terminal"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("/nonexistent/font.ttf"), std::string::npos) << r.err;
}

TEST(FrontEnd, ABadScriptLineRunsNothingAndNamesTheLine) {
  RunResult r = runHeadless("dump -\nwait 1\nwiat 2\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");  // the dump on line 1 did not run
  EXPECT_NE(r.err.find("line 3: unknown command 'wiat'"), std::string::npos) << r.err;
}

TEST(FrontEnd, AnUntilThatTimesOutEndsWithStatusThree) {
  RunResult r = runHeadless("until never on the screen within 2\ndump -\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("line 1: until timed out"), std::string::npos) << r.err;
}

TEST(FrontEnd, AnErrorReportEndsWithStatusOneAndOneLineOnStandardError) {
  // The interpreter is missing at the time command: "file not found" in a folder that
  // exists, "path not found" where the folder is missing. The report stands on the
  // screen as it was before the end, and as one line on standard error.
  struct Case {
    std::string comspec, report;
  } cases[] = {{"/tmp/tockmere-no-such-command", "Error 53  at pgm-ctr: "},
               {"/tockmere-no-such-folder/command.com", "Error 76  at pgm-ctr: "}};
  for (const Case& c : cases) {
    RunOptions options;
    options.environment = {"COMSPEC=" + c.comspec};
    RunResult r = runHeadless("dump -\n", {"--clock", "08:00:00"}, options);
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.err.substr(0, c.report.size()), c.report) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    std::string line = r.err.substr(0, r.err.size() - 1);
    EXPECT_NE(r.out.find("\n" + line), std::string::npos) << r.out;
  }
}

TEST(FrontEnd, OrdinaryEndsReturnZero) {
  for (const std::string& end : {std::string("close\n"), std::string(""), std::string("key Ctrl+Break\nwait 1\n")}) {
    RunResult r = runHeadless(kOpening + "until Press Esc within 10\n" + end, {"--clock", "08:00:00"});
    EXPECT_EQ(r.status, 0) << end << r.err;
  }
}

TEST(FrontEnd, ADumpAfterTheEndShowsTheScreenBeforeItWasGivenBack) {
  // Ctrl+Break in the clock ends at the next printing of the time: the four-colour
  // screen is given back for the text screen found at start, but the dump shows it.
  RunResult r = runHeadless(kOpening + "wait 20\nkey Ctrl+Break\nwait 2\ndump -\n", {"--clock", "08:00:00"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 7), "mode 5\n") << r.out.substr(0, 40);
}

TEST(FrontEnd, SigtermDuringACommandEndsInOrderWithNothingLeft) {
  // A command line no other process has: the sleep's own arguments.
  std::string marker = "sleep 6" + std::to_string(getpid() % 1000) + ".5";
  int pid = -1;
  RunOptions options;
  options.environment = {"COMSPEC=/bin/sh", "PS1=$ "};
  options.started = [&](int p) { pid = p; };
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (pid > 0) kill(pid, SIGTERM);
  });
  auto start = std::chrono::steady_clock::now();
  RunResult r = runHeadless(kOpening + "wait 12\ntype S\nuntil $ within 5\ntype " + marker +
                                "\\r\nuntil never on the screen within 50\n",
                            {"--clock", "08:00:00"}, options);
  signaller.join();
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_LT(took, std::chrono::seconds(10));
  // The command's process is gone: no process has the marker as its name.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    FILE* f = std::fopen((entry.path() / "cmdline").c_str(), "r");
    if (!f) continue;
    char buffer[256] = {};
    std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    std::replace(buffer, buffer + n, '\0', ' ');
    EXPECT_NE(std::string(buffer, n).find(marker), 0u) << "left running: " << name;
  }
}

}  // namespace
}  // namespace tock

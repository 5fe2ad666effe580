// Runs a program of the build (tockmere, tockprobe) as a user would, for end-to-end tests.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tock::testing {

struct RunResult {
  int status = -1;     // exit status, or 128 + signal
  std::string out;     // standard output
  std::string err;     // standard error
  bool timedOut = false;
};

struct RunOptions {
  std::string input;                        // standard input
  std::vector<std::string> environment;     // extra NAME=VALUE entries
  std::chrono::seconds limit{60};
  // Called with the child's pid once it runs (e.g. to send it a signal later).
  std::function<void(int pid)> started;
};

RunResult runProgram(const std::string& path, const std::vector<std::string>& args,
                     const RunOptions& options = {});

std::string binaryPath(const std::string& name);  // in the build tree
std::string sourcePath(const std::string& relative);

// A script written to a fresh temporary file; removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& contents, const std::string& suffix = "");
  ~TempFile();
  const std::string& path() const { return path_; }
  std::string read() const;

 private:
  std::string path_;
};

// tockmere --headless --script (a temporary file holding `script`) and more arguments.
RunResult runHeadless(const std::string& script, const std::vector<std::string>& args = {},
                      const RunOptions& options = {});

}  // namespace tock::testing

/*
 * Starts a program with three pipes, feeds its input and collects both outputs in one poll loop
 * until they close or the time limit passes, then reaps it. Input and output must be served
 * together: a child blocked on a full output pipe would stop reading its input. runHeadless builds
 * on this with a script in a temporary file.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tock::testing {

std::string binaryPath(const std::string& name) { return std::string(TOCK_BINARY_DIR) + "/" + name; }

std::string sourcePath(const std::string& relative) { return std::string(TOCK_SOURCE_DIR) + "/" + relative; }

RunResult runProgram(const std::string& path, const std::vector<std::string>& args, const RunOptions& options) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps the original pipe ends out of the child, which gets only the copies made
  // by dup2. If it inherited the write end of its own input, it would never see the end of that
  // input.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  // The child starts with no signals blocked, whatever mask the test process has.
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child the leader of a new process group numbered like its pid, so the
  // kill(-pid) below also reaches processes it started in that group.
  posix_spawnattr_setpgroup(&attributes, 0);

  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into the strings of argv, which must not change until the spawn is done.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), options.environment.begin(), options.environment.end());
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  pid_t pid;
  RunResult result;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent must drop the child's ends, or the reads below would never meet end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    result.err = "cannot start " + path;
    return result;
  }
  // Runs before the deadline is set, so its time does not count against the limit.
  if (options.started) options.started(pid);

  std::size_t written = 0;
  // Non-blocking, so input larger than the pipe cannot hold up the reading of the outputs.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  // Closing at once lets the child read end of file; poll ignores the negative descriptor.
  if (options.input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + options.limit;
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3] = {{out[0], static_cast<short>(outOpen ? POLLIN : 0), 0},
                     {err[0], static_cast<short>(errOpen ? POLLIN : 0), 0},
                     {in[1], static_cast<short>(in[1] >= 0 ? POLLOUT : 0), 0}};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remainder is cut to whole milliseconds, so less than 1 ms left already counts as over.
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(-pid, SIGKILL);
      break;
    }
    // After an interrupted wait the remaining time is worked out afresh.
    if (poll(fds, 3, static_cast<int>(left.count())) < 0) continue;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        (i == 0 ? outOpen : errOpen) = false;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(in[1], options.input.data() + written, options.input.size() - written);
      // A write may take only part of the input; the next one goes on from there.
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == options.input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed at the limit gives 128 + 9 = 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TempFile::TempFile(const std::string& contents, const std::string& suffix) {
  std::string pattern = "/tmp/tockmere-test-XXXXXX" + suffix;
  // Replaces the X's in place, leaving the suffix, so the path is taken from the pattern
  // afterwards.
  int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  path_ = pattern;
  if (fd >= 0) {
    ssize_t ignored = write(fd, contents.data(), contents.size());
    (void)ignored;
    close(fd);
  }
}

TempFile::~TempFile() { unlink(path_.c_str()); }

std::string TempFile::read() const {
  std::ifstream in(path_, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

RunResult runHeadless(const std::string& script, const std::vector<std::string>& args, const RunOptions& options) {
  // The file outlives the run because runProgram returns only after waiting for the child.
  TempFile file(script, ".tock");
  std::vector<std::string> all{"--headless", "--script", file.path()};
  all.insert(all.end(), args.begin(), args.end());
  return runProgram(binaryPath("tockmere"), all, options);
}

}  // namespace tock::testing

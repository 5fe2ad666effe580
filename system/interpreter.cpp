#include "system/interpreter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tock {
namespace {

std::optional<std::string> shellOf(char* const* environment) {
  constexpr std::string_view kName = "SHELL=";
  for (char* const* entry = environment; entry && *entry; ++entry) {
    std::string_view e(*entry);
    if (e.starts_with(kName) && e.size() > kName.size()) return std::string(e.substr(kName.size()));
  }
  return std::nullopt;
}

bool folderExists(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return true;  // the current folder
  std::string folder(slash == 0 ? "/" : path.substr(0, slash));
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<std::string> comspecOf(char* const* environment) {
  constexpr std::string_view kName = "COMSPEC";
  for (char* const* entry = environment; entry && *entry; ++entry) {
    std::string_view e(*entry);
    if (!e.starts_with(kName)) continue;
    if (e.size() == kName.size()) return std::string();
    char after = e[kName.size()];
    if (after != '=' && after != ' ') continue;
    std::string_view value = e.substr(kName.size() + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return std::string(value);
  }
  return std::nullopt;
}

std::optional<std::string> chooseInterpreter(char* const* environment, bool fallbackExists) {
  if (auto comspec = comspecOf(environment)) return comspec;
  if (auto shell = shellOf(environment)) return shell;
  if (fallbackExists) return std::string(kFallbackInterpreter);
  return std::nullopt;
}

// The PC's loader also met critical errors (a drive not ready, a write-protected disk)
// and had numbers for them; nothing on the host raises one, so no table stands here.
int startErrorNumber(int error, std::string_view path) {
  switch (error) {
    case ENOENT: return folderExists(path) ? 53 : 76;  // file not found / path not found
    case ENOTDIR: return 76;
    case EACCES: case EPERM: case EISDIR: return 75;   // access denied
    default: return resourceErrorNumber(error);
  }
}

int resourceErrorNumber(int error) {
  switch (error) {
    case EMFILE: case ENFILE: return 67;  // too many open files
    case ENOMEM: return 7;                // insufficient memory
    default: return 51;
  }
}

int interpreterCheck(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return startErrorNumber(errno, path);
  if (S_ISDIR(info.st_mode)) return startErrorNumber(EISDIR, path);
  if (access(path.c_str(), X_OK) != 0) return startErrorNumber(errno, path);
  return 0;
}

}  // namespace tock

/*
 * Compares a frame with a reference PNG and turns the outcome into a test result. The three kinds
 * of mismatch (unreadable reference, other size, other pixels) only fill in a message; what is
 * then written, the reference itself or a copy beside it, is decided once at the end.
 */
#include "support/golden_image.h"

#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"

namespace tock::testing {
namespace {

// For example, tests/a/b.png becomes tests/a/b.actual.png in the same directory.
std::string actualPathOf(const std::string& path) {
  std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + ".actual.png")).string();
}

// Only the exact value 1 counts; an unset variable or another value leaves the references alone.
bool updating() {
  const char* update = std::getenv("TOCK_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

}  // namespace

::testing::AssertionResult matchesGolden(const platform::RgbImage& actual, const std::string& reference) {
  const std::string path = std::string(TOCK_SOURCE_DIR) + "/" + reference;
  const std::string actualPath = actualPathOf(path);
  std::string error;
  std::optional<platform::RgbImage> expected = platform::readPng(path, error);

  std::string mismatch;
  if (!expected) {
    mismatch = "no reference (" + error + ")";
  } else if (expected->width != actual.width || expected->height != actual.height) {
    mismatch = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", reference " + std::to_string(expected->width) + "x" + std::to_string(expected->height);
  } else {
    // The sizes are equal here, so both images can be read at the same coordinates.
    long differing = 0;
    for (int y = 0; y < actual.height; ++y)
      for (int x = 0; x < actual.width; ++x) differing += !(actual.at(x, y) == expected->at(x, y));
    if (differing == 0) {
      // Clears away the frame of an earlier failure; it is no error when there is none.
      std::filesystem::remove(actualPath);
      return ::testing::AssertionSuccess();
    }
    mismatch = std::to_string(differing) + " pixels differ";
  }

  // Reached only after a mismatch, so a matching reference is not rewritten even when updating.
  if (updating()) {
    if (!platform::writePng(path, actual, error)) return ::testing::AssertionFailure() << error;
    std::filesystem::remove(actualPath);
    return ::testing::AssertionSuccess() << reference << " written anew";
  }
  if (!platform::writePng(actualPath, actual, error))
    return ::testing::AssertionFailure() << reference << ": " << mismatch << "; " << error;
  return ::testing::AssertionFailure() << reference << ": " << mismatch << "; actual frame in " << actualPath;
}

}  // namespace tock::testing

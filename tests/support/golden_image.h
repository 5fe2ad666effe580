// Golden images: a rendered frame against a reference PNG, compared by decoded pixels.
// On a mismatch the actual frame is written beside the reference as NAME.actual.png and
// the check fails with the count of differing pixels. With TOCK_UPDATE_GOLDEN=1 in the
// environment, a missing or differing reference is written anew instead (then look at it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/rgb_image.h"

namespace tock::testing {

// `reference` is a path relative to the source tree (tests/...).
::testing::AssertionResult matchesGolden(const platform::RgbImage& actual, const std::string& reference);

}  // namespace tock::testing

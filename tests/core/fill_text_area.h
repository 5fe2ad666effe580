// Fills the text area so that exactly `leave` bytes stay free.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.h"

namespace tock {

inline std::vector<Text> fillTextArea(std::size_t leave) {
  std::vector<Text> fillers;
  while (textAreaFree() > leave) {
    const std::size_t room = textAreaFree() - leave;
    std::size_t cost = std::min(room, kMaxTextLength + kTextOverhead);
    // No text costs 8 bytes or less: keep enough back for one more.
    if (room - cost != 0 && room - cost <= kTextOverhead) cost -= kTextOverhead + 1;
    fillers.emplace_back(std::string(cost - kTextOverhead, 'f'));
  }
  EXPECT_EQ(textAreaFree(), leave);
  return fillers;
}

}  // namespace tock

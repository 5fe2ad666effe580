// Checks that a statement ends the program with a given error number.
#pragma once

#include <gtest/gtest.h>

#include "core/frame.h"

// The number stays -1 when the statement finishes without ending the program, so that case fails
// against a real error number. Exceptions of other types pass through to the test. A comma outside
// parentheses in the statement would split it into two macro arguments.
#define EXPECT_RUN_ERROR(statement, number)                                            \
  do {                                                                                 \
    int tock_reported_ = -1;                                                           \
    try {                                                                              \
      statement;                                                                       \
    } catch (const ::tock::ProgramEnded& ended) {                                      \
      tock_reported_ = ended.errorNumber;                                              \
    }                                                                                  \
    EXPECT_EQ(tock_reported_, (number)) << "for " #statement;                          \
  } while (0)

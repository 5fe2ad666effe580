/*
 * Checks that reportRunError raises the error number it is given.
 */
#include <gtest/gtest.h>

#include "support/expect_error.h"

TEST(Frame, ReportRunErrorEndsTheProgram) { EXPECT_RUN_ERROR(tock::reportRunError(5), 5); }

/*
 * Checks how numberToText writes extended-precision numbers: up to sixteen significant digits, a
 * blank in the sign place of numbers that are not negative, and plain or exponent form depending
 * on size. The results are Text objects stored in the shared text area, so each test resets the
 * area first. Infinities and NaN give error 6, and a full area gives error 14.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/numbers.h"
#include "fill_text_area.h"
#include "support/expect_error.h"

namespace tock {
namespace {

struct Printed {
  Number value;
  const char* text;
};

class NumberToText : public ::testing::Test {
 protected:
  void SetUp() override { resetTextArea(); }
};

// Expected texts come from an exact-arithmetic reference, not from this code.
TEST_F(NumberToText, WritesSixteenDigitsOfTheExactValueInTheFormOfItsDecade) {
  // The form is chosen after rounding: from .1 to below 1E+016 a number is written plainly,
  // otherwise with an exponent of at least three digits. So 9999999999999999.5 rounds up to
  // 1E+016. A half at the sixteenth digit goes to even: 1234567890123456.5 ends in 6, but
  // 1234567890123457.5 ends in 8.
  const Printed cases[] = {
      {0.0L, " 0"},
      {-0.0L, " 0"},
      {7, " 7"},
      {-1, "-1"},
      {2, " 2"},
      {20, " 20"},
      {100, " 100"},
      {107, " 107"},
      {123, " 123"},
      {159, " 159"},
      {0.5L, " .5"},
      {-0.25L, "-.25"},
      {100.5L, " 100.5"},
      {100 + Number{0.3f}, " 100.3000000119209"},
      {Number{0.1f}, " .1000000014901161"},
      {0.0625L, " 6.25E-002"},
      {-0.0625L, "-6.25E-002"},
      {1e16L, " 1E+016"},
      {1.5e16L, " 1.5E+016"},
      {0.1L, " .1"},
      {Number{0.1}, " .1"},
      {0x1.9999999999999998p-4L, " .1"},
      {0.09999999999999L, " 9.999999999999E-002"},
      {0.0999999999999999999L, " .1"},
      {1e15L, " 1000000000000000"},
      {1e15L - 1, " 999999999999999"},
      {1e15L + 0.5L, " 1000000000000000"},
      {999999999999999.5L, " 999999999999999.5"},
      {999999999999999.97L, " 1000000000000000"},
      {1e16L - 1, " 9999999999999999"},
      {9999999999999999.5L, " 1E+016"},
      {1e16L + 2, " 1E+016"},
      {12345678901234567.0L, " 1.234567890123457E+016"},
      {-1e16L, "-1E+016"},
      {1234567890123456.5L, " 1234567890123456"},
      {1234567890123457.5L, " 1234567890123458"},
      {123456789012345.6L, " 123456789012345.6"},
      {-100.5L, "-100.5"},
      {0.999999999999999999L, " 1"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298464324817E-045"},
      {std::numeric_limits<float>::min(), " 1.175494350822288E-038"},
      {std::numeric_limits<float>::max(), " 3.402823466385289E+038"},
      {-std::numeric_limits<float>::max(), "-3.402823466385289E+038"},
      {std::numeric_limits<double>::max(), " 1.797693134862316E+308"},
      {std::numeric_limits<Number>::denorm_min(), " 3.645199531882475E-4951"},
      {std::numeric_limits<Number>::max(), " 1.189731495357232E+4932"},
  };
  for (const Printed& c : cases) {
    // The cast to double serves the message only; the text was made from the full value.
    EXPECT_EQ(numberToText(c.value).view(), c.text) << "for " << static_cast<double>(c.value);
  }
}

TEST_F(NumberToText, EndsOneHundredPlusHWithTheTwoDigitsOfH) {
  for (int h = 0; h <= 59; ++h) {
    const Text text = numberToText(100 + static_cast<Number>(static_cast<float>(h)));
    const std::string want = std::to_string(100 + h);
    EXPECT_EQ(text.view(), " " + want);
    // The added hundred keeps the leading zero: 7 becomes " 107", whose last two characters are
    // "07".
    EXPECT_EQ(text.view().substr(text.size() - 2), want.substr(1));
  }
}

TEST_F(NumberToText, RefusesInfinitiesAndNaNWithError6) {
  EXPECT_RUN_ERROR(numberToText(std::numeric_limits<Number>::infinity()), 6);
  EXPECT_RUN_ERROR(numberToText(-std::numeric_limits<Number>::infinity()), 6);
  EXPECT_RUN_ERROR(numberToText(std::numeric_limits<Number>::quiet_NaN()), 6);
}

TEST_F(NumberToText, GivesError14WhenTheAreaIsFull) {
  // One byte of text would fit, but " 7" needs two with its sign blank. The fillers must stay in a
  // named variable, since their space is freed with them.
  const auto fillers = fillTextArea(kTextOverhead + 1);
  EXPECT_RUN_ERROR(numberToText(7), 14);
  EXPECT_EQ(textAreaFree(), kTextOverhead + 1);
}

}  // namespace
}  // namespace tock

/*
 * Checks arithmetic support on extended-precision values: the fault latch, conversion to 16-bit
 * integers, comparison, storing as single, and the trigonometric functions. Conversion, comparison
 * and the trigonometric functions do not throw on bad input; they latch a fault, which
 * checkNumberError() later raises as a run error and clears. storeNumber raises its error at once.
 * The latch is shared state, so the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/numbers.h"
#include "support/expect_error.h"

namespace tock {
namespace {

constexpr Number kNaN = std::numeric_limits<Number>::quiet_NaN();
constexpr Number kInfinity = std::numeric_limits<Number>::infinity();

class Numbers : public ::testing::Test {
 protected:
  void SetUp() override { clearNumericFault(); }
  void TearDown() override { clearNumericFault(); }
};

TEST_F(Numbers, EachFaultIsRaisedWithItsErrorNumber) {
  // Five faults share the three error numbers 5, 6 and 11, so a number alone does not tell which
  // fault was latched.
  const std::pair<NumericFault, int> cases[] = {
      {NumericFault::overflow, 6},        {NumericFault::zeroDivide, 11},
      {NumericFault::invalidIntegerStore, 6}, {NumericFault::invalidDivision, 11},
      {NumericFault::invalid, 5},
  };
  for (const auto& [fault, error] : cases) {
    latchNumericFault(fault);
    EXPECT_EQ(latchedFaultError(), error);
    EXPECT_RUN_ERROR(checkNumberError(), error);
    EXPECT_EQ(latchedFaultError(), 0) << "raising clears the fault";
  }
  checkNumberError();  // nothing latched: returns
}

TEST_F(Numbers, TheFirstLatchedFaultStaysUntilRaised) {
  latchNumericFault(NumericFault::zeroDivide);
  // Later faults are dropped, not queued: once 11 has been raised the latch is empty, and only a
  // fresh fault can give 5.
  latchNumericFault(NumericFault::overflow);
  latchNumericFault(NumericFault::invalid);
  EXPECT_RUN_ERROR(checkNumberError(), 11);
  latchNumericFault(NumericFault::invalid);
  EXPECT_RUN_ERROR(checkNumberError(), 5);
}

TEST_F(Numbers, ToIntegerRoundsHalvesToEvenWithin16Bits) {
  // -32768.5 is half way to -32769 and goes to the even -32768, so it is still in range. The last
  // value is the smallest extended denormal, which becomes 0 without a fault.
  const std::pair<Number, int> cases[] = {
      {2.5L, 2},   {3.5L, 4},   {-2.5L, -2},  {-3.5L, -4},        {0.5L, 0},
      {1.5L, 2},   {-0.4L, 0},  {158.5L, 158}, {32767.4L, 32767}, {-32768.5L, -32768},
      {0x1p-16445L, 0},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(toInteger(x), want) << static_cast<double>(x);
  EXPECT_EQ(latchedFaultError(), 0);
}

TEST_F(Numbers, ToIntegerOutOfRangeLatchesErrorSixForTheNextCheck) {
  // The limits apply after rounding: 32767.5 would go to the even 32768 and -32768.6 to -32769,
  // both just outside 16 bits.
  for (Number x : {32767.5L, -32768.6L, 1e10L, kInfinity, -kInfinity, kNaN}) {
    SCOPED_TRACE(static_cast<double>(x));
    toInteger(x);
    EXPECT_RUN_ERROR(checkNumberError(), 6);
  }
}

TEST_F(Numbers, CompareNumbersAtExtendedPrecision) {
  EXPECT_EQ(compareNumbers(1, 2), Comparison::less);
  EXPECT_EQ(compareNumbers(2, 1), Comparison::greater);
  EXPECT_EQ(compareNumbers(-0.0L, 0.0L), Comparison::equal);
  EXPECT_EQ(compareNumbers(1, 1 + 0x1p-63L), Comparison::less);  // beyond double
  // In double 1e4000 would itself be infinite, and the two would compare equal.
  EXPECT_EQ(compareNumbers(kInfinity, 1e4000L), Comparison::greater);
  EXPECT_EQ(latchedFaultError(), 0);
  EXPECT_EQ(compareNumbers(kNaN, 1), Comparison::unordered);
  EXPECT_EQ(compareNumbers(1, kNaN), Comparison::unordered);
  EXPECT_RUN_ERROR(checkNumberError(), 5);
}

TEST_F(Numbers, AStoreRoundsToSingleHalvesToEven) {
  // Singles just above 1 lie 2^-23 apart, so 1 + 2^-24 is exactly half way. The extra 2^-60 in the
  // third row tips it upwards; a detour through double would lose that bit and give 0x3F800000.
  const std::pair<Number, std::uint32_t> cases[] = {
      {1 + 0x1p-24L, 0x3F800000},           // half way: down to even
      {1 + 0x3p-24L, 0x3F800002},           // half way: up to even
      {1 + 0x1p-24L + 0x1p-60L, 0x3F800001},
      {0x1p-149L, 0x00000001},              // smallest denormal
      {0x1p-150L, 0x00000000},              // half of it: to even, zero, no fault
      {0x3p-151L, 0x00000001},
      {0x1.fffffefffp127L, 0x7F7FFFFF},     // below half an ulp over the largest: no overflow
      {-0.0L, 0x80000000},
  };
  for (const auto& [x, bits] : cases) {
    // The bits are compared because -0 and +0 are equal as numbers.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(storeNumber(x)), bits) << static_cast<double>(x);
  }
}

TEST_F(Numbers, AStoreBeyondSingleRangeIsError6AndOfNaNError5) {
  EXPECT_RUN_ERROR(storeNumber(textToNumber("1e39")), 6);
  EXPECT_RUN_ERROR(storeNumber(0x1.ffffffp127L), 6);  // half way rounds up, to even
  EXPECT_RUN_ERROR(storeNumber(-1e39L), 6);
  EXPECT_RUN_ERROR(storeNumber(kInfinity), 6);
  EXPECT_RUN_ERROR(storeNumber(kNaN), 5);
  // roundToSingle only latches: the store's check raises it.
  EXPECT_TRUE(std::isinf(roundToSingle(1e39L)));
  // The fault is still pending here; TearDown clears it.
  EXPECT_EQ(latchedFaultError(), 6);
}

TEST_F(Numbers, SineAndCosineOfTheProgramsAngles) {
  EXPECT_EQ(sine(0), 0);
  EXPECT_EQ(cosine(0), 1);
  EXPECT_NEAR(sine(std::numbers::pi_v<Number> / 6), 0.5L, 1e-18L);
  EXPECT_NEAR(arcTangent(1), std::numbers::pi_v<Number> / 4, 1e-18L);
  EXPECT_NEAR(tangent(std::numbers::pi_v<Number> / 4), 1, 1e-18L);
  // 90 times the single nearest 3.14159 / 180 falls short of pi/2.
  const float degree = static_cast<float>(static_cast<Number>(3.14159) / 180);
  // The expected values below hold only for this exact single, so its bits are pinned first.
  ASSERT_EQ(std::bit_cast<std::uint32_t>(degree), 0x3C8EFA2Du);
  EXPECT_NEAR(cosine(90 * static_cast<Number>(degree)), 1.353272471920942e-6L, 1e-18L);
  EXPECT_NEAR(sine(-90 * static_cast<Number>(degree)), -0.9999999999990843L, 1e-18L);
  EXPECT_EQ(arcTangent(kInfinity), std::numbers::pi_v<Number> / 2);
  EXPECT_EQ(latchedFaultError(), 0);
}

TEST_F(Numbers, AnglesTooLargeToReduceAreInvalid) {
  // The largest extended value below 2^63 is still accepted, while 2^63 itself is refused.
  const Number largest = std::nextafter(0x1p63L, 0.0L);
  EXPECT_LE(std::fabs(cosine(largest)), 1);
  EXPECT_LE(std::fabs(sine(-largest)), 1);
  EXPECT_EQ(latchedFaultError(), 0);
  for (Number (*function)(Number) : {sine, cosine, tangent}) {
    for (Number x : {0x1p63L, -0x1p63L, 1e300L, kInfinity, kNaN}) {
      SCOPED_TRACE(static_cast<double>(x));
      EXPECT_TRUE(std::isnan(function(x)));
      EXPECT_RUN_ERROR(checkNumberError(), 5);
    }
  }
  // The arc tangent has no such size limit: the test above gives it infinity and gets pi/2. NaN is
  // still invalid.
  EXPECT_TRUE(std::isnan(arcTangent(kNaN)));
  EXPECT_RUN_ERROR(checkNumberError(), 5);
}

}  // namespace
}  // namespace tock

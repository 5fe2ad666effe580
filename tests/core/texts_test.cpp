/*
 * Checks the operations that compare, cut and join texts, above all at their limits. Those that
 * build a text return a new Text in the shared text area, so the area is reset before each test
 * and its use is checked along with the results. Three failures are kept apart: error 5 for an
 * argument out of range, 15 for a result that is too long, and 14 for lack of space.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "fill_text_area.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using namespace std::string_view_literals;

class Texts : public ::testing::Test {
 protected:
  void SetUp() override { resetTextArea(); }
};

TEST_F(Texts, CompareTextsTakesBytesUnsignedAndTheShorterAsLesser) {
  struct Case {
    std::string_view a, b;
    Comparison want;
  };
  // "\x80" is greater than "z" only when bytes are unsigned, 128 against 122. The sv suffix keeps
  // zero bytes, where a plain literal would end at the first one.
  const Case cases[] = {
      {"A", "a", Comparison::less},       {"ab", "a", Comparison::greater},
      {"", "", Comparison::equal},        {"00", "00 ", Comparison::less},
      {"abc", "abc", Comparison::equal},  {"abc", "abd", Comparison::less},
      {"\x80", "z", Comparison::greater}, {"a\xff", "a\x01", Comparison::greater},
      {"a\0b"sv, "a\0c"sv, Comparison::less}, {"", "\0"sv, Comparison::less},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareTexts(c.a, c.b), c.want) << '"' << c.a << "\" against \"" << c.b << '"';
  }
}

TEST_F(Texts, LeftRightAndMidTakeWhatTheTextHolds) {
  struct Case {
    Text got;
    std::string_view want;
  };
  // A count beyond the end is cut to what is there, and a start beyond the end gives an empty text
  // instead of an error. Without a count midText runs to the end.
  const Case cases[] = {
      {leftText("abc", 5), "abc"},       {leftText("abc", 0), ""},
      {leftText("abc", 2), "ab"},        {rightText("abc", 2), "bc"},
      {rightText("abc", 9), "abc"},      {rightText("", 0), ""},
      {rightText("", 3), ""},            {midText("12:34:56", 1, 2), "12"},
      {midText("12:34:56", 4, 2), "34"}, {midText("12:34:56", 7), "56"},
      {midText("abc", 5, 2), ""},        {midText("abc", 4, 2), ""},
      {midText("abc", 2, 10), "bc"},     {midText("abc", 3, 0), ""},
      {midText("abc", 32767, 32767), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.view(), c.want);
  // Only the texts the table still holds take space.
  std::size_t bytes = 0;
  for (const Case& c : cases) bytes += c.got.empty() ? 0 : c.got.size() + kTextOverhead;
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + bytes);
}

TEST_F(Texts, NegativeCountsAndStartsBelowOneAreError5) {
  EXPECT_RUN_ERROR(leftText("abc", -1), 5);
  EXPECT_RUN_ERROR(rightText("abc", -1), 5);
  // The argument is refused even though an empty text has nothing to take.
  EXPECT_RUN_ERROR(rightText("", -32768), 5);
  EXPECT_RUN_ERROR(midText("abc", 0, 1), 5);
  EXPECT_RUN_ERROR(midText("abc", 1, -1), 5);
  EXPECT_RUN_ERROR(midText("", -5), 5);
  EXPECT_EQ(textAreaUsed(), kLiteralBytes);
}

TEST_F(Texts, CharTextMakesOneByteOfCodes0To255) {
  for (int code : {0, 27, 65, 128, 255}) {
    const Text t = charText(code);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], code);
  }
  EXPECT_RUN_ERROR(charText(256), 5);
  EXPECT_RUN_ERROR(charText(-1), 5);
  EXPECT_EQ(textLength(charText(0)), 1);
}

TEST_F(Texts, JoinTextsPutsBAfterA) {
  EXPECT_EQ(joinTexts("12", ":30").view(), "12:30");
  EXPECT_EQ(joinTexts("", "x").view(), "x");
  EXPECT_TRUE(joinTexts("", "").empty());
  // 16384 and 16383 bytes make 32767, the longest result allowed.
  const std::string half(16384, 'h');
  EXPECT_EQ(textLength(joinTexts(half, std::string(16383, 'i'))), 32767);
}

TEST_F(Texts, JoinBeyond32767BytesIsError15BeforeAnySpaceIsSought) {
  const Text a(std::string(20000, 'a'));
  const Text b(std::string(20000, 'b'));
  ASSERT_LT(textAreaFree(), 40000u + kTextOverhead);  // space alone would give 14
  EXPECT_RUN_ERROR(joinTexts(a, b), 15);
  // One byte over the limit is enough.
  EXPECT_RUN_ERROR(joinTexts(std::string(32767, 'a'), "b"), 15);
}

TEST_F(Texts, JoinNeedsRoomForBothOperandsAndTheResultAtOnce) {
  const Text a(std::string(20000, 'a'));
  const Text b(std::string(12000, 'b'));
  // Both operands stay stored while the result is made, so this much must be free on top of them.
  const std::size_t joinedCost = 32000 + kTextOverhead;
  {
    // One byte short must fail and take nothing. The block frees these fillers before the exact
    // fit is set up below.
    const auto fillers = fillTextArea(joinedCost - 1);
    EXPECT_RUN_ERROR(joinTexts(a, b), 14);
    EXPECT_EQ(textAreaFree(), joinedCost - 1);
  }
  const auto fillers = fillTextArea(joinedCost);
  const Text joined = joinTexts(a, b);
  EXPECT_EQ(textAreaFree(), 0u);
  // Byte 19999 is the last of `a`, and byte 20000 the first of `b`.
  EXPECT_EQ(joined.view().substr(19999, 2), "ab");
}

TEST_F(Texts, EveryTextMakingOperationGivesError14WhenTheAreaIsFull) {
  const auto fillers = fillTextArea(kTextOverhead);  // room for no byte
  EXPECT_RUN_ERROR(leftText("abc", 1), 14);
  EXPECT_RUN_ERROR(rightText("abc", 1), 14);
  EXPECT_RUN_ERROR(midText("abc", 2, 1), 14);
  EXPECT_RUN_ERROR(charText(65), 14);
  // Joining with an empty text still makes a new text, so it needs space as well.
  EXPECT_RUN_ERROR(joinTexts("a", ""), 14);
  // Empty results need no space.
  EXPECT_TRUE(leftText("abc", 0).empty());
  EXPECT_TRUE(midText("abc", 4).empty());
  EXPECT_EQ(textAreaFree(), kTextOverhead);
}

}  // namespace
}  // namespace tock

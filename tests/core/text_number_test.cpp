#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numbers.h"

namespace tock {
namespace {

struct Read {
  std::string_view text;
  Number value;
};

void expectReads(const Read& c) {
  const Number got = textToNumber(c.text);
  EXPECT_EQ(got, c.value) << "for \"" << c.text << "\"";
  if (c.value == 0) {
    EXPECT_FALSE(std::signbit(got)) << "for \"" << c.text << "\" (a zero is +0)";
  }
}

TEST(TextToNumber, ReadsTheNumberAtTheStartOfTheText) {
  const Read cases[] = {
      {"7:", 7},   {" 7", 7},        {"\t\n 7", 7},   {"07", 7},     {"+7", 7},
      {"1 2", 1},  {"2.", 2},        {".5", 0.5L},    {"12:34", 12}, {"1.5E10xyz", 1.5e10L},
      {"1e3", 1000}, {"1d2", 100},   {"1E-2", 0.01L}, {"2.5D+3", 2500},
      {"0.1", 0.1L}, {"123456789012345678", 123456789012345678.0L},
      {"1.00000000000000000", 1}, {"-5", -5}, {"-0.25e1", -2.5L},
  };
  for (const Read& c : cases) expectReads(c);
}

TEST(TextToNumber, GivesZeroWhereNoNumberCanBeRead) {
  const std::string nineteen(19, '1');
  const Read cases[] = {
      {"", 0},     {":30", 0},   {"-", 0},      {"- 5", 0},   {".", 0},
      {"ab", 0},   {"\r7", 0},   {"e5", 0},     {".e5", 0},   {"1e", 0},
      {"9d", 0},   {"1e+", 0},   {"1ex", 0},    {"-0", 0},    {"-0.0e5", 0},
      {nineteen, 0}, {"0000000000000000001", 0}, {"0.000000000000000001", 0},
      {"1e325", 0},  {"1e-325", 0}, {"1e324", 0}, {"1e307", 0},
      {"0.001e-304", 0}, {"15e307", 0}, {"1.55e-305", 0},
  };
  for (const Read& c : cases) expectReads(c);
}

// One multiplication or division by the power of ten as the nearest extended value:
// beyond 10^27 that power is rounded, so the result may differ from the correctly
// rounded decimal in its last bit. Expected values from exact arithmetic.
TEST(TextToNumber, ScalesOnceByTheNearestPowerOfTen) {
  const Read cases[] = {
      {"1e-306", 0xB3C4F1BA87BC8696p-1080L},  // the nearest to 10^-306 ends in ...8697
      {"1e-0000000000000000000000306", 0xB3C4F1BA87BC8696p-1080L},
      {"1.0e307", 0xE3D8F9E563A198E6p956L},   // 10 times the nearest 10^306
      {"3e-28", 0xBE25C875E240978Bp-155L},    // the nearest to 3e-28 ends in ...978A
      {"9e28", 0x916720A817A68AB4p33L},
      {"5e-300", 0xD64D3D9DB981787Dp-1058L},
      {"123456789012345678e-300", 0x92DDA967F73342EEp-1003L},
      {"1e306", 0xB6472E511C81471Ep953L},
      {"15e305", 0x88B562BCD560F556p954L},
      {"1.5e306", 0x88B562BCD560F556p954L},
      {"1.5e-305", 0xA888A29EDF40BE2Dp-1076L},  // combined -306: still read
      {"1e27", 1e27L},                         // still exact
  };
  for (const Read& c : cases) expectReads(c);
}

TEST(TextToNumber, ReadsRadixFormsAsSigned16BitValues) {
  const Read cases[] = {
      {"&H1F", 31},     {"&hff", 255},   {"&H7FFF", 32767}, {"&HFFFF", -1},   {"&H8000", -32768},
      {"&H0FFFF", -1},  {"&B101", 5},    {"&b102", 2},      {"&O17", 15},     {"&q17", 15},
      {"&17", 15},      {"&7", 7},       {"&18", 1},        {" &H1F", 31},    {"&Hfz", 15},
      {"&", 0},         {"&H", 0},       {"&9", 0},         {"&Z", 0},        {"-&H1", 0},
      {"&H10000", 0},   {"&HFFFFF", 0},  {"&O177777", -1},  {"&200000", 0},
  };
  for (const Read& c : cases) expectReads(c);
}

}  // namespace
}  // namespace tock

/*
 * Each byte string goes through a filter in two pieces, cut at every possible position, and the
 * output must be the same wherever the cut falls. Whole UTF-8 characters pass, C1 controls vanish
 * and malformed bytes come out as U+FFFD.
 */
#include "system/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tock {
namespace {

std::string filterInTwo(std::string_view bytes, std::size_t cut) {
  std::string passed;
  TerminalText text;
  auto pass = [&passed](std::string_view s) { passed += s; };
  // One TerminalText takes both pieces: it has to remember a character begun in the first until
  // the second completes it.
  text.filter(bytes.substr(0, cut), pass);
  text.filter(bytes.substr(cut), pass);
  return passed;
}

TEST(TerminalText, WellFormedWholeCharactersWhereverTheOutputIsCut) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes, passed;
  } cases[] = {
      {"plain\r\n", "plain\r\n"},
      {"\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80"},  // é ─ and an emoji
      {"a\xc2\x9c" "b\xc2\x85", "ab"},                           // C1 controls: nothing
      {std::string("\xc2\0\x88x", 4), std::string("\xef\xbf\xbd\0" "\xef\xbf\xbdx", 8)},  // a control cuts it short
      {"\xe2\x94\n", bad + "\n"},
      {"\x80\xbf", bad + bad},                                    // stray continuations
      {"\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80\xff", bad + bad + bad + bad + bad + bad},
  };
  // The cut runs from 0 to the full size, so an empty first or second piece is tried too.
  for (const Case& c : cases)
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut)
      EXPECT_EQ(filterInTwo(c.bytes, cut), c.passed) << "case " << &c - cases << " cut at " << cut;
}

}  // namespace
}  // namespace tock

#include "system/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace tock {
namespace {

struct Result {
  std::string passed, answered;
  bool operator==(const Result&) const = default;
};

void PrintTo(const Result& r, std::ostream* os) {
  *os << ::testing::PrintToString(r.passed) << " answered " << ::testing::PrintToString(r.answered);
}

Result filterInTwo(std::string_view output, std::size_t cut) {
  Result r;
  EscapeSequences sequences;
  auto pass = [&r](std::string_view s) { r.passed += s; };
  auto answer = [&r](std::string_view s) { r.answered += s; };
  sequences.filter(output.substr(0, cut), pass, answer);
  sequences.filter(output.substr(cut), pass, answer);
  return r;
}

TEST(EscapeSequences, WhatLibvtermIsGivenWhereverTheOutputIsCut) {
  const std::string unknown = "\x1bP0$r\x1b\\";
  struct Case {
    std::string output;
    Result expected;
  } cases[] = {
      {"plain \x1b[1mtext\x1b(B", {"plain \x1b[1mtext\x1b(B", ""}},
      {"\x1b]0;title\x07x", {"\x1b]0;title\x1b\\x", ""}},            // strings end in ST
      {"a\x1bP$qm\x1b\\b", {"a\x1bP$qm\x1b\\b", ""}},                // a status request libvterm answers
      {"a\x1bP$q\"q\x07" "b", {"a\x1bP$q\"q\x1b\\b", ""}},
      {"a\x1bP$q m\x1b\\b", {"ab", unknown}},                         // one it does not know
      {"\x1bP$qxyz\x07", {"", unknown}},
      {"\x1bP$q" + std::string(600, 'z') + "\x1b\\", {"", unknown}},
      {"\x1bP$q m\x1b[31mred", {"\x1b[31mred", ""}},                  // a string dropped for an escape
      {"\x1bP$q m\x18rest", {"rest", ""}},                              // cancelled
      {std::string("\x1bP$\nq\0m\x1b\\", 9), {std::string("\n\0\x1bP$qm\x1b\\", 9), ""}},  // controls act at once
      {"\x1b]\x1b\x1e\\", {"\x1e\x1b]\x1b\\", ""}},                    // libvterm would read past its input
      {"\x1b\x07\xe1P$q m\x1b\\", {"\x07", unknown}},                   // the escape goes on over these
      {"\x1b(P$qm\x1b\\", {"\x1bP$qm\x1b\\", ""}},
      {"\x1b[P$q m", {"\x1b[P$q m", ""}},                                // CSI P is no string
      {"\x1b]0;t\x1bP$q m\x07", {"", unknown}},
      {"\x1bP1;2|data\x1b\\after", {"after", ""}},                      // strings libvterm has no use for
      {"\x1b_apc\x1b\\x\x1b^pm\x07y", {"xy", ""}},
      {"\x1b]0;" + std::string(600, 't') + "\x07z", {"z", ""}},
      {"\x1b\x1b[1m\x1b\x18x", {"\x1b[1mx", ""}},
      {"\x1b[1;3\n1m\x1b[2\x1bM\x1b[5\x18z", {"\n\x1b[1;31m\x1bMz", ""}},  // CSI whole; dropped, cancelled
      {"\x1b([1mx", {"\x1b[1mx", ""}},
      {"x\x1b[3b\n\x1b[b", {"xxxx\nx", ""}},                       // repeats written out
      {"\xe2\x94\x80\x1b[2b", {"\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80", ""}},
      {"\x1b[5b", {"", ""}},                                          // nothing to repeat
      {"a\xcc\x81\x1b[2b", {"a\xcc\x81", ""}},                      // nor a character of no width
      {"\x1b[" + std::string(16, ':') + "m\x1b[" + std::string(15, ';') + "m",  // too many for libvterm
       {"\x1b[" + std::string(15, ';') + "m", ""}},
      {"x\x1b[2000000003b", {"x" + std::string(2083, 'x'), ""}},    // as many as fill the screen
  };
  for (const Case& c : cases)
    for (std::size_t cut = 0; cut <= c.output.size(); ++cut)
      EXPECT_EQ(filterInTwo(c.output, cut), c.expected) << "case " << &c - cases << " cut at " << cut;
}

}  // namespace
}  // namespace tock

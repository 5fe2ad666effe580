/*
 * Checks the text area, the store of fixed size from which a non-empty Text takes its length plus
 * an overhead. The tests make, copy, move, assign and free texts and compare the used and free
 * bytes with the sum of the costs. fillTextArea() brings the free space to an exact figure, so
 * that limits are met to the byte; its fillers must stay alive as long as the shortage is needed.
 * The area is shared, so each test resets it first.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/text.h"
#include "fill_text_area.h"
#include "support/expect_error.h"

namespace tock {
namespace {

class TextArea : public ::testing::Test {
 protected:
  void SetUp() override { resetTextArea(); }
  // Valid for texts of at least one byte; an empty text costs nothing, not the overhead.
  static std::size_t cost(std::size_t length) { return length + kTextOverhead; }
};

TEST_F(TextArea, StartsWithTheLiteralsOnly) {
  EXPECT_EQ(textAreaUsed(), kLiteralBytes);
  EXPECT_EQ(textAreaFree(), kTextAreaSize - kLiteralBytes);
}

TEST_F(TextArea, EachTextCostsItsLengthPlusEightAndAnEmptyOneNothing) {
  Text empty;
  Text fromEmpty{std::string_view()};
  EXPECT_EQ(textAreaUsed(), kLiteralBytes);
  Text abc("abc");
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + cost(3));
  Text copy = abc;
  EXPECT_EQ(copy.view(), "abc");
  EXPECT_NE(copy.view().data(), abc.view().data());
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + 2 * cost(3));
  // A move hands over the stored bytes and leaves the source empty, so the use of the area does
  // not change.
  Text moved = std::move(copy);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(moved.view(), "abc");
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + 2 * cost(3));
  moved = Text("de");
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + cost(3) + cost(2));
  moved = empty;
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + cost(3));
}

TEST_F(TextArea, HoldsEveryByteValueAndTheLongestText) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  const Text t(all);
  EXPECT_EQ(t.view(), all);
  // Elements read as unsigned bytes: 255, not -1.
  EXPECT_EQ(t[255], 255);
  const Text longest(std::string(kMaxTextLength, 'L'));
  EXPECT_EQ(longest.size(), kMaxTextLength);
  EXPECT_RUN_ERROR(Text(std::string(kMaxTextLength + 1, 'L')), 15);
}

TEST_F(TextArea, ATextThatCannotBePlacedIsError14AndChangesNothing) {
  const auto fillers = fillTextArea(cost(5));
  {
    const Text fits("12345");  // exactly the last bytes
    EXPECT_EQ(textAreaFree(), 0u);
    EXPECT_RUN_ERROR(Text("x"), 14);
    EXPECT_RUN_ERROR(Text{fits}, 14);  // a copy is a new text
  }
  // `fits` has given its space back, and six bytes need one more than is free.
  EXPECT_RUN_ERROR(Text("123456"), 14);
  EXPECT_EQ(textAreaFree(), cost(5));
}

TEST_F(TextArea, AssignmentFreesTheOldTextBeforeStoringTheNew) {
  // The two texts fill the area completely, so a = b can succeed only if the space of `a` is given
  // back before the copy is placed.
  const std::size_t half = (kTextAreaSize - kLiteralBytes) / 2;
  Text a(std::string(half - kTextOverhead, 'a'));
  const Text b(std::string(half - kTextOverhead, 'b'));
  ASSERT_EQ(textAreaFree(), 0u);
  a = b;
  EXPECT_EQ(a.view(), b.view());
  EXPECT_EQ(textAreaFree(), 0u);
  const Text& same = a;
  // Freeing first must not destroy the bytes when a text is assigned to itself.
  a = same;
  EXPECT_EQ(a.view(), b.view());
}

// Three neighbours with no other free space: freed one by one, they end in one range
// whatever the order, joined to the left, to the right or both.
TEST_F(TextArea, FreedSpaceJoinsWithFreeNeighboursOnBothSides) {
  // In the order 0, 2, 1 the last piece freed lies between two free ones; in 2, 1, 0 each further
  // piece touches the range already free.
  for (const std::array<int, 3>& order : {std::array{0, 2, 1}, std::array{2, 1, 0}}) {
    resetTextArea();
    std::array<std::unique_ptr<Text>, 3> neighbours;
    for (auto& t : neighbours) t = std::make_unique<Text>(std::string(100, 'n'));
    const auto fillers = fillTextArea(0);
    neighbours[order[0]].reset();
    neighbours[order[1]].reset();
    EXPECT_EQ(textAreaFree(), 2 * cost(100));
    if (order[0] == 0) {
      EXPECT_RUN_ERROR(Text(std::string(101, 'x')), 14);  // free, but in two pieces
    }
    neighbours[order[2]].reset();
    // A single text needs one overhead, so it can use the whole joined range less that; this fails
    // if any join was missed.
    const Text joined(std::string(3 * cost(100) - kTextOverhead, 'j'));
    EXPECT_EQ(textAreaFree(), 0u);
  }
}

TEST_F(TextArea, ALongRunOfMakingAndFreeingLeavesTheAreaAsItWas) {
  // The fixed seed gives the same sequence on each run.
  std::mt19937 random(1988);
  std::vector<Text> alive(64);
  for (int round = 0; round < 200000; ++round) {
    Text& slot = alive[random() % alive.size()];
    const std::size_t length = random() % 4 == 0 ? random() % 2000 : random() % 40;
    // The letter follows from the length, so the contents can be checked later without a record:
    // 27 bytes are all 'b'.
    slot = Text(std::string(length, static_cast<char>('a' + length % 26)));
    ASSERT_EQ(slot.size(), length);
  }
  for (const Text& t : alive) {
    if (!t.empty()) {
      ASSERT_EQ(t[0], 'a' + t.size() % 26);
    }
  }
  alive.clear();
  EXPECT_EQ(textAreaUsed(), kLiteralBytes);
  // All the fragments joined again: the longest text and one of the rest fill it.
  const Text longest(std::string(kMaxTextLength, 'L'));
  const Text rest(std::string(textAreaFree() - kTextOverhead, 'r'));
  EXPECT_EQ(textAreaFree(), 0u);
}

TEST_F(TextArea, ResetEmptiesTheTextsStillAlive) {
  Text survivor("before");
  Text copy = survivor;
  resetTextArea();
  EXPECT_TRUE(survivor.empty());
  EXPECT_EQ(survivor.view(), "");
  // This text may occupy the bytes `survivor` had before the reset, so the assignments to the old
  // texts below must not free them.
  const Text after("after!");
  copy = Text();  // gives nothing back: its space is already free
  survivor = Text("x");
  EXPECT_EQ(textAreaUsed(), kLiteralBytes + cost(6) + cost(1));
  EXPECT_EQ(after.view(), "after!");
}

TEST_F(TextArea, TextsAreMadeAndFreedSafelyOnSeveralThreads) {
  std::vector<std::thread> threads;
  for (int n = 0; n < 4; ++n) {
    threads.emplace_back([n] {
      // Each thread has its own length and digit, so bytes taken from another thread would be
      // noticed.
      const std::string bytes(10 + n, static_cast<char>('0' + n));
      for (int i = 0; i < 20000; ++i) {
        Text t(bytes);
        Text copy = t;
        if (copy.view() != bytes) ADD_FAILURE() << "thread " << n << " read back other bytes";
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // With the threads joined, a return to the starting figure shows that no update of the count was
  // lost.
  EXPECT_EQ(textAreaUsed(), kLiteralBytes);
}

}  // namespace
}  // namespace tock

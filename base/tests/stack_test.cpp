// Stack and priority queue: last in first out, first in first out within a level
// with level 1 served first, the checks, running out of memory, and that every
// block taken is given back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "qvxbase.h"
#include "test_support.h"
#include "tracked_test_support.h"

namespace {

using qvxtest::PromptRecorder;

using qvxtest::g_allowed;

// Fixture for the stack tests and the base of the queue fixture. The box recorder boxes_ and the
// helper BoxSays come from TrackedTest. A test that sets g_allowed limits how many further
// allocations succeed, and -1 lifts the limit again.
class StackTest : public qvxtest::TrackedTest {};

using Rec8 = char[8];  // 8-byte records: seven letters and a terminator

std::string Pop(MHANDLE stack) {
  Rec8 out = "-------";
  return mStackPop(stack, out) ? std::string(out) : std::string("<none>");
}

TEST_F(StackTest, LastInFirstOut) {
  MHANDLE stack = mStackMake(sizeof(Rec8));
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(mStackSizeOf(stack), 8);
  Rec8 a = "AAAAAAA", b = "BBBBBBB";
  EXPECT_TRUE(mStackPush(stack, a));
  EXPECT_TRUE(mStackPush(stack, b));
  EXPECT_EQ(mStackSizeOf(stack), 8);  // the record size, not the number held
  EXPECT_EQ(Pop(stack), "BBBBBBB");
  EXPECT_EQ(Pop(stack), "AAAAAAA");
  EXPECT_EQ(Pop(stack), "<none>");
  EXPECT_EQ(mStackSizeOf(stack), 8);

  EXPECT_TRUE(mStackPush(stack, a));
  // The stack holds one record here, so the first null-buffer pop must succeed and the second must
  // fail, which proves that the record was really removed.
  EXPECT_TRUE(mStackPop(stack, nullptr));  // no buffer: removed without a copy
  EXPECT_FALSE(mStackPop(stack, nullptr));
  mStackFree(stack);
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(StackTest, FreeReleasesEveryRecordStillHeld) {
  MHANDLE stack = mStackMake(sizeof(Rec8));
  Rec8 a = "AAAAAAA";
  for (int i = 0; i < 5; ++i) mStackPush(stack, a);
  mStackFree(stack);  // the fixture finds no block left
}

TEST_F(StackTest, NoMemoryForANodeLeavesTheStackAsItWas) {
  MHANDLE stack = mStackMake(sizeof(Rec8));
  Rec8 a = "AAAAAAA", b = "BBBBBBB";
  mStackPush(stack, a);
  // From here no allocation succeeds, so the push of b gets no node. The later pops must then find
  // a alone, with its link to the rest of the stack intact.
  g_allowed = 0;
  EXPECT_FALSE(mStackPush(stack, b));
  g_allowed = -1;
  EXPECT_EQ(boxes_.count(), 0u);  // MEM_MAY_FAIL: no box
  EXPECT_EQ(Pop(stack), "AAAAAAA");
  EXPECT_EQ(Pop(stack), "<none>");
  mStackFree(stack);
}

TEST_F(StackTest, FailedChecksAreReportedAndGiveZero) {
  MHANDLE stack = mStackMake(sizeof(Rec8));
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the stack comes in as an
    // argument. True means that the call gave its zero or null result; mStackFree returns nothing,
    // so its row rests on the box check alone.
    bool (*call)(MHANDLE stack);
    const char* text;
  } cases[] = {
      {"make, size 0", [](MHANDLE) { return mStackMake(0) == nullptr; }, "i2StackSize > 0"},
      {"make, size -8", [](MHANDLE) { return mStackMake(-8) == nullptr; }, "i2StackSize > 0"},
      {"push, no stack", [](MHANDLE) { Rec8 r{}; return mStackPush(nullptr, r) == 0; }, "hStack"},
      {"push, no record", [](MHANDLE s) { return mStackPush(s, nullptr) == 0; }, "ptData"},
      {"pop, no stack", [](MHANDLE) { Rec8 r{}; return mStackPop(nullptr, r) == 0; }, "hStack"},
      {"size, no stack", [](MHANDLE) { return mStackSizeOf(nullptr) == 0; }, "hStack"},
      {"free, no stack", [](MHANDLE) { mStackFree(nullptr); return true; }, "hStack"},
  };
  for (const Case& c : cases) {
    // Clearing before each row ties the count of exactly one box to that row's call.
    boxes_.clear();
    EXPECT_TRUE(c.call(stack)) << c.what;
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_TRUE(BoxSays(c.text)) << c.what << ": " << boxes_.last().text;
    EXPECT_TRUE(BoxSays("Stack")) << c.what;
  }
  EXPECT_EQ(Pop(stack), "<none>");
  mStackFree(stack);
}

// --------------------------------------------------------------- priority queue

class PQueueTest : public StackTest {
 protected:
  // The number of levels differs by test, so each test calls this once before using the helpers
  // below. A second call would overwrite queue_ and lose the first queue.
  void Make(UINT2 levels) {
    queue_ = mPriorityQueueCreate(levels, sizeof(Rec8));
    ASSERT_NE(queue_, nullptr);
  }
  // There is no export that frees a priority queue: empty it, then free its record.
  void TearDown() override {
    if (queue_) {
      // Priority 0 takes a record from whichever level has one, so the loop ends only when all
      // levels are empty. This must come before mFree, since the records are reached through the
      // queue's handle.
      while (mPriorityQueueRead(queue_, 0, nullptr)) {
      }
      mFree(queue_);
    }
    StackTest::TearDown();
  }
  // At most seven characters are copied into the zeroed record, so the last byte stays a
  // terminator. The record is a local that ends with this call, so later reads depend on the queue
  // having made its own copy.
  bool Write(UINT2 priority, const char* text) {
    Rec8 r = {};
    strncpy(r, text, sizeof r - 1);
    return mPriorityQueueWrite(queue_, priority, r) != 0;
  }
  // Priority 0 searches the levels from 1 upwards, while any other priority looks at that level
  // alone.
  std::string Read(UINT2 priority) {
    Rec8 out = "-------";
    return mPriorityQueueRead(queue_, priority, out) ? std::string(out) : std::string("<none>");
  }
  std::string Peek(UINT2 priority) {
    Rec8 out = "-------";
    return mPriorityQueuePeek(queue_, priority, out) ? std::string(out) : std::string("<none>");
  }
  MHANDLE queue_ = nullptr;
};

TEST_F(PQueueTest, LevelOneIsServedFirstAndEachLevelInWriteOrder) {
  Make(3);
  EXPECT_TRUE(Write(3, "X"));
  EXPECT_TRUE(Write(1, "Y"));
  EXPECT_TRUE(Write(1, "Z"));
  EXPECT_EQ(Peek(0), "Y");
  EXPECT_EQ(Read(0), "Y");
  EXPECT_EQ(Read(0), "Z");
  EXPECT_EQ(Read(0), "X");
  EXPECT_EQ(Read(0), "<none>");
  EXPECT_EQ(Peek(0), "<none>");
  EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(PQueueTest, OneLevelIsFoundByPriorityZero) {
  Make(1);
  Write(1, "only");
  EXPECT_EQ(Read(0), "only");
  // The read by level number shows that the search by priority 0 removed the record.
  EXPECT_EQ(Read(1), "<none>");
}

TEST_F(PQueueTest, PeekLeavesTheRecordAndLooksOnlyAtItsLevel) {
  Make(3);
  Write(1, "first");
  Write(1, "second");
  EXPECT_EQ(Peek(2), "<none>");
  EXPECT_EQ(Peek(1), "first");
  EXPECT_EQ(Peek(1), "first");
  // Level 1 still holds two records, so this shows that a read of an empty level does not fall
  // through to another one.
  EXPECT_EQ(Read(2), "<none>");
  EXPECT_EQ(Read(1), "first");
  EXPECT_EQ(Peek(0), "second");
  EXPECT_EQ(boxes_.count(), 0u);
}

// Every read moves the later records of a level up one place along its chain;
// writes in between go behind them.
TEST_F(PQueueTest, ALongLevelStaysInOrderThroughMixedReadsAndWrites) {
  Make(2);
  for (const char* r : {"a", "b", "c", "d"}) Write(2, r);
  EXPECT_EQ(Read(2), "a");
  Write(2, "e");
  EXPECT_TRUE(mPriorityQueueRead(queue_, 2, nullptr));  // b, removed without a copy
  EXPECT_EQ(Read(2), "c");
  Write(2, "f");
  // Of a, b, c, d, e and f, the first three are gone by now, leaving d, e, f in write order.
  for (const char* r : {"d", "e", "f"}) EXPECT_EQ(Read(2), r);
  EXPECT_EQ(Read(2), "<none>");
  // Level 2 has been emptied, and a new first record must start its chain afresh.
  Write(2, "g");
  EXPECT_EQ(Read(0), "g");
}

TEST_F(PQueueTest, NoMemoryLeavesTheQueueAsItWas) {
  Make(2);
  Write(1, "kept");
  g_allowed = 0;  // no data block for the first record of a level
  EXPECT_FALSE(Write(2, "lost"));
  g_allowed = 0;  // no data block behind a record
  EXPECT_FALSE(Write(1, "lost"));
  // If the granted block were kept after the node is refused, the queue would still read
  // correctly, and only the fixture's check for leftover blocks would show it.
  g_allowed = 1;  // a data block but no chain node: the block is given back
  EXPECT_FALSE(Write(1, "lost"));
  g_allowed = -1;
  EXPECT_EQ(boxes_.count(), 0u);
  EXPECT_EQ(Read(0), "kept");
  // Priority 0 searches both levels, so this one read rules out a "lost" record in level 2 as well
  // as one behind "kept".
  EXPECT_EQ(Read(0), "<none>");
}

TEST_F(PQueueTest, FailedChecksAreReportedAndGiveZero) {
  // With three levels, 4 is the first priority out of range. Priority 0 is refused for a write
  // only, since reads and peeks use it to search. 65535 would pass the upper bound if it were
  // compared as a signed 16-bit number, where it is -1.
  Make(3);
  Write(3, "x");
  struct Case {
    const char* what;
    bool (*call)(MHANDLE queue);
    const char* text;
  } cases[] = {
      {"create, no levels", [](MHANDLE) { return mPriorityQueueCreate(0, 8) == nullptr; }, "u2PriorityLevels != 0"},
      {"create, size 0", [](MHANDLE) { return mPriorityQueueCreate(3, 0) == nullptr; }, "u2ElementSize != 0"},
      {"write, no queue", [](MHANDLE) { Rec8 r{}; return mPriorityQueueWrite(nullptr, 1, r) == 0; }, "hQueue"},
      {"write, priority 0", [](MHANDLE q) { Rec8 r{}; return mPriorityQueueWrite(q, 0, r) == 0; }, "u2Priority != 0"},
      {"write, priority 4", [](MHANDLE q) { Rec8 r{}; return mPriorityQueueWrite(q, 4, r) == 0; },
       "u2Priority <= pPQControl->u2PriorityLevels"},
      {"read, no queue", [](MHANDLE) { return mPriorityQueueRead(nullptr, 0, nullptr) == 0; }, "hQueue"},
      {"read, priority 4", [](MHANDLE q) { return mPriorityQueueRead(q, 4, nullptr) == 0; },
       "u2Priority <= pPQControl->u2PriorityLevels"},
      {"peek, no queue", [](MHANDLE) { return mPriorityQueuePeek(nullptr, 0, nullptr) == 0; }, "hQueue"},
      {"peek, priority 65535", [](MHANDLE q) { return mPriorityQueuePeek(q, 65535, nullptr) == 0; },
       "u2Priority <= pPQControl->u2PriorityLevels"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_TRUE(c.call(queue_)) << c.what;
    ASSERT_EQ(boxes_.count(), 1u) << c.what;
    EXPECT_TRUE(BoxSays(c.text)) << c.what << ": " << boxes_.last().text;
    EXPECT_TRUE(BoxSays("PQueue")) << c.what;
  }
  // The record written before the table must be the only one left, so none of the refused calls
  // added, removed or changed anything.
  EXPECT_EQ(Read(0), "x");
  EXPECT_EQ(Read(0), "<none>");
}

}  // namespace

// Memory handles: the out-of-memory retry protocol, zero-filled blocks, the checks
// that name the caller, and the small-block pool's picket.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "qvxbase.h"
#include "test_support.h"

namespace {

using qvxtest::ExitCalled;
using qvxtest::PromptRecorder;

// The system allocator, made to refuse the next few requests.
int& g_refusals = qvxtest::RefusingAllocator::refusals;

struct HandlerCall {
  INT4 code;
  UINT4 category;
  size_t size;
};
std::vector<HandlerCall> g_calls;
// What Handler returns: 1 asks the allocator to try again, 0 declines and leads straight to the
// last notice.
INT4 g_handlerAnswer = 1;
INT4 Handler(INT4 code, UINT4 category, size_t size) {
  g_calls.push_back({code, category, size});
  return g_handlerAnswer;
}
// Adds 100 to the code so that a recorded call shows which of the two handlers was asked. It
// answers 1 whatever g_handlerAnswer says.
INT4 OtherHandler(INT4 code, UINT4 category, size_t size) {
  g_calls.push_back({code + 100, category, size});
  return 1;
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_handlerAnswer = 1;
  }
  qvxtest::RefusingAllocator refusing_;
  PromptRecorder boxes_;
};

TEST_F(MemoryTest, MayFailReturnsNullWithoutCallingTheHandler) {
  ASSERT_TRUE(mMemInit(&Handler));
  // One refusal is enough to prove there is no retry: a second attempt would succeed and return a
  // block.
  g_refusals = 1;
  EXPECT_EQ(mAlloc(3, 64, MEM_MAY_FAIL), nullptr);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(boxes_.count(), 0u);
  mMemClose();
}

TEST_F(MemoryTest, HandlerGetsOneChanceAndTheRetrySucceeds) {
  ASSERT_TRUE(mMemInit(&Handler));
  // The first attempt is refused, Handler answers 1, and the second attempt gets through. The
  // category 7 and size 100 must reach the handler unchanged.
  g_refusals = 1;
  MHANDLE block = mAlloc(7, 100, 0);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].code, OOM_FREE_MEMORY);
  EXPECT_EQ(g_calls[0].category, 7u);
  EXPECT_EQ(g_calls[0].size, 100u);
  EXPECT_EQ(boxes_.count(), 0u);
  mFree(block);
  mMemClose();
}

TEST_F(MemoryTest, SecondFailureGivesTheLastNoticeAndEndsTheProcess) {
  struct Case {
    // In the second case a single refusal is set, so a retry would succeed. The exit therefore
    // shows that an answer of 0 prevents the retry.
    int refusals;
    INT4 answer;
    std::vector<INT4> codes;
  } cases[] = {
      {2, 1, {OOM_FREE_MEMORY, OOM_LAST_NOTICE}},  // the retried attempt fails too
      {1, 0, {OOM_FREE_MEMORY, OOM_LAST_NOTICE}},  // the handler declines
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mMemInit(&Handler));
    g_calls.clear();
    boxes_.clear();
    g_refusals = c.refusals;
    g_handlerAnswer = c.answer;
    // Starts at 0 so that an mAlloc which returns instead of ending the process fails the check
    // for -1. The process end arrives here as an ExitCalled exception, which lets the loop go on
    // to the next case.
    INT4 exitCode = 0;
    try {
      mAlloc(0, 10, 0);
    } catch (const ExitCalled& e) {
      exitCode = e.code;
    }
    EXPECT_EQ(exitCode, -1);
    std::vector<INT4> codes;
    for (const auto& call : g_calls) codes.push_back(call.code);
    EXPECT_EQ(codes, c.codes);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_NE(boxes_.last().text.find("FALSE"), std::string::npos);
    EXPECT_NE(boxes_.last().text.find("Memory"), std::string::npos);
    mMemClose();
  }
}

TEST_F(MemoryTest, ThreadWithoutHandlerGetsOneBoxAndNull) {
  // Starts as a non-null value, so the nullptr checked below must have come from mAlloc.
  MHANDLE result = reinterpret_cast<MHANDLE>(1);
  std::thread worker([&] {
    g_refusals = 1;
    // No handler is registered in this test, and the call has to return rather than end the
    // process: an exception leaving the thread's function would terminate the whole test program.
    result = mAlloc(0, 10, 0);
  });
  worker.join();
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(boxes_.count(), 1u);
}

TEST_F(MemoryTest, SecondRegistrationSurvivesOneClose) {
  ASSERT_TRUE(mMemInit(&Handler));
  ASSERT_TRUE(mMemInit(&OtherHandler));
  // Two registrations need two closes. After the first close the later handler is still in force,
  // and the close at the end of the test balances the other registration.
  EXPECT_TRUE(mMemClose());
  g_refusals = 1;
  MHANDLE block = mAlloc(0, 8, 0);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].code, OOM_FREE_MEMORY + 100);  // OtherHandler answered
  mFree(block);
  mMemClose();
}

TEST_F(MemoryTest, NewAndEnlargedBlocksReadAsZeros) {
  MHANDLE block = mAlloc(0, 1000, 0);
  ASSERT_NE(block, nullptr);
  // The block may be larger than asked for, so only a lower bound is checked.
  ASSERT_GE(mSize(block), 1000u);
  auto* bytes = static_cast<unsigned char*>(mLock(block));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(bytes[i], 0) << i;
  memset(bytes, 0xAB, 1000);
  mUnlock(block);

  MHANDLE bigger = mReAlloc(0, 50000, 0, block);
  ASSERT_NE(bigger, nullptr);
  // The resize may move the memory, so the pointer has to be taken again from the new handle. Byte
  // 999 is the last one filled before, and everything from 1000 on must read as zero.
  bytes = static_cast<unsigned char*>(mLock(bigger));
  EXPECT_EQ(bytes[999], 0xAB);
  for (int i = 1000; i < 50000; ++i) ASSERT_EQ(bytes[i], 0) << i;
  mUnlock(bigger);
  mFree(bigger);
}

TEST_F(MemoryTest, ResizeFailureKeepsTheOldBlock) {
  MHANDLE block = mAlloc(0, 16, 0);
  static_cast<char*>(mLock(block))[0] = 'x';
  mUnlock(block);
  // A request of 2 to the power 62 bytes cannot be met. The nullptr does not release the old
  // block: its handle stays valid and must still be freed, so never overwrite the only copy of it
  // with the result.
  EXPECT_EQ(mReAlloc(0, static_cast<size_t>(1) << 62, 0, block), nullptr);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(static_cast<char*>(mLock(block))[0], 'x');
  mUnlock(block);
  mFree(block);
}

TEST_F(MemoryTest, NullHandlesAreReportedWithTheCallersPlace) {
  EXPECT_EQ(mLockInternal(nullptr, 0, "WorkSpace", 2938), nullptr);
  mUnlockInternal(nullptr, "WorkSpace", 2939);
  mFreeInternal(nullptr, "WorkSpace", 2940);
  ASSERT_EQ(boxes_.count(), 3u);
  for (const auto& box : boxes_.prompts()) {
    EXPECT_NE(box.text.find("hMemory"), std::string::npos);
    // The three calls pass 2938, 2939 and 2940, so "29" matches the start of each. The box names
    // both the caller's place and the module that found the fault.
    EXPECT_NE(box.text.find("WorkSpace  Line: 29"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("Detected in:\nMemory"), std::string::npos) << box.text;
  }
}

TEST_F(MemoryTest, CheckedFillAndCopy) {
  char buffer[8] = "abcdefg";
  // A count of zero is reported, yet the call still returns 1 and leaves the buffer alone, so the
  // return value does not reveal the failed check.
  EXPECT_EQ(mSetMemInternal(buffer, 0x120 + 'z', 0, "Caller", 5), 1);
  ASSERT_EQ(boxes_.count(), 1u);
  EXPECT_NE(boxes_.last().text.find("u4Bytes"), std::string::npos);
  EXPECT_STREQ(buffer, "abcdefg");

  // 0x100 + 'z' is 0x17A, whose low byte 0x7A is 'z'.
  mSetMemInternal(buffer, 0x100 + 'z', 3, "Caller", 6);  // only the low byte is used
  EXPECT_STREQ(buffer, "zzzdefg");

  // Copies "zzzd" one place to the right within "zzzdefg", giving "zzzzdfg". A plain forward byte
  // copy would overwrite the 'd' before reading it and give "zzzzzfg".
  mCopyMemInternal(buffer + 1, buffer, 4, "Caller", 7);  // overlapping, as if through a buffer
  EXPECT_STREQ(buffer, "zzzzdfg");

  boxes_.clear();
  // Both pointers are checked and reported, the target first, and nothing is copied.
  mCopyMemInternal(nullptr, nullptr, 4, "Caller", 8);
  ASSERT_EQ(boxes_.count(), 2u);
  EXPECT_NE(boxes_.prompts()[0].text.find("pDst"), std::string::npos);
  EXPECT_NE(boxes_.prompts()[1].text.find("pSrc"), std::string::npos);
}

TEST_F(MemoryTest, CopyHandle) {
  MHANDLE source = mAlloc(0, 8, 0);
  MHANDLE target = mAlloc(0, 8, 0);
  memcpy(mLock(source), "1234567", 8);
  mUnlock(source);
  EXPECT_EQ(mCopyHandle(target, source, 5), 1);
  // Only five bytes are copied; the last three are still the zeros the new block came with.
  EXPECT_EQ(memcmp(mLock(target), "12345\0\0", 8), 0);
  mUnlock(target);
  mFree(source);
  mFree(target);
}

TEST_F(MemoryTest, PoolLimitsAndPicket) {
  EXPECT_EQ(mMemSubAllocPtr(65536), nullptr);

  char* block = static_cast<char*>(mMemSubAllocPtr(10));
  ASSERT_NE(block, nullptr);
  // The two picket bytes sit right after the caller's bytes, at size and size + 1. The free finds
  // them from the size it is given, so that must be the size that was asked for.
  EXPECT_EQ(block[10], 'J');
  EXPECT_EQ(block[11], 'K');

  block[10] = '!';  // the caller wrote one byte too many
  EXPECT_EQ(mMemSubFreePtr(block, 10), 0);
  ASSERT_EQ(boxes_.count(), 1u);
  EXPECT_NE(boxes_.last().text.find("*pPicket == 'J'"), std::string::npos);
  // The block was kept: it is still ours to mend and free.
  block[10] = 'J';
  // The first picket byte is whole again and the second is damaged, so this free gets past 'J' and
  // must stop at 'K'. Again the block is kept.
  block[11] = '?';
  mMemSubFreePtr(block, 10);
  EXPECT_NE(boxes_.last().text.find("*pPicket == 'K'"), std::string::npos);
  block[11] = 'K';
  boxes_.clear();
  mMemSubFreePtr(block, 10);
  EXPECT_EQ(boxes_.count(), 0u);

  mMemSubFreePtr(nullptr, 10);
  // A size over the limit is reported by itself, without a second box for the null pointer, which
  // keeps the total at two.
  mMemSubFreePtr(nullptr, 65536);
  ASSERT_EQ(boxes_.count(), 2u);
  EXPECT_NE(boxes_.prompts()[0].text.find("pVoid"), std::string::npos);
  EXPECT_NE(boxes_.prompts()[1].text.find("lSize <= 65535L"), std::string::npos);

  // The largest sizes have no room for a picket and are not checked.
  char* large = static_cast<char*>(mMemSubAllocPtr(65535));
  ASSERT_NE(large, nullptr);
  boxes_.clear();
  mMemSubFreePtr(large, 65535);
  EXPECT_EQ(boxes_.count(), 0u);
}

}  // namespace

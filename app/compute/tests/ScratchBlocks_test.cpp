// The reusable memory of large command arrays: which given-back block a request
// gets, how much unused memory is kept, what a reset does to blocks still in use,
// and the vectors built on it (small ones on the ordinary heap, large ones reusing
// the memory of earlier ones, value-initialised all the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/ScratchBlocks.h"

namespace {

constexpr size_t kMB = size_t{1} << 20;

TEST(ScratchBlocksTest, GivenBackBlockServesRequestsUpToTwiceSmaller) {
  struct Case {
    const char* name;
    size_t first, second;
    bool sameBlock;
  };
  const Case cases[] = {
      {"same size", 8 * kMB, 8 * kMB, true},
      {"a few bytes fewer", 8 * kMB, 8 * kMB - 24, true},
      {"a few bytes more, same 64 KB step", 8 * kMB - 24, 8 * kMB - 8, true},
      {"half the size", 8 * kMB, 4 * kMB, true},
      {"less than half", 8 * kMB, 3 * kMB, false},
      {"larger than the block", 4 * kMB, 8 * kMB, false},
  };
  for (const Case& c : cases) {
    ScratchBlocks blocks;
    void* a = blocks.take(c.first);
    std::memset(a, 1, c.first);
    blocks.give(a, c.first);
    EXPECT_EQ(blocks.keptBytes(), (c.first + 65535) / 65536 * 65536) << c.name;
    void* b = blocks.take(c.second);
    std::memset(b, 2, c.second);  // the whole request is writable
    EXPECT_EQ(a == b, c.sameBlock) << c.name;
    EXPECT_EQ(blocks.blocksInUse(), 1u) << c.name;
    blocks.give(b, c.second);
    EXPECT_EQ(blocks.blocksInUse(), 0u) << c.name;
  }
}

TEST(ScratchBlocksTest, SmallestFittingBlockIsTaken) {
  ScratchBlocks blocks;
  void* big = blocks.take(4 * kMB);
  void* small = blocks.take(2 * kMB);
  blocks.give(big, 4 * kMB);
  blocks.give(small, 2 * kMB);
  void* got = blocks.take(3 * kMB / 2);
  EXPECT_EQ(got, small);
  EXPECT_EQ(blocks.keptBytes(), 4 * kMB);
  blocks.give(got, 3 * kMB / 2);
}

TEST(ScratchBlocksTest, UnusedBlocksStayWithinTheLimitOldestReleasedFirst) {
  ScratchBlocks blocks(5 * kMB);
  void* a = blocks.take(2 * kMB);
  void* b = blocks.take(2 * kMB);
  void* c = blocks.take(2 * kMB);
  void* huge = blocks.take(6 * kMB);
  blocks.give(a, 2 * kMB);
  blocks.give(b, 2 * kMB);
  EXPECT_EQ(blocks.keptBytes(), 4 * kMB);
  blocks.give(c, 2 * kMB);  // a goes back to the system to make room
  EXPECT_EQ(blocks.keptBytes(), 4 * kMB);
  blocks.give(huge, 6 * kMB);  // larger than the limit: never kept
  EXPECT_EQ(blocks.keptBytes(), 4 * kMB);
  void* first = blocks.take(2 * kMB);
  void* second = blocks.take(2 * kMB);
  EXPECT_TRUE((first == b && second == c) || (first == c && second == b));
  EXPECT_EQ(blocks.keptBytes(), 0u);
  blocks.give(first, 2 * kMB);
  blocks.give(second, 2 * kMB);
}

TEST(ScratchBlocksTest, BlockInUseAcrossAResetGoesBackToTheSystem) {
  ScratchBlocks blocks;
  void* kept = blocks.take(2 * kMB);
  void* held = blocks.take(2 * kMB);
  blocks.give(kept, 2 * kMB);
  blocks = ScratchBlocks{};  // the record's reset
  EXPECT_EQ(blocks.keptBytes(), 0u);
  EXPECT_EQ(blocks.blocksInUse(), 0u);
  blocks.give(held, 2 * kMB);  // released, not kept: its size is no longer known
  EXPECT_EQ(blocks.keptBytes(), 0u);
  EXPECT_EQ(blocks.blocksInUse(), 0u);
}

TEST(ScratchBlocksTest, VectorsReuseLargeBlocksAndStayValueInitialised) {
  mScratchBlocks() = ScratchBlocks{};
  const size_t n = 1000000;
  const double* first = nullptr;
  {
    ScratchVector<double> v(n);
    std::fill(v.begin(), v.end(), 7.0);
    first = v.data();
    EXPECT_EQ(mScratchBlocks().blocksInUse(), 1u);
    ScratchVector<int> small(1000);  // 4 KB: the ordinary heap
    EXPECT_EQ(mScratchBlocks().blocksInUse(), 1u);
  }
  EXPECT_EQ(mScratchBlocks().blocksInUse(), 0u);
  EXPECT_GE(mScratchBlocks().keptBytes(), n * sizeof(double));
  ScratchVector<double> w(n);
  EXPECT_EQ(w.data(), first);  // the memory of the first, already touched
  EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](double x) { return x == 0.0; }));
  ScratchVector<double> copy(w);  // a second array while the first is in use
  EXPECT_NE(copy.data(), w.data());
  EXPECT_EQ(mScratchBlocks().blocksInUse(), 2u);
}

// A vector that asks for a lower least size takes blocks from that size on: on
// either side of 16 KB, and through the rebound allocator of a vector of another
// type. Both kinds of vector share the blocks.
TEST(ScratchBlocksTest, VectorsWithALowerLeastTakeBlocksFromThatSizeOn) {
  mScratchBlocks() = ScratchBlocks{};
  constexpr size_t kLeast = size_t{16} << 10;
  struct Case {
    const char* name;
    size_t doubles;
    bool block;
  } cases[] = {
      {"just below 16 KB", 2047, false},
      {"16 KB", 2048, true},
      {"80 KB", 10000, true},
  };
  for (const Case& c : cases) {
    {
      ScratchVector<double, kLeast> v(c.doubles, 1.5);
      EXPECT_EQ(mScratchBlocks().blocksInUse(), c.block ? 1u : 0u) << c.name;
      ScratchVector<double> ordinary(c.doubles);  // the default least: the heap
      EXPECT_EQ(mScratchBlocks().blocksInUse(), c.block ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(mScratchBlocks().blocksInUse(), 0u) << c.name;
  }
  // Kept: the 16 KB array's block (one 64 KB step, too small for the 80 KB
  // array) and the 80 KB array's (two steps). An array of ints of 80 KB gets the
  // second again, already touched; the first stays.
  EXPECT_EQ(mScratchBlocks().keptBytes(), size_t{192} << 10);
  ScratchVector<int, kLeast> ints(20000);
  EXPECT_EQ(mScratchBlocks().blocksInUse(), 1u);
  EXPECT_EQ(mScratchBlocks().keptBytes(), size_t{64} << 10);
  EXPECT_TRUE(std::all_of(ints.begin(), ints.end(), [](int x) { return x == 0; }));
  mScratchBlocks() = ScratchBlocks{};
}

}  // namespace

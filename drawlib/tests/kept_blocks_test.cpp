// The point lists of long lines given back are kept for the next list of the same
// size: a kept block serves a new line with that line's own points, the memory
// figures count it as allocated but not in use, and no more than 64 MB are kept.
#include <string>
#include <vector>

#include "draw_test_support.h"

namespace kept_blocks_test {

using drawtest::DrawTest;

struct Figures {
  int64_t allocated = 0, used = 0;
};
Figures Now() {
  Figures f;
  qd_show_memory_usage(&f.allocated, &f.used);
  return f;
}

// A polyline of n points in its own segment below /lines, every coordinate `value`.
qd_key Line(const char* name, int n, float value) {
  const std::vector<float> points(3 * static_cast<size_t>(n), value);
  qd_open_segment((std::string("/lines/") + name).c_str());
  const qd_key key = qd_insert_polyline(n, points.data());
  qd_close_segment();
  return key;
}

TEST_F(DrawTest, ALongLinesPointsAreKeptForTheNextOfItsSize) {
  // 2001 points of 12 bytes: 24,012 bytes, a polyline piece of a long line.
  constexpr int kPiece = 2001;
  constexpr int64_t kBytes = 12 * kPiece;
  Line("warm", 2, 0.0f);  // the node pools' first blocks
  qd_delete_segment("/lines/warm");
  const Figures start = Now();
  Line("a", kPiece, 0.25f);
  const Figures withA = Now();
  EXPECT_GE(withA.allocated - start.allocated, kBytes);
  qd_delete_segment("/lines/a");
  const Figures afterA = Now();
  EXPECT_EQ(afterA.allocated, withA.allocated);  // kept
  EXPECT_EQ(afterA.used, start.used);
  // A line of the same size takes the kept block and holds its own points.
  const qd_key b = Line("b", kPiece, -0.5f);
  const Figures withB = Now();
  EXPECT_EQ(withB.allocated, withA.allocated);
  EXPECT_EQ(withB.used, withA.used);
  int count = 0;
  std::vector<float> points(3 * kPiece, 9.0f);
  ASSERT_EQ(qd_show_polyline(b, &count, points.data()), 1);
  EXPECT_EQ(count, kPiece);
  EXPECT_EQ(points, std::vector<float>(3 * kPiece, -0.5f));
  // A line of another size takes a block of its own.
  Line("c", kPiece + 1, 1.0f);
  EXPECT_EQ(Now().allocated - withB.allocated, kBytes + 12);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, NoMoreThan64MegabytesOfPointListsAreKept) {
  // 100 lines of 100,000 points: 1.2 MB each, 120 MB in all.
  constexpr int kPoints = 100000;
  constexpr int64_t kBytes = 12 * kPoints, kMostKept = int64_t{64} << 20;
  Line("warm", 2, 0.0f);
  qd_delete_segment("/lines");
  const Figures start = Now();
  for (int i = 0; i < 100; ++i) Line(("l" + std::to_string(i)).c_str(), kPoints, 0.5f);
  const Figures all = Now();
  EXPECT_GE(all.used - start.used, 100 * kBytes);
  qd_delete_segment("/lines");
  const Figures after = Now();
  EXPECT_EQ(after.used, start.used);
  // Whole blocks are kept while they fit in 64 MiB (67,108,864 bytes): 55 of
  // them (66,000,000 bytes; a 56th would make 67,200,000).
  EXPECT_EQ(after.allocated - start.allocated, 55 * kBytes);
  EXPECT_LE(55 * kBytes, kMostKept);
  EXPECT_GT(56 * kBytes, kMostKept);
  EXPECT_TRUE(Quiet());
}

}  // namespace kept_blocks_test

// Replicates, centre points, run order and the design's columns, on small design
// arrays written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "doe/compute/DesignStorage.h"
#include "interp/InterpreterAccess.h"

namespace designstorage_test {

// The 2^2 full factorial in standard order (A fastest), in R rows (the rest 0).
DesignArray Full22(INT4 R, INT4 blocksColumn = 0) {
  DesignArray d(R, 2 + blocksColumn);
  const INT4 a[] = {-1, 1, -1, 1}, b[] = {-1, -1, 1, 1};
  for (INT4 i = 1; i <= 4; ++i) {
    d.at(i, 1 + blocksColumn) = a[i - 1];
    d.at(i, 2 + blocksColumn) = b[i - 1];
  }
  return d;
}

std::vector<INT4> DesignColumn(const DesignArray& d, INT4 j) {
  std::vector<INT4> c;
  for (INT4 i = 1; i <= d.rows; ++i) c.push_back(d.at(i, j));
  return c;
}

LevelTable NumericLevels(std::initializer_list<double> values) {
  LevelTable t;
  for (const double v : values) t.push_back({false, v, {}});
  return t;
}

TEST(DesignStorage, ReplicatesCopyTheBaseRunsOrTheFoldedRuns) {
  DesignArray d = Full22(12);
  DSGREPL(0, 3, 4, d);
  EXPECT_EQ(DesignColumn(d, 1), (std::vector<INT4>{-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}));
  // Folded: 2 x 2 rows a replicate, copied twice.
  DesignArray f(12, 1);
  f.at(1, 1) = -1, f.at(2, 1) = 1, f.at(3, 1) = 1, f.at(4, 1) = -1;
  DSGREPL(1, 3, 2, f);
  EXPECT_EQ(DesignColumn(f, 1), (std::vector<INT4>{-1, 1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1}));
  DesignArray once = Full22(4);
  DSGREPL(0, 1, 4, once);
  EXPECT_EQ(DesignColumn(once, 2), (std::vector<INT4>{-1, -1, 1, 1}));
}

// Four blocks of 8 factorial runs and 2 centre points each: rows 9-10, 19-20,
// 29-30 and 39-40 are the centre rows.
TEST(DesignStorage, CentrePointsFollowEachBlock) {
  DesignArray d(40, 2);
  for (INT4 i = 1; i <= 32; ++i) {
    d.at(i, 1) = (i - 1) / 8 + 1;
    d.at(i, 2) = i % 2 == 0 ? 1 : -1;
  }
  DSGCENT(4, {}, 0, 8, d);
  for (INT4 b = 1; b <= 4; ++b) {
    for (INT4 i = 1; i <= 8; ++i) {
      EXPECT_EQ(d.at((b - 1) * 10 + i, 1), b);
      EXPECT_EQ(d.at((b - 1) * 10 + i, 2), i % 2 == 0 ? 1 : -1) << b << " " << i;
    }
    for (INT4 i = 9; i <= 10; ++i) {
      EXPECT_EQ(d.at((b - 1) * 10 + i, 1), b);
      EXPECT_EQ(d.at((b - 1) * 10 + i, 2), 0);
    }
  }
}

// Factors 1 and 3 categorical, factor 2 numeric, one centre point: 4 centre rows
// running through the categorical levels, the numeric factor at 0.
class DesignStorageSession : public worktest::WorkAreaTest {};

TEST_F(DesignStorageSession, CategoricalCentreRowsAndTheirNote) {
  DesignArray d(12, 3);
  LevelTable levels = {{true, 0, "a"}, {true, 0, "b"}, {false, 1, {}}, {false, 2, {}}, {true, 0, "x"}, {true, 0, "y"}};
  DSGCENT(0, levels, 2, 4, d);
  EXPECT_EQ(DesignColumn(d, 1), (std::vector<INT4>{0, 0, 0, 0, 0, 0, 0, 0, -1, 1, -1, 1}));
  EXPECT_EQ(DesignColumn(d, 2), std::vector<INT4>(12, 0));
  EXPECT_EQ(DesignColumn(d, 3), (std::vector<INT4>{0, 0, 0, 0, 0, 0, 0, 0, -1, -1, 1, 1}));
  EXPECT_EQ(mCountTextLevels(levels), 4);
}

// The run order: a permutation that keeps each row whole, with the standard
// order of every row; the same base gives the same order.
TEST_F(DesignStorageSession, RandomOrderKeepsRowsAndIsRepeatable) {
  DesignArray d(8, 2);
  for (INT4 i = 1; i <= 8; ++i) d.at(i, 1) = i, d.at(i, 2) = 10 * i;
  DesignArray first = d, second = d;
  std::vector<INT4> o1, o2;
  DSGRAND(5, 0, first, o1);
  DSGRAND(5, 0, second, o2);
  EXPECT_EQ(o1, o2);
  std::vector<INT4> sorted = o1;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<INT4>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (INT4 k = 1; k <= 8; ++k) {
    EXPECT_EQ(first.at(k, 1), o1[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(first.at(k, 2), 10 * o1[static_cast<size_t>(k - 1)]);
  }
  // Without a base the stream goes on: the next order differs.
  DesignArray third = d;
  std::vector<INT4> o3;
  DSGRAND(-1.0, 0, third, o3);
  EXPECT_NE(o3, o1);
}

// Blocks of unequal sizes stay together, each holding its own rows.
TEST_F(DesignStorageSession, RandomOrderKeepsBlocksTogether) {
  DesignArray d(9, 2);
  const INT4 blocks[] = {1, 1, 1, 1, 2, 2, 3, 3, 3};
  for (INT4 i = 1; i <= 9; ++i) d.at(i, 1) = blocks[i - 1], d.at(i, 2) = i;
  std::vector<INT4> order;
  DSGRAND(11, 3, d, order);
  INT4 changes = 0;
  for (INT4 k = 1; k <= 9; ++k) {
    EXPECT_EQ(d.at(k, 2), order[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(d.at(k, 1), blocks[order[static_cast<size_t>(k - 1)] - 1]);
    if (k > 1 && d.at(k, 1) != d.at(k - 1, 1)) ++changes;
  }
  EXPECT_EQ(changes, 2);
}

// Numeric levels 10 and 20 store 15 on a centre row; no levels store -1, 0, 1;
// text levels "Lo" and "High" make a 4-character text column ordered Lo, High.
TEST_F(DesignStorageSession, DesignMatrixWithTheUsersLevels) {
  DesignArray d(3, 3);
  const INT4 rows[3][3] = {{1, -1, 1}, {1, 1, 0}, {2, 0, -1}};
  for (INT4 i = 1; i <= 3; ++i)
    for (INT4 j = 1; j <= 3; ++j) d.at(i, j) = rows[i - 1][j - 1];
  LevelTable levels = NumericLevels({10, 20});
  levels.push_back({true, 0, "Lo"});
  levels.push_back({true, 0, "High"});
  DSGXMAT(d, {1, 2, 3}, levels, 2, 3, Work());
  ASSERT_FALSE(Failed());
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 1, 2}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20, 15}));
  EXPECT_EQ(mFGetRCTextWidth(VT_COL, 3, 0), 4);
  char text[8];
  mGetColCellText(3, 1, nullptr, text, sizeof text);
  EXPECT_STREQ(text, "High");
  mGetColCellText(3, 3, nullptr, text, sizeof text);
  EXPECT_STREQ(text, "Lo");
  const char** order = nullptr;
  INT4 count = 0;
  mGetColTextOrder(3, order, count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(order[0], "Lo");
  EXPECT_STREQ(order[1], "High");
  delete[] order;
  DSGXMAT(d, {4, 5, 6}, {}, 0, 3, Work());
  EXPECT_EQ(ColumnValues(6), (std::vector<double>{1, 0, -1}));
  // The scratch columns are given back: the last column in use is the last one
  // stored, so the next free column follows the design.
  EXPECT_EQ(mGetLastUsedVarID(VT_COL), 6);
}

TEST_F(DesignStorageSession, TooFewColumnsStoreNothing) {
  const DesignArray d = Full22(4);
  DSGXMAT(d, {7}, {}, 0, 2, Work());
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mFGetRCRowCt(VT_COL, 7, 0), 0);
}

TEST_F(DesignStorageSession, OrderAndCentrePointColumns) {
  DesignArray d = Full22(6);  // rows 5 and 6 centre rows
  DSGORDER(1, 2, {}, 6, 0, Work());
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ColumnValues(2), ColumnValues(1));
  DSGORDER(1, 2, {3, 1, 2, 6, 5, 4}, 6, -1.0, Work());
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{3, 1, 2, 6, 5, 4}));
  DSGCTPT(3, d, 2, {}, 0, Work());
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{1, 1, 1, 1, 0, 0}));
  // Factor 1 categorical: the indicator reads factor 2.
  d.at(5, 1) = -1;
  d.at(6, 1) = 1;
  DSGCTPT(4, d, 2, {{true, 0, "a"}, {true, 0, "b"}, {false, 0, {}}, {false, 1, {}}}, 0, Work());
  EXPECT_EQ(ColumnValues(4), (std::vector<double>{1, 1, 1, 1, 0, 0}));
  // All factors categorical: all 1.
  DSGCTPT(5, d, 2, {{true, 0, "a"}, {true, 0, "b"}, {true, 0, "c"}, {true, 0, "d"}}, 0, Work());
  EXPECT_EQ(ColumnValues(5), std::vector<double>(6, 1.0));
}

}  // namespace designstorage_test

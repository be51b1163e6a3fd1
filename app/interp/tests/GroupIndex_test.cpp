// The group index over several grouping columns, checked against cross-
// classifications worked out by hand, its walk, and the rows without missing values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "interp/InterpreterAccess.h"
#include "interp/tests/group_test_support.h"

namespace {

using grouptest::GroupTest;
using grouptest::kMissing;

// One cell met on a walk: its number, its levels and its rows in index order.
struct Cell {
  INT4 number;
  std::vector<INT4> levels;
  std::vector<INT4> rows;
  bool operator==(const Cell& o) const { return number == o.number && levels == o.levels && rows == o.rows; }
};

std::ostream& operator<<(std::ostream& os, const Cell& c) {
  os << "cell " << c.number << " levels";
  for (INT4 l : c.levels) os << ' ' << l;
  os << " rows";
  for (INT4 r : c.rows) os << ' ' << r;
  return os;
}

class GroupIndexTest : public GroupTest {
 protected:
  // GRPVAL over the given rows and columns; returns N.
  INT4 Make(std::vector<INT4>& rows, const std::vector<INT4>& columns, INT4 stable, INT4 keeplists = 0) {
    INT4 N = -1;
    GRPVAL(rows.data(), static_cast<INT4>(rows.size()), columns.data(), static_cast<INT4>(columns.size()), keeplists,
           stable, N, B_, C_, Work(), Work());
    return N;
  }

  // Walks the index forward and collects every cell.
  std::vector<Cell> Walk(INT4 c) {
    std::vector<INT4> counters(static_cast<size_t>(c) + 1, -7);
    const INT4 unused = 0;
    const INT4 forward = 0;
    const INT4 N = GRPFST(B_, c, unused, forward, counters.data(), Work());
    std::vector<Cell> cells;
    for (INT4 k = 1; k <= N; ++k) {
      INT4 count = -1, position = -1;
      GRPNXT(B_, c, forward, counters.data(), count, position, Work());
      Cell cell{counters[0], std::vector<INT4>(counters.begin() + 1, counters.end()), {}};
      for (INT4 i = 1; i <= count; ++i) cell.rows.push_back(Work().Int(position + i));
      cells.push_back(cell);
    }
    return cells;
  }

  INT4 B_ = 0;
  INT4 C_ = 0;
};

// Two grouping columns: A numeric with levels 1, 2 and B text with levels x, y, z.
// Cells (1,x) (1,y) (1,z) (2,x) (2,y) (2,z) are 1 to 6; by hand from the rows below,
// cell 2 is empty.
TEST_F(GroupIndexTest, TwoColumnsAgainstAHandMadeTable) {
  MakeColumn(1, {2, 1, 2, 1, 2, 1, 2});
  MakeTextColumn(2, {"y", "x", "x", "z", "y", "x", "z"});
  std::vector<INT4> rows = {1, 2, 3, 4, 5, 6, 7};
  const INT4 N = Make(rows, {1, 2}, 1);
  ExpectClean();
  ASSERT_EQ(N, 6);
  const std::vector<Cell> expected = {
      {1, {1, 1}, {2, 6}}, {2, {1, 2}, {}}, {3, {1, 3}, {4}},
      {4, {2, 1}, {3}},    {5, {2, 2}, {1, 5}}, {6, {2, 3}, {7}},
  };
  EXPECT_EQ(Walk(2), expected);

  // The block itself: n, the rows in cell order, c, the level counts, the start table.
  EXPECT_EQ(Work().Int(B_), 7);
  const INT4 inCellOrder[] = {2, 6, 4, 3, 1, 5, 7};
  for (INT4 i = 1; i <= 7; ++i) EXPECT_EQ(Work().Int(B_ + i), inCellOrder[i - 1]);
  EXPECT_EQ(Work().Int(B_ + 8), 2);
  EXPECT_EQ(Work().Int(B_ + 9), 2);
  EXPECT_EQ(Work().Int(B_ + 10), 3);
  const INT4 G = Work().Int(B_ + 11);
  EXPECT_EQ(Work().Int(G), 6);
  const INT4 starts[] = {1, 3, 3, 4, 5, 7, 8};  // the empty cell 2 points at cell 3's first row
  for (INT4 k = 1; k <= 7; ++k) EXPECT_EQ(Work().Int(G + k), starts[k - 1]) << "cell " << k;
  ExpectClean();
}

// Three grouping columns A (1, 2), B (x, y) and C (10, 20, missing): 12 cells,
// cell = 1 + (a - 1) x 6 + (b - 1) x 3 + (c - 1). By hand:
//   row 1 (1,x,20) -> 2   row 2 (1,y,10) -> 4   row 3 (2,x,10) -> 7
//   row 4 (2,y,*)  -> 12  row 5 (1,x,20) -> 2   row 6 (2,y,10) -> 10
//   row 7 (1,y,10) -> 4   row 8 (2,x,20) -> 8
TEST_F(GroupIndexTest, ThreeColumnsWithAMissingLevelAndTheGivenOrderKept) {
  MakeColumn(1, {1, 1, 2, 2, 1, 2, 1, 2});
  MakeTextColumn(2, {"x", "y", "x", "y", "x", "y", "y", "x"});
  MakeColumn(3, {20, 10, 10, kMissing, 20, 10, 10, 20});
  std::vector<INT4> rows = {8, 7, 6, 5, 4, 3, 2, 1};  // the stable sort keeps this order in a cell
  const INT4 N = Make(rows, {1, 2, 3}, 1, 1);
  ExpectClean();
  ASSERT_EQ(N, 12);
  std::vector<std::vector<INT4>> byCell(13);
  byCell[2] = {5, 1};
  byCell[4] = {7, 2};
  byCell[7] = {3};
  byCell[8] = {8};
  byCell[10] = {6};
  byCell[12] = {4};
  const std::vector<Cell> cells = Walk(3);
  ASSERT_EQ(cells.size(), 12u);
  for (INT4 k = 1; k <= 12; ++k) {
    const std::vector<INT4> levels = {(k - 1) / 6 + 1, (k - 1) / 3 % 2 + 1, (k - 1) % 3 + 1};
    EXPECT_EQ(cells[static_cast<size_t>(k - 1)], (Cell{k, levels, byCell[static_cast<size_t>(k)]}));
  }
  EXPECT_EQ(rows, (std::vector<INT4>{1, 2, 3, 4, 5, 6, 7, 8}));  // the caller's list, ascending

  // The kept level lists: C's third level is the missing value.
  ASSERT_EQ(Work().Int(C_), 3);
  const INT4 D3 = Work().Int(C_ + 3);
  EXPECT_EQ(Levels(D3), (std::vector<double>{10, 20, kMissing}));
  EXPECT_EQ(TextLevels(2, Work().Int(C_ + 2)), (std::vector<std::string>{"x", "y"}));
}

TEST_F(GroupIndexTest, QuicksortGivesTheSameCells) {
  MakeColumn(1, {1, 1, 2, 2, 1, 2, 1, 2});
  MakeColumn(2, {5, 6, 5, 6, 5, 6, 6, 5});
  std::vector<INT4> rows = {8, 7, 6, 5, 4, 3, 2, 1};
  ASSERT_EQ(Make(rows, {1, 2}, 0), 4);
  // By hand: (1,5) rows 1, 5; (1,6) rows 2, 7; (2,5) rows 3, 8; (2,6) rows 4, 6.
  const std::vector<std::vector<INT4>> expected = {{1, 5}, {2, 7}, {3, 8}, {4, 6}};
  const std::vector<Cell> cells = Walk(2);
  ASSERT_EQ(cells.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    std::vector<INT4> got = cells[k].rows;
    std::sort(got.begin(), got.end());  // the order inside a cell is not defined
    EXPECT_EQ(got, expected[k]);
  }
  ExpectClean();
}

TEST_F(GroupIndexTest, SomeRowsOfALongerColumn) {
  MakeColumn(1, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
  std::vector<INT4> rows = {5, 2, 9};
  ASSERT_EQ(Make(rows, {1}, 1), 2);
  EXPECT_EQ(rows, (std::vector<INT4>{2, 5, 9}));
  const std::vector<Cell> expected = {{1, {1}, {5, 9}}, {2, {2}, {2}}};
  EXPECT_EQ(Walk(1), expected);
  // Behind the 3 rows come c, L1 and G: the block no longer holds all 10 codes.
  EXPECT_EQ(Work().Int(B_ + 4), 1);
  EXPECT_EQ(Work().Int(B_ + 5), 2);
  ExpectClean();
}

TEST_F(GroupIndexTest, BackwardWalkAndNoRows) {
  MakeColumn(1, {3, 1, 2});
  std::vector<INT4> rows = {1, 2, 3};
  ASSERT_EQ(Make(rows, {1}, 1), 3);
  std::vector<INT4> counters(2, 0);
  const INT4 backward = 1;
  ASSERT_EQ(GRPFST(B_, 1, 0, backward, counters.data(), Work()), 3);
  std::vector<INT4> seen;
  for (INT4 k = 0; k < 3; ++k) {
    INT4 count = 0, position = 0;
    GRPNXT(B_, 1, backward, counters.data(), count, position, Work());
    ASSERT_EQ(count, 1);
    seen.push_back(counters[0]);
    seen.push_back(Work().Int(position + 1));
  }
  EXPECT_EQ(seen, (std::vector<INT4>{3, 1, 2, 3, 1, 2}));  // cells 3, 2, 1 hold rows 1, 3, 2
  ExpectClean();

  std::vector<INT4> none;
  EXPECT_EQ(Make(none, {1}, 1), 0);
  EXPECT_EQ(GRPFST(B_, 1, 0, 0, counters.data(), Work()), 0);
  ExpectClean();
}

TEST_F(GroupIndexTest, RepeatedOrOutsideRowsAreRefusedBeforeAnythingIsTaken) {
  MakeColumn(1, {1, 2, 3});
  const std::vector<std::vector<INT4>> bad = {{1, 1}, {0, 2}, {4}};
  for (std::vector<INT4> rows : bad) {
    ClearErrors();
    const INT4 top = WRKTOP(Work());
    INT4 N = -1, B = 0, C = 0;
    INT4 address = 0, number = 0, count = 0, width = 0;
    WRKGET(1, kWorkIntegers, address, Work());
    WRKGET(1, kWorkIntegers, number, Work());
    WRKGET(1, kWorkIntegers, count, Work());
    WRKGET(1, kWorkIntegers, width, Work());
    Work().SetInt(address + 1, mGetRCAddress(VT_COL, 1));
    Work().SetInt(number + 1, 1);
    Work().SetInt(count + 1, 3);
    Work().SetInt(width + 1, 0);
    const INT4 afterTables = WRKTOP(Work());
    GRPMAK(rows.data(), static_cast<INT4>(rows.size()), address, number, count, 1, 0, width, 1, N, B, C, Work(),
           Work());
    ExpectUtilityCheck("291700");
    EXPECT_EQ(N, 0);
    EXPECT_EQ(WRKTOP(Work()), afterTables);
    WRKSTP(top, Work());
  }
}

TEST_F(GroupIndexTest, TooManyCellsFail) {
  // Four columns of 1000 distinct values: 1000^3 cells are allowed, the fourth
  // column would take the product past 2147000000.
  SETGRPW(1000);
  for (INT4 c = 1; c <= 4; ++c) {
    std::vector<double> values;
    for (INT4 i = 1; i <= 1000; ++i) values.push_back((i * (c + 1)) % 1009);
    MakeColumn(c, values);
  }
  std::vector<INT4> rows;
  for (INT4 i = 1; i <= 1000; ++i) rows.push_back(i);
  Make(rows, {1, 2, 3, 4}, 1);
  ASSERT_FALSE(mSessionTranscript().empty());
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Too many groups.");
  EXPECT_GT(mErrorState().IERROR, 0);
}

TEST_F(GroupIndexTest, RowsWithoutMissingValues) {
  MakeColumn(1, {1, 2, kMissing, 4, 5, 6, kMissing, 8});
  MakeColumn(2, {1, 2, 3, 4, 5, 6, kMissing, 8});
  const INT4 addresses[] = {mGetRCAddress(VT_COL, 1), mGetRCAddress(VT_COL, 2)};
  INT4 count = 0, index = 0;
  CMPROW(2, addresses, 8, count, index, Work(), Work());
  ASSERT_EQ(count, 6);
  std::vector<INT4> kept;
  for (INT4 i = 0; i < count; ++i) kept.push_back(Work().Int(index + i));
  EXPECT_EQ(kept, (std::vector<INT4>{1, 2, 4, 5, 6, 8}));
  EXPECT_EQ(WRKTOP(Work()), (index - 1) / 2 + (6 + 2) / 2);  // the 2 spare integers went back
  ExpectClean();
}

}  // namespace

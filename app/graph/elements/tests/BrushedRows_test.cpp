// The brushed points of a worksheet: the hit list that picking fills, the rows the
// Data window and the Subset command read from it, the indicator values, and the
// row style segments that colour a brushed row in every graph of the worksheet.
// Expected values are worked out by hand from the brushed rows of each case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graph/elements/BrushedRows.h"
#include "graph/elements/GraphElementServices.h"
#include "qvxdraw.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

class BrushedRowsTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    qd_reset_system();
    sheet_ = Open()->handle;
  }
  void TearDown() override {
    mBrushFreeHitList(sheet_);
    qd_reset_system();
    wstest::WorksheetTest::TearDown();
  }

  // Points picked on rows (item keys 100 + i, owner keys 500 + row).
  static std::vector<BrushHit> Picked(const std::vector<INT4>& rows, INT4 firstItem = 100) {
    std::vector<BrushHit> hits;
    for (INT4 row : rows) hits.push_back(BrushHit{firstItem++, 500 + row, row, 0});
    return hits;
  }

  std::vector<INT4> Rows() const {
    std::vector<INT4> rows;
    for (const BrushHit& hit : mBrushHits(sheet_)) rows.push_back(hit.row);
    return rows;
  }

  MHWND sheet_ = nullptr;
};

TEST_F(BrushedRowsTest, NextAndPreviousBrushedRowWrapAround) {
  // Picked out of order: the moves go by row, not by the order of picking.
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({9, 2, 7}), MFALSE, 20), MTRUE);
  struct Case {
    INT4 from, next, previous;
  } cases[] = {
      {5, 7, 2},   // between brushed rows
      {9, 2, 7},   // from the last brushed row the next wraps to the first
      {2, 7, 9},   // from the first the previous wraps to the last
      {0, 2, 9},   // before every row
      {20, 2, 9},  // after every row
      {7, 9, 2},   // from a brushed row the move leaves it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mGBNextBrushedRow(c.from, sheet_), c.next) << "next from " << c.from;
    EXPECT_EQ(mGBPreviousBrushedRow(c.from, sheet_), c.previous) << "previous from " << c.from;
  }
  EXPECT_EQ(mGBHasBrushedRows(sheet_), MTRUE);
}

TEST_F(BrushedRowsTest, WithNothingBrushedTheMovesStayOnTheRow) {
  EXPECT_EQ(mGBNextBrushedRow(5, sheet_), 5);  // no hit list at all
  EXPECT_EQ(mGBPreviousBrushedRow(5, sheet_), 5);
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({3, 4}), MFALSE, 10), MTRUE);
  mBrushClearHighlighting(sheet_);  // the block stays, the brushed count is 0
  EXPECT_NE(mGetWorksheetBrushList(sheet_), nullptr);
  EXPECT_EQ(mGBHasBrushedRows(sheet_), MFALSE);
  EXPECT_EQ(mGBNextBrushedRow(5, sheet_), 5);
  EXPECT_EQ(mGBPreviousBrushedRow(1, sheet_), 1);
  EXPECT_EQ(mGBHasBrushedRows(nullptr), MFALSE);
  EXPECT_EQ(mGBNextBrushedRow(6, nullptr), 6);
}

TEST_F(BrushedRowsTest, NewPicksReplaceOrWithShiftAddOnce) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({4, 6}), MFALSE, 10), MTRUE);
  // A new brush without Shift replaces the set.
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({1, 2}, 200), MFALSE, 10), MTRUE);
  EXPECT_EQ(Rows(), (std::vector<INT4>{1, 2}));
  // With Shift, the point already brushed (item 201, row 2) is not added twice.
  ASSERT_EQ(mBrushCollectHits(sheet_, {BrushHit{201, 502, 2, 0}, BrushHit{300, 508, 8, 0}}, MTRUE, 10), MTRUE);
  EXPECT_EQ(Rows(), (std::vector<INT4>{1, 2, 8}));
  EXPECT_EQ(mGetWorksheetBrushCount(sheet_), 3);
  // The entries keep the item and owner keys, and the unused word is 0.
  const std::vector<BrushHit> hits = mBrushHits(sheet_);
  EXPECT_EQ(hits[2].item, 300);
  EXPECT_EQ(hits[2].owner, 508);
  EXPECT_EQ(hits[2].unused, 0);
}

TEST_F(BrushedRowsTest, RowsOutsideTheWorksheetAreSkipped) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({0, 1, 4, 5, -3}), MFALSE, 4), MTRUE);
  EXPECT_EQ(Rows(), (std::vector<INT4>{1, 4}));
  INT4 flags[6] = {9, 9, 9, 9, 9, 9};
  mGBGetBrushedRows(0, 5, flags, sheet_);
  EXPECT_EQ(std::vector<INT4>(flags, flags + 6), (std::vector<INT4>{0, 1, 0, 0, 1, 0}));
}

TEST_F(BrushedRowsTest, TheListGrowsByTheNewHitsAndTen) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({1, 2, 3}), MFALSE, 0), MTRUE);
  const INT4 first = mGetWorksheetBrushCapacity(sheet_);
  EXPECT_GE(first, 0 + 3 + 10);  // the block's real size may hold more
  // Filling what is left needs no new block; one more point grows it again.
  std::vector<INT4> rows;
  for (INT4 r = 4; r <= first; ++r) rows.push_back(r);
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked(rows, 1000), MTRUE, 0), MTRUE);
  EXPECT_EQ(mGetWorksheetBrushCapacity(sheet_), first);
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({first + 1}, 5000), MTRUE, 0), MTRUE);
  EXPECT_GE(mGetWorksheetBrushCapacity(sheet_), first + 1 + 10);
  EXPECT_EQ(mGetWorksheetBrushCount(sheet_), first + 1);
  EXPECT_EQ(mGBPreviousBrushedRow(1, sheet_), first + 1);
  mBrushFreeHitList(sheet_);
  EXPECT_EQ(mGetWorksheetBrushList(sheet_), nullptr);
  EXPECT_EQ(mGetWorksheetBrushCapacity(sheet_), 0);
  EXPECT_EQ(mGBHasBrushedRows(sheet_), MFALSE);
}

TEST_F(BrushedRowsTest, ALargeShiftBrushAddsOnlyTheNewPoints) {
  // 20000 points brushed, then a Shift brush over 20000 of which the first 10000
  // (items 10100 .. 20099) are brushed already: 10000 are new.
  std::vector<INT4> rows(20000);
  for (INT4 i = 0; i < 20000; ++i) rows[static_cast<size_t>(i)] = i + 1;
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked(rows, 100), MFALSE, 0), MTRUE);
  std::vector<BrushHit> more = Picked(rows, 10100);
  for (BrushHit& hit : more) hit.row += 10000;
  ASSERT_EQ(mBrushCollectHits(sheet_, more, MTRUE, 0), MTRUE);
  EXPECT_EQ(mGetWorksheetBrushCount(sheet_), 30000);
  EXPECT_EQ(mGBNextBrushedRow(30000, sheet_), 1);
  EXPECT_EQ(mGBPreviousBrushedRow(1, sheet_), 30000);
}

TEST_F(BrushedRowsTest, BrushedRowsOfTheDataWindowRange) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({2, 7, 9}), MFALSE, 12), MTRUE);
  INT4 flags[5] = {};
  mGBGetBrushedRows(5, 9, flags, sheet_);  // rows 5..9
  EXPECT_EQ(std::vector<INT4>(flags, flags + 5), (std::vector<INT4>{0, 0, 1, 0, 1}));
}

TEST_F(BrushedRowsTest, IndicatorValuesCodeTheBrushedRows) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({3}), MFALSE, 4), MTRUE);
  EXPECT_EQ(mBrushIndicatorValues(sheet_, 4, MTRUE), (std::vector<double>{1, 1, 0, 1}));
  EXPECT_EQ(mBrushIndicatorValues(sheet_, 4, MFALSE), (std::vector<double>{0, 0, 1, 0}));
  // A graph of fewer rows than were brushed: the rows beyond it are not written.
  EXPECT_EQ(mBrushIndicatorValues(sheet_, 2, MFALSE), (std::vector<double>{0, 0}));
  EXPECT_TRUE(mBrushIndicatorValues(sheet_, 0, MFALSE).empty());
}

TEST(BrushStylePaths, OneRuleNamesTheRowStyles) {
  struct Case {
    std::intptr_t handle;
    INT4 row;
    const char* prefix;
    const char* path;
  } cases[] = {
      // 7 digits: the blank in front of them is removed, 37 characters.
      {1234567, 5, "?Style Library/quorvex/brush/1234567/", "?Style Library/quorvex/brush/1234567/     5"},
      // 8 digits fill the field: nothing removed, 38 characters.
      {12345678, 123456, "?Style Library/quorvex/brush/12345678/", "?Style Library/quorvex/brush/12345678/123456"},
      // 3 digits keep 4 of their 5 blanks.
      {655, 42, "?Style Library/quorvex/brush/    655/", "?Style Library/quorvex/brush/    655/    42"},
  };
  for (const Case& c : cases) {
    const MHWND handle = reinterpret_cast<MHWND>(c.handle);
    EXPECT_EQ(mBrushStylePrefix(handle), c.prefix);
    EXPECT_EQ(mBrushRowStylePath(handle, c.row), c.path);
  }
  EXPECT_EQ(mBrushStylePrefix(reinterpret_cast<MHWND>(std::intptr_t{1234567})).size(), 37u);
}

TEST_F(BrushedRowsTest, HighlightingColoursTheRowStylesAndClearingRemovesIt) {
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({2, 5}), MFALSE, 10), MTRUE);
  mBrushHighlightRows(sheet_, 6);
  for (INT4 row : {2, 5}) {
    const std::string path = mBrushRowStylePath(sheet_, row);
    ASSERT_NE(qd_show_existence_of(path.c_str(), "self"), 0) << path;
    qd_open_segment(path.c_str());
    EXPECT_EQ(qd_show_one_color_by_index("markers"), 6) << path;
    qd_close_segment();
    EXPECT_EQ(qd_show_existence_of(path.c_str(), "attribute lock"), 1) << path;
  }
  // A new brush without Shift takes the colour off the rows it replaces.
  ASSERT_EQ(mBrushCollectHits(sheet_, Picked({3}, 300), MFALSE, 10), MTRUE);
  const std::string old = mBrushRowStylePath(sheet_, 2);
  EXPECT_EQ(qd_show_existence_of(old.c_str(), "color, attribute lock"), 0);
  EXPECT_EQ(Rows(), (std::vector<INT4>{3}));
}

}  // namespace

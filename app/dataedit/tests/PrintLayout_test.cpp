// The arithmetic of the printed Data window, from made-up font metrics: every
// expected value below is worked out by hand from the rules in PrintLayout.h.
#include <gtest/gtest.h>

#include "dataedit/PrintLayout.h"

namespace {

TEST(PrintLayout, PitchComesFromTheTallerFontAndTheLabelFontOnATie) {
  const DEPrintFontMetrics label{1, 20, 41, 9};
  // Equal heights: the label font's 1 + 41 + 9 + 1.
  EXPECT_EQ(mDEPrintPitch(DEPrintFontMetrics{0, 18, 41, 8}, label), 52);
  // A taller data font: its 0 + 45 + 8 + 1.
  EXPECT_EQ(mDEPrintPitch(DEPrintFontMetrics{0, 18, 45, 8}, label), 54);
}

TEST(PrintLayout, HeadingLinesFollowWhatThePagePrints) {
  struct Case {
    const char* what;
    DEPrintHeadings headings;
    INT4 lines;
  };
  const Case cases[] = {
      {"nothing", {false, false, false, false, false}, 0},
      {"title, labels, names with grid lines", {true, true, true, true, true}, 4},
      {"title, labels, names without grid lines: a blank after the names", {true, true, true, true, false}, 5},
      {"labels alone without grid lines: no blank line", {false, true, false, false, false}, 1},
      {"names from a selection, option off, no grid: no blank line", {false, false, true, false, false}, 1},
      {"title alone: its line and a blank", {true, false, false, false, true}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(mDEPrintHeadingLines(c.headings), c.lines) << c.what;
}

TEST(PrintLayout, RowPagesCountTheLinesLeftUnderTheHeadings) {
  const DEPrintHeadings all{true, true, true, true, true};  // 4 heading lines
  struct Case {
    INT4 height, rows;
    bool fits;
    INT4 lines, rowsPerPage, pages;
  };
  const Case cases[] = {
      {525, 20, true, 10, 6, 4},  // 6 + 6 + 6 + 2
      {525, 18, true, 10, 6, 3},
      {525, 6, true, 10, 6, 1},
      {525, 7, true, 10, 6, 2},
      {250, 3, true, 5, 1, 3},    // one data line a page
      {249, 3, false, 4, 0, 0},   // the headings fill the page
      {100, 1, false, 2, -2, 0},  // fewer lines than headings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    SCOPED_TRACE(c.rows);
    DEPrintPageLayout layout;
    EXPECT_EQ(mDEPrintLayout(50, c.height, all, c.rows, c.rows, true, layout), c.fits);
    EXPECT_EQ(layout.linesPerPage, c.lines);
    if (!c.fits) continue;
    EXPECT_EQ(layout.headingLines, 4);
    EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage);
    EXPECT_EQ(layout.rowPages, c.pages);
    // Every row lands on a page and the last page holds at least one row.
    EXPECT_GE(layout.rowPages * layout.rowsPerPage, c.rows);
    EXPECT_LT((layout.rowPages - 1) * layout.rowsPerPage, c.rows);
  }
}

TEST(PrintLayout, RowLabelsHoldTheLastRowNumberAndOneMore) {
  struct Case {
    INT4 lastRow;
    bool on;
    INT4 chars;
  };
  const Case cases[] = {{1, true, 3}, {99, true, 3}, {100, true, 4}, {1000, true, 5}, {10000000, true, 9},
                        {1000, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(mDEPrintRowLabelChars(c.lastRow, c.on), c.chars) << c.lastRow;
}

TEST(PrintLayout, WidthsAreMadeEven) {
  EXPECT_EQ(mDEPrintMargin(18), 9);
  EXPECT_EQ(mDEPrintMargin(5), 2);
  EXPECT_EQ(mDEPrintMargin(3), 2);  // at least 2 pixels
  EXPECT_EQ(mDEPrintColWidth(8, 18, 9), 164);   // 144 + 18 + 2
  EXPECT_EQ(mDEPrintColWidth(5, 17, 8), 102);   // 85 + 16 + 2 = 103, made even
  EXPECT_EQ(mDEPrintRowLabelWidth(3, 20, 41, 10), 112);  // 60 + 20 + 10 + 1 + 21 + 1 = 113
  EXPECT_EQ(mDEPrintRowLabelWidth(0, 20, 41, 10), 52);   // the brushing mark's room stays
}

TEST(PrintLayout, ColumnGroupsFillThePageWidthWithAtLeastOneColumn) {
  const auto groups = mDEPrintColumnGroups({100, 100, 100, 100}, 50, 260);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, 0u);
  EXPECT_EQ(groups[0].last, 1u);  // 50 + 100 + 100 = 250; a third makes 350
  EXPECT_EQ(groups[1].first, 2u);
  EXPECT_EQ(groups[1].last, 3u);
  // A column wider than the page prints alone, drawn at the width left of the labels.
  const auto wide = mDEPrintColumnGroups({300, 50, 50}, 50, 260);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_EQ(wide[0].last, 0u);
  EXPECT_EQ(wide[1].first, 1u);
  EXPECT_EQ(wide[1].last, 2u);
  EXPECT_EQ(mDEPrintDrawnWidth(300, 50, 260), 210);
  EXPECT_EQ(mDEPrintDrawnWidth(100, 50, 260), 100);
  EXPECT_TRUE(mDEPrintColumnGroups({}, 50, 260).empty());
}

TEST(PrintLayout, TheTitleIsCutToTheLabelCharactersThatFit) {
  EXPECT_EQ(mDEPrintCutTitle("abcdefghij", 100, 20), "abcde");
  EXPECT_EQ(mDEPrintCutTitle("abcdefghij", 200, 20), "abcdefghij");
  EXPECT_EQ(mDEPrintCutTitle("abc", 19, 20), "");
}

}  // namespace

// The dotplots and boxplots by group as the boxplot element and the scatter-plot
// drawer find them: symbol sizes and mean-line widths by the number of levels,
// the levels of a factor with missing rows dropped (AOVSTACK's copies), responses
// in separate columns, and descriptive statistics' windows with and without a
// grouping column. Widths and sizes worked by hand from the level table (k x w:
// 3 x 0.018 = 0.054, 50 x 0.010 = 0.5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/sample_capture_test_support.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace group_plot_composition_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;
using worktest::kMissing;

double F(float v) { return static_cast<double>(v); }

class GroupPlotCompositionTest : public samplecapture::SamplePlotTest {
 protected:
  // The response and a factor of k levels, `per` rows each.
  void Levels(INT4 k, INT4 per) {
    std::vector<double> y, f;
    for (INT4 level = 1; level <= k; ++level)
      for (INT4 i = 0; i < per; ++i) {
        y.push_back(level * 10 + i);
        f.push_back(level);
      }
    MakeColumn(1, y);
    MakeColumn(2, f);
  }
};

// Three levels: dots at 1.2 and the mean lines from i - 0.054 to i + 0.054; fifty
// levels: 0.7 and half width 0.5.
TEST_F(GroupPlotCompositionTest, SizesAndMeanLinesByLevels) {
  struct Case {
    INT4 k;
    double size, half;
  } cases[] = {{3, F(1.2f), 3 * F(0.018f)}, {50, F(0.7f), 50 * F(0.010f)}};
  for (const Case& c : cases) {
    box_.boxes.clear();
    plot_.graphs.clear();
    Levels(c.k, 2);
    const INT4 columns[2] = {1, 2};
    GRPDOTPLOT(kGroupPlotByFactor, 2, columns, Work());
    ASSERT_FALSE(Failed()) << c.k;
    ASSERT_EQ(box_.boxes.size(), 1u) << c.k;
    const CapturedGraph& dots = box_.boxes[0];
    EXPECT_EQ(dots.Find(50)->List(507), (std::vector<double>{c.size})) << c.k;
    EXPECT_EQ(dots.userMin[0], 0.5) << c.k;
    EXPECT_EQ(dots.userMax[0], c.k + 0.5) << c.k;
    EXPECT_EQ(dots.items[1].text, "(group means are indicated by lines)");
    ASSERT_EQ(plot_.graphs.size(), 1u) << c.k;
    const CapturedGraph& lines = plot_.graphs[0];
    ASSERT_EQ(lines.xs.size(), static_cast<size_t>(2 * c.k));
    EXPECT_NEAR(lines.xs[0], 1 - c.half, 1e-12) << c.k;
    EXPECT_NEAR(lines.xs[static_cast<size_t>(c.k)], 1 + c.half, 1e-12) << c.k;
    EXPECT_NEAR(lines.xs[static_cast<size_t>(c.k) - 1], c.k - c.half, 1e-12) << c.k;
    // Level i's rows are 10 i and 10 i + 1: mean 10 i + 0.5.
    EXPECT_EQ(lines.ys[0], 10.5);
    EXPECT_EQ(lines.ys[static_cast<size_t>(c.k) + 1], 20.5);
  }
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

// Missing responses and factors drop their rows; the copies carry the names.
TEST_F(GroupPlotCompositionTest, IncompleteRowsAreDropped) {
  MakeColumn(1, {1, kMissing, 3, 4, 6});
  MakeColumn(2, {1, 2, kMissing, 2, 2});
  ASSERT_EQ(mSetRCNameChecked(3, 1, "Yield"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(3, 2, "Batch"), MTRUE);
  CAOPEN(-1, Work());
  INT4 response = 1, factor = 2, rows = 0;
  AOVSTACK(response, factor, rows, Work());
  ASSERT_FALSE(Failed());
  EXPECT_EQ(rows, 3);
  EXPECT_NE(response, 1);
  EXPECT_NE(factor, 2);
  EXPECT_STREQ(mGetRCName(VT_COL, response), "Yield");
  EXPECT_STREQ(mGetRCName(VT_COL, factor), "Batch");
  EXPECT_EQ(std::vector<double>(mGetRCValuePtr(VT_COL, response), mGetRCValuePtr(VT_COL, response) + 3),
            (std::vector<double>{1, 4, 6}));
  EXPECT_EQ(std::vector<double>(mGetRCValuePtr(VT_COL, factor), mGetRCValuePtr(VT_COL, factor) + 3),
            (std::vector<double>{1, 2, 2}));
  CACLOSE(Work());
  EXPECT_EQ(mGetRCRowCt(VT_COL, response), 0);
  // Complete rows: the columns stay as they are.
  response = 1, factor = 1;
  CAOPEN(-1, Work());
  MakeColumn(3, {1, 2});
  response = 3, factor = 3;
  AOVSTACK(response, factor, rows, Work());
  EXPECT_EQ(response, 3);
  EXPECT_EQ(rows, 2);
  CACLOSE(Work());
  // The boxplot by the factor: the means of the complete rows (1; 5).
  const INT4 columns[2] = {1, 2};
  GRPBOXPLOT(kGroupPlotByFactor, 2, columns, Work());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& g = box_.boxes[0];
  EXPECT_EQ(g.window, "Boxplts of Yield by Batch");
  EXPECT_EQ(g.ys, (std::vector<double>{1, 4, 6}));
  EXPECT_EQ(g.Find(42)->ys, (std::vector<double>{1, 5}));
  EXPECT_EQ(g.Find(42)->xs, (std::vector<double>{1, 2}));
}

// Responses Low, Mid, High in separate columns: stacked, named ticks.
TEST_F(GroupPlotCompositionTest, ResponsesInSeparateColumns) {
  MakeColumn(4, {1, 2});
  MakeColumn(5, {3, 4, 5});
  MakeColumn(6, {9});
  ASSERT_EQ(mSetRCNameChecked(3, 4, "Low"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(3, 5, "Mid"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(3, 6, "High"), MTRUE);
  const INT4 columns[3] = {4, 5, 6};
  GRPDOTPLOT(kGroupPlotColumns, 3, columns, Work());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& g = box_.boxes[0];
  EXPECT_EQ(g.window, "Dotplots of Low - High");
  EXPECT_EQ(g.items[0].text, "Dotplots of Low - High");
  EXPECT_EQ(g.xs, (std::vector<double>{1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(g.pointRows, (std::vector<double>{1, 2, 1, 2, 3, 1}));
  EXPECT_EQ(box_.tickNames[0], (std::vector<std::string>{"Low", "Mid", "High"}));
  EXPECT_EQ(g.Find(26)->label, "");
  ASSERT_EQ(plot_.graphs.size(), 1u);
  EXPECT_EQ(plot_.graphs[0].ys, (std::vector<double>{1.5, 4, 9, 1.5, 4, 9}));
}

// Descriptive statistics: two columns without grouping give two transposed
// windows; with a grouping column of 30 values the dots are 0.7 and the group
// labels turned 90 degrees.
TEST_F(GroupPlotCompositionTest, DescriptiveStatisticsWindows) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {4, 5, 6});
  ASSERT_EQ(mSetRCNameChecked(3, 2, "Speed"), MTRUE);
  const INT4 columns[2] = {1, 2};
  GDOTBOX(1, 2, columns, 0, Work());
  ASSERT_EQ(box_.boxes.size(), 2u);
  EXPECT_EQ(box_.boxes[0].window, "Dotplot of C1");
  EXPECT_EQ(box_.boxes[1].window, "Dotplot of Speed");
  EXPECT_EQ(box_.boxes[1].items[0].text, "Dotplot of Speed");
  EXPECT_EQ(box_.boxes[1].xs, (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(box_.boxes[1].items[1].fixed[0], F(0.1f));

  box_.boxes.clear();
  std::vector<double> y, g;
  for (INT4 i = 1; i <= 30; ++i) y.push_back(i), g.push_back(i);
  MakeColumn(3, y);
  MakeColumn(4, g);
  ASSERT_EQ(mSetRCNameChecked(3, 4, "Operator"), MTRUE);
  const INT4 one[1] = {3};
  GDOTBOX(2, 1, one, 4, Work());
  ASSERT_EQ(box_.boxes.size(), 1u);
  const CapturedGraph& b = box_.boxes[0];
  EXPECT_EQ(b.window, "Boxplts of C3 by Operator");
  EXPECT_EQ(b.items[0].text, "Boxplots of C3 by Operator");
  EXPECT_EQ(b.Find(50)->List(507), (std::vector<double>{F(0.7f)}));
  EXPECT_EQ(b.Find(72)->List(113), (std::vector<double>{}));  // no edge colour with groups
  EXPECT_FALSE(b.Find(28)->Option(1073).empty());
  EXPECT_EQ(b.column, 4);
}

}  // namespace group_plot_composition_test

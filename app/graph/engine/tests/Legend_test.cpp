// The legend with a recorded drawing whose texts are 0.01 wide per character
// (less half an "X", as the text measure takes it) and of no height: the format of
// a numeric grouping column, the right extent limited to the figure, the text
// offset, which panels show legend entries, NOLEGEND and an overlay of three
// graphs. The legend's corner is (0.82, 0.8), as beside the default data region.
#include "graph/engine/legend/Legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/GroupIndex.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tests/symbol_test_support.h"
#include "graph/engine/tools/StyleTable.h"

namespace {

using symtest::Mark;

const double kGap = static_cast<double>(0.005f), kKey = static_cast<double>(0.04f);
using symtest::kEdge;

class LegendTest : public symtest::SymbolTest {
 protected:
  void SetUp() override {
    symtest::SymbolTest::SetUp();
    GSTYLEINIT();
    GSTYLELIMITS();
    Corner();
    drawing_.textWidth = 0.01;
  }
  static void Corner() {
    graphopt::LegendOptions& l = mGraphOptions().legend;
    l.region[0] = 0.82, l.region[1] = 0.8;
    l.five[0] = l.five[1] = 0.82;
    l.five[2] = l.five[3] = 0.8;
  }
  // The grouping of rows 1..n by column c.
  static LegendGrouping GroupBy(INT4 c, INT4 n) {
    std::vector<INT4> rows;
    for (INT4 i = 1; i <= n; ++i) rows.push_back(i);
    INT4 cells = 0, index = 0, lists = 0;
    GRPVAL(rows.data(), n, &c, 1, 0, 1, cells, index, lists, Work(), Work());
    INT4 l = 0;
    WRKGET(2, kWorkIntegers, l, Work());
    Work().SetInt(l, 1);
    Work().SetInt(l + 1, c);
    return {index, 1, l};
  }
  static double Window(double x) { return (2.0 * x - 1.0) * kEdge; }
};

// -2.5, 10 and 100 take one decimal in a field of 8; the column is as wide as
// "-100.0" measured (0.06 less half of 0.01), 2 gaps after the column's x, which
// lies a gap, the key's width and 3 gaps right of the corner.
TEST_F(LegendTest, NumericColumnFormat) {
  MakeColumn(3, {-2.5, 10, 100});
  const LegendGrouping g = GroupBy(3, 3);
  LegendLayout layout;
  GLEGROWS(kLegendSymbol, g, layout, Work());
  ExpectClean();
  ASSERT_EQ(layout.groups, 3);
  EXPECT_EQ(Work().Int(layout.fieldWidths), 8);
  EXPECT_EQ(Work().Int(layout.decimals), 1);
  EXPECT_NE(std::find(drawing_.measured.begin(), drawing_.measured.end(), "-100.0"), drawing_.measured.end());
  const double x = 0.82 + 4 * kGap + kKey;
  EXPECT_NEAR(Work().Word(layout.columnX + 1), x, 1e-12);
  EXPECT_NEAR(mGraphOptions().legend.five[0], x + 2 * kGap + 0.055, 1e-12);
  // Rows a gap apart (texts of no height), the first a gap below the corner.
  for (INT4 i = 1; i <= 3; ++i) EXPECT_NEAR(Work().Word(layout.rowY + i), 0.8 - kGap - (i - 1) * kGap, 1e-12);
  EXPECT_TRUE(drawing_.open.empty());
}

// A legend wider than the figure is limited to its right edge.
TEST_F(LegendTest, RightExtentLimitedToTheFigure) {
  drawing_.textWidth = 0.1;
  MakeColumn(3, {-2.5, 10, 100});
  const LegendGrouping g = GroupBy(3, 3);
  LegendLayout layout;
  GLEGROWS(kLegendSymbol, g, layout, Work());
  EXPECT_EQ(mGraphOptions().legend.five[0], 1.0);
}

// The offset (0.01, 0.02) moves the texts 0.01 right and 0.02 up from their keys,
// and the collected top extent with them; with (0, 0) a text is level with its key.
TEST_F(LegendTest, TextOffset) {
  struct Case {
    double dx, dy;
  };
  for (const Case& c : {Case{0.0, 0.0}, Case{0.01, 0.02}}) {
    SCOPED_TRACE(c.dy);
    drawing_.marks.clear();
    Corner();
    graphopt::LegendOptions& l = mGraphOptions().legend;
    l.labelOffset[0] = c.dx, l.labelOffset[1] = c.dy;
    MakeColumn(3, {-2.5, 10, 100});
    const LegendGrouping g = GroupBy(3, 3);
    LegendLayout layout;
    GLEGROWS(kLegendSymbol, g, layout, Work());
    EXPECT_NEAR(l.five[2], 0.8 + c.dy, 1e-12);
    GLEGKEYS(kLegendSymbol, "", 0, 2, g, 1, layout, Work());
    ExpectClean();
    ASSERT_EQ(drawing_.marks.size(), 2u);
    const Mark& key = drawing_.marks[0];
    const Mark& text = drawing_.marks[1];
    const double keyY = 0.8 - kGap - kGap;  // row 2
    EXPECT_NEAR(key.u, Window(0.82 + kGap + kKey / 2), 1e-12);
    EXPECT_NEAR(key.v, Window(keyY), 1e-12);
    EXPECT_EQ(text.text, "10.0");
    EXPECT_NEAR(text.u, Window(0.82 + 4 * kGap + kKey + c.dx), 1e-12);
    EXPECT_NEAR(text.v, Window(keyY + c.dy), 1e-12);
  }
}

// The texts of legend cells: a text keeps its leading blanks and loses its
// trailing ones, an empty text is one blank; a number is written in the column's
// field width and decimals and trimmed.
TEST_F(LegendTest, CellTexts) {
  MakeTextColumn(3, {"a b  ", "", "  c"});
  MakeColumn(4, {2.5, -10, 100});
  INT4 l = 0;
  WRKGET(3, kWorkIntegers, l, Work());
  Work().SetInt(l, 2);
  Work().SetInt(l + 1, 3);
  Work().SetInt(l + 2, 4);
  const LegendGrouping g{0, 2, l};
  struct Case {
    INT4 row, column, width, decimals;
    const char* text;
    INT4 numeric;
  };
  const Case cases[] = {{1, 1, 0, 0, "a b", 0},   {2, 1, 0, 0, " ", 0},       {3, 1, 0, 0, "  c", 0},
                        {1, 2, 8, 1, "2.5", 1},   {2, 2, 8, 1, "-10.0", 1},   {3, 2, 8, 2, "100.00", 1}};
  for (const Case& c : cases) {
    char text[80];
    INT4 length = -1, numeric = -1;
    double value = 0.0;
    GLEGTEXT(kLegendSymbol, g, c.row, c.column, c.width, c.decimals, text, length, value, numeric, Work());
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text) << c.row << " " << c.column;
    EXPECT_EQ(numeric, c.numeric);
  }
}

// Which panels show legend entries.
TEST_F(LegendTest, PanelsThatShowTheLegend) {
  struct Case {
    INT4 noLegend, overlay, panel, matrixPlot, matrixPhase, on;
  };
  const Case cases[] = {{-9, 0, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0}, {-9, 1, 1, 0, 0, 1}, {-9, 1, 2, 0, 0, 0},
                        {-9, 1, 3, 0, 0, 0}, {-9, 0, 1, 1, 0, 1}, {-9, 0, 1, 1, 1, 0}, {0, 0, 2, 0, 0, 1}};
  for (const Case& c : cases) {
    mGraphOptions().legend.second[1] = c.noLegend;
    mGraphOptions().switches.overlay = c.overlay;
    mGraphOptions().panel = c.panel;
    mItemLoaderContext().matrixPlot = c.matrixPlot;
    mGraphBuild().matrixPhase = c.matrixPhase;
    EXPECT_EQ(GLEGENDON(), c.on) << c.noLegend << " " << c.overlay << " " << c.panel << " " << c.matrixPhase;
  }
}

// A grouped symbol in three overlaid graphs: only the first graph adds legend
// rows; with NOLEGEND the points are drawn and the legend gets nothing.
TEST_F(LegendTest, OverlayAddsRowsOnceAndNoLegendDrawsNone) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {10, 20, 30});
  MakeColumn(3, {1, 2, 3});
  mGraphCore().panelCount = 3;
  for (INT4 panel = 1; panel <= 3; ++panel) {
    mGraphOptions().switches.overlay = 1;
    mGraphOptions().panel = panel;
    Symbol(1, 2);
    Grouping({3});
    GSYMBDR(1, 0, nullptr, 3, Work());
  }
  ExpectClean();
  INT4 keys = 0, texts = 0, points = 0;
  for (const Mark& m : drawing_.marks) {
    if (m.where.compare(0, 13, "Region/Legend") == 0) (m.text.empty() ? keys : texts) += 1;
    if (m.where.compare(0, 11, "Object/Data") == 0) ++points;
  }
  EXPECT_EQ(keys, 3);
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(points, 9);

  drawing_.marks.clear();
  grtest::ResetGraphBuild();
  library_.Restart();
  GSTYLEINIT();
  Corner();
  mGraphCore().panelCount = 1;
  mGraphOptions().legend.second[1] = 1;
  Symbol(1, 2);
  Grouping({3});
  GSYMBDR(1, 0, nullptr, 3, Work());
  EXPECT_EQ(drawing_.MarksUnder("Region/Legend").size(), 0u);
  EXPECT_EQ(drawing_.MarksUnder("Object/Data").size(), 3u);
  EXPECT_EQ(mGraphOptions().legend.second[1], 1);
}

}  // namespace

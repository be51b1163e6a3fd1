// The symbol element's drawer with a recorded drawing: one segment per drawn
// point with its row as user value, the brushing options, missing and clipped
// points, grouped symbols with their default marker types, data labels and the
// data-limit test. Positions are worked by hand: X 0..40 and Y 0..4 map onto the
// data region 0.2..0.8, whose window makes figure x into 2 (x - 0.2) / 0.6 - 1
// (times 0.99995).
#include "graph/engine/symbol/SymbolElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/tests/symbol_test_support.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/view3d/View3D.h"

namespace {

using symtest::Mark;

using symtest::kEdge;
constexpr const char* kPoints = "Object/Data/Symbol1/Points";

class SymbolElementTest : public symtest::SymbolTest {
 protected:
  void SetUp() override {
    symtest::SymbolTest::SetUp();
    GSTYLEINIT();
    GSTYLELIMITS();
  }
  bool HasOption(const std::string& line) const {
    for (const std::string& o : drawing_.options)
      if (o == line) return true;
    return false;
  }
  INT4 OptionsNamed(const std::string& name) const {
    INT4 n = 0;
    for (const std::string& o : drawing_.options)
      if (o.find(": " + name + " = ") != std::string::npos) ++n;
    return n;
  }
};

// PLOT C1*C2 of three rows, row 2 missing its Y: two point segments holding their
// markers and rows 1 and 3, the brushing options on "Points" and "BrushRows" on
// the picture; nothing is left open.
TEST_F(SymbolElementTest, EachCompleteRowIsABrushablePointSegment) {
  MakeColumn(1, {1, kMissingValue, 3});
  MakeColumn(2, {10, 20, 30});
  Symbol(1, 2);
  GSYMBDR(1, 0, nullptr, 3, Work());
  ExpectClean();
  const std::vector<Mark> marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].where, std::string(kPoints) + "/()");
  EXPECT_EQ(marks[0].value, 1);
  EXPECT_NEAR(marks[0].u, -0.5 * kEdge, 1e-12);
  EXPECT_NEAR(marks[0].v, -0.5 * kEdge, 1e-12);
  EXPECT_EQ(marks[1].value, 3);
  EXPECT_NEAR(marks[1].u, 0.5 * kEdge, 1e-12);
  EXPECT_NEAR(marks[1].v, 0.5 * kEdge, 1e-12);
  EXPECT_TRUE(HasOption(std::string(kPoints) + ": CanBrush =         1"));
  EXPECT_TRUE(HasOption("?Picture: BrushRows =         3"));
  EXPECT_TRUE(HasOption(std::string(kPoints) + ": BrushSetup =         0"));
  EXPECT_TRUE(HasOption(std::string(kPoints) + ": Grouping =         0"));
  EXPECT_TRUE(drawing_.open.empty());
}

// What brushing marks: not for an element that may not be brushed, none of the
// options when the marker type is none, and "BrushRows" only ever raised.
TEST_F(SymbolElementTest, BrushingMarks) {
  struct Case {
    const char* what;
    INT4 brushable;
    bool typeNone;
    INT4 brushRowsBefore, rows;
    INT4 markers, userValues, brushOptions;
    INT4 brushRows;  // the value written, -1 none
  };
  const Case cases[] = {
      {"brushable", 1, false, 0, 3, 2, 2, 1, 3},
      {"not brushable", 0, false, 0, 3, 2, 0, 0, -1},
      {"marker type none", 1, true, 0, 3, 0, 0, 0, -1},
      {"larger before", 1, false, 5, 3, 2, 2, 1, 5},
      {"smaller before", 1, false, 5, 7, 2, 2, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing_.marks.clear();
    drawing_.options.clear();
    drawing_.userOptions["BrushRows"] = c.brushRowsBefore;
    grtest::ResetGraphBuild();
    library_.Restart();
    GSTYLEINIT();
    MakeColumn(1, {1, 3});
    MakeColumn(2, {10, 30});
    Symbol(1, 2);
    if (c.typeNone) mGraphOptions().symbol.type = List({0});
    GSYMBDR(c.brushable, 0, nullptr, c.rows, Work());
    INT4 values = 0;
    for (const Mark& m : drawing_.MarksUnder(kPoints)) values += m.value > 0 ? 1 : 0;
    EXPECT_EQ(static_cast<INT4>(drawing_.MarksUnder(kPoints).size()), c.markers);
    EXPECT_EQ(values, c.userValues);
    for (const char* name : {"CanBrush", "BrushSetup", "Grouping"}) EXPECT_EQ(OptionsNamed(name), c.brushOptions) << name;
    EXPECT_EQ(OptionsNamed("BrushRows"), c.brushRows < 0 ? 0 : 1);
    if (c.brushRows >= 0) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "?Picture: BrushRows = %9d", c.brushRows);
      EXPECT_TRUE(HasOption(expected));
    }
  }
}

// Points given by their rows (the values argument): the user value is the row
// the value names; a point outside the scales gets nothing while clipping is on
// and is drawn with clipping off.
TEST_F(SymbolElementTest, RowsGivenAndClipping) {
  MakeColumn(1, {1, 5});   // Y 5 lies above the scale's 4
  MakeColumn(2, {10, 20});
  Symbol(1, 2);
  const double rows[2] = {7, 9};
  GSYMBDR(1, 1, rows, 9, Work());
  std::vector<Mark> marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value, 7);

  drawing_.marks.clear();
  grtest::ResetGraphBuild();
  library_.Restart();
  GSTYLEINIT();
  Symbol(1, 2);
  mGraphOptions().switches.dataClipping = 0;
  GSYMBDR(1, 1, rows, 9, Work());
  marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1].value, 9);
}

// A three-dimensional graph: a row missing its Z gets nothing; the other point
// lies in the box (-1 to 1 each way) at its place within the axes' mapping ranges
// X 0..40, Y 0..4, Z 0..10, drawn as a marker with its row.
TEST_F(SymbolElementTest, ThreeDimensionalPoints) {
  MakeColumn(1, {1, 3});
  MakeColumn(2, {10, 30});
  MakeColumn(4, {5, kMissingValue});
  Symbol(1, 2);
  graphopt::GraphOptionState& s = mGraphOptions();
  s.symbol.zData = mGetRCAddress(VT_COL, 4);
  s.switches.graphFamily = 3;
  s.switches.dataClipping = 0;
  for (double& a : s.view3d.aspect) a = 1.0;
  AxisMapping& m = mAxisMapping();
  m.low[0] = m.low[1] = m.low[2] = 0.0;
  m.high[0] = 40.0, m.high[1] = 4.0, m.high[2] = 10.0;
  GSYMBDR(1, 0, nullptr, 2, Work());
  s.switches.graphFamily = 2;
  ExpectClean();
  const std::vector<Mark> marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value, 1);
  EXPECT_DOUBLE_EQ(marks[0].u, -0.5);
  EXPECT_DOUBLE_EQ(marks[0].v, -0.5);
  EXPECT_DOUBLE_EQ(marks[0].w, 0.0);
}

// The data limits of both axes, ends included; always inside without the check.
TEST_F(SymbolElementTest, InDataLimits) {
  struct Case {
    double x, y;
    INT4 clipping, inside;
  };
  const Case cases[] = {{0, 0, 1, 1},   {40, 4, 1, 1},   {20, 2, 1, 1},  {40.0001, 2, 1, 0},
                        {20, -0.1, 1, 0}, {-1, 5, 1, 0}, {-1, 5, 0, 1}};
  for (const Case& c : cases) {
    mGraphOptions().switches.dataClipping = c.clipping;
    EXPECT_EQ(GINDATA(c.x, c.y), c.inside) << c.x << ", " << c.y << " clipping " << c.clipping;
  }
}

// Three groups without TYPE, COLOR or SIZE take the first three default marker
// types 4, 2 and 5 by group (ascending grouping values), whatever the rows' order;
// the legend gets one row per group with the same marker and the group's value.
TEST_F(SymbolElementTest, GroupsTakeTheDefaultMarkerTypesInTurn) {
  MakeColumn(1, {1, 2, 3, 1});
  MakeColumn(2, {10, 20, 30, 10});
  MakeColumn(3, {2, 1, 3, 2});
  Symbol(1, 2);
  Grouping({3});
  GSYMBDR(1, 0, nullptr, 4, Work());
  ExpectClean();
  const std::vector<Mark> marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 4u);
  struct Expected {
    std::string group;
    INT4 row, type;
  };
  // The groups' rows in order: value 1 (row 2), value 2 (rows 1 and 4), value 3 (row 3).
  const Expected expected[] = {{"Group1", 2, 4}, {"Group2", 1, 2}, {"Group2", 4, 2}, {"Group3", 3, 5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i].where, std::string(kPoints) + "/" + expected[i].group + "/()");
    EXPECT_EQ(marks[i].value, expected[i].row);
    EXPECT_EQ(marks[i].symbol, mMarkerSymbol(expected[i].type)) << i;
  }
  EXPECT_TRUE(HasOption(std::string(kPoints) + ": Grouping =         1"));
  const std::vector<Mark> legend = drawing_.MarksUnder("Region/Legend/Symbol1");
  std::vector<std::string> keys, texts;
  for (const Mark& m : legend) (m.text.empty() ? keys : texts).push_back(m.where + " " + (m.text.empty() ? m.symbol : m.text));
  EXPECT_EQ(keys, (std::vector<std::string>{"Region/Legend/Symbol1/Group1 " + std::string(mMarkerSymbol(4)),
                                            "Region/Legend/Symbol1/Group2 " + std::string(mMarkerSymbol(2)),
                                            "Region/Legend/Symbol1/Group3 " + std::string(mMarkerSymbol(5))}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Region/Legend/Symbol1/Group1/Text1/() 1",
                                             "Region/Legend/Symbol1/Group2/Text1/() 2",
                                             "Region/Legend/Symbol1/Group3/Text1/() 3"}));
  EXPECT_TRUE(drawing_.open.empty());
}

// COLOR alone: the groups differ in colour and keep one marker type. More groups
// than marker types: the types start again (group 31 has group 1's).
TEST_F(SymbolElementTest, GivenColoursAndRepeatingTypes) {
  MakeColumn(1, {1, 2, 3});
  MakeColumn(2, {10, 20, 30});
  MakeColumn(3, {1, 2, 3});
  Symbol(1, 2);
  Grouping({3});
  mGraphOptions().symbol.colour = List({2, 3, 4});
  GSYMBDR(0, 0, nullptr, 3, Work());
  std::vector<Mark> marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(marks[i].colour, static_cast<INT4>(i) + 2);
    EXPECT_EQ(marks[i].symbol, marks[0].symbol);
  }

  drawing_.marks.clear();
  grtest::ResetGraphBuild();
  library_.Restart();
  GSTYLEINIT();
  std::vector<double> y, groups;
  for (INT4 i = 1; i <= 31; ++i) y.push_back(1), groups.push_back(i);
  MakeColumn(1, y);
  MakeColumn(2, y);
  MakeColumn(3, groups);
  Symbol(1, 2);
  Grouping({3});
  mGraphOptions().legend.second[1] = 1;  // no legend, to keep the test small
  GSYMBDR(0, 0, nullptr, 31, Work());
  marks = drawing_.MarksUnder(kPoints);
  ASSERT_EQ(marks.size(), 31u);
  EXPECT_EQ(marks[30].symbol, marks[0].symbol);
  EXPECT_EQ(marks[29].symbol, mMarkerSymbol(30));
}

// Data labels: value labels of 1.5, 10 and 100.25 share one format (two
// decimals), row-number labels are whole numbers; a row with a missing Y gets no
// label; the labels segment is marked as not data. A label sits at its point plus
// the offset (0, 0.0125) in the figure's window.
TEST_F(SymbolElementTest, DataLabels) {
  struct Case {
    INT4 rowNumbers;
    std::vector<std::string> texts;
  };
  for (const Case& c : {Case{0, {"1.50", "10.00", "100.25"}}, Case{1, {"1", "2", "4"}}}) {
    SCOPED_TRACE(c.rowNumbers);
    drawing_.marks.clear();
    drawing_.options.clear();
    grtest::ResetGraphBuild();
    library_.Restart();
    GSTYLEINIT();
    mPanelScales().scaleMax[1] = 200.0;
    MakeColumn(1, {1.5, 10, kMissingValue, 100.25});
    MakeColumn(2, {1, 2, 3, 4});
    Symbol(1, 2);
    mGraphOptions().symbol.noDataLabels = 0;
    mRowNumberLabels() = c.rowNumbers;
    GSYMBDR(1, 0, nullptr, 4, Work());
    ExpectClean();
    std::vector<std::string> texts;
    for (const Mark& m : drawing_.MarksUnder("Labels/Symbol1")) texts.push_back(m.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_TRUE(HasOption("Labels/Symbol1: IsData =         0"));
    const std::vector<Mark> labels = drawing_.MarksUnder("Labels/Symbol1");
    ASSERT_FALSE(labels.empty());
    const double fx = 0.2 + 0.6 * 1.0 / 40.0, fy = 0.2 + 0.6 * 1.5 / 200.0 + static_cast<double>(0.0125f);
    EXPECT_NEAR(labels[0].u, (2 * fx - 1) * kEdge, 1e-12);
    EXPECT_NEAR(labels[0].v, (2 * fy - 1) * kEdge, 1e-12);
  }
}

// Labels from a LABEL column: each point takes its row's text; an empty text
// draws nothing.
TEST_F(SymbolElementTest, DataLabelsFromAColumn) {
  mPanelScales().scaleMax[1] = 200.0;
  MakeColumn(1, {1.5, 10, kMissingValue, 100.25});
  MakeColumn(2, {1, 2, 3, 4});
  MakeTextColumn(5, {"p", "", "r", "s t"});
  Symbol(1, 2);
  mGraphOptions().symbol.noDataLabels = 0;
  mGraphOptions().symbol.labelText = {-5, 4, 3};
  GSYMBDR(1, 0, nullptr, 4, Work());
  ExpectClean();
  std::vector<std::string> texts;
  for (const Mark& m : drawing_.MarksUnder("Labels/Symbol1")) texts.push_back(m.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"p", "s t"}));
}

// The common format of value labels: the widest value's digits and the decimals
// all values need.
TEST_F(SymbolElementTest, LabelFormat) {
  MakeColumn(1, {1.5, 10, 100.25});
  MakeColumn(2, {1, 2, 3});
  Symbol(1, 2);
  INT4 decimals = -1, width = -1;
  GPTLABFMT(decimals, width, Work());
  EXPECT_EQ(decimals, 2);
  EXPECT_GE(width, 6);  // "100.25"
  EXPECT_LE(width, 12);
}

}  // namespace

// The symbol element drawn for real between the graph's begin and finish: the
// tree under "?Picture" compared with outlines written by hand (see
// graph_outline_test_support.h). The panel's scales are set by hand: X 0 to 40 and
// Y 0 to 4 on the data region 0.2 to 0.8, so that data (x, y) lies at figure
// (0.2 + 0.6 x / 40, 0.2 + 0.6 y / 4), which the data window (0.2 to 0.8) shows at
// 2 (f - 0.2) / 0.6 - 1, times 0.99995.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tests/draw_contents_test_support.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "worksheet/VariableRef.h"

namespace {

using outlinetest::Lines;

class SymbolOutlineTest : public outlinetest::GraphOutlineTest {
 protected:
  // A request of one symbol item (its grouping pair given) for Y column y against
  // X column x, the panel's variables set, the graph begun, the scales set by hand
  // and the item loaded.
  static void Begin(INT4 y, INT4 x, const std::vector<double>& grouping) {
    WorkArea& W = mWorkArea();
    grtest::WriteRequest({{50, grouping, {}}}, 1, W);
    const INT4 columns[2] = {x, y};
    for (INT4 axis : {1, 2}) {
      const INT4 c = columns[axis - 1];
      GPANAXCOL(1, axis, c, W);
      GPANAXOPTB(1, axis, mGetRCRowCt(VT_COL, c), W);
      GPANAXOPTA(1, axis, mGetRCAddress(VT_COL, c), W);
    }
    ItemLoaderContext& context = mItemLoaderContext();
    context.xData = mGetRCAddress(VT_COL, x), context.xRows = mGetRCRowCt(VT_COL, x);
    context.yData = mGetRCAddress(VT_COL, y), context.yRows = mGetRCRowCt(VT_COL, y);
    GBEGIN(W);
    outlinetest::SetPanelScales(40.0, 4.0);
    GITEMLOAD(50, mRequestItems(50, W).at(0), mRequestWords(W));
  }
  // Each line matches its expected line, in which "*" stands for a number (a
  // position that follows measured text extents).
  static void ExpectLines(const Lines& actual, const Lines& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
      std::string pattern;
      for (char c : expected[i]) {
        if (c == '*') {
          pattern += "-?[0-9.]+";
        } else {
          if (std::string("\\^$.|?+()[]{}").find(c) != std::string::npos) pattern += '\\';
          pattern += c;
        }
      }
      EXPECT_TRUE(std::regex_match(actual[i], std::regex(pattern))) << actual[i] << "\n vs " << expected[i];
    }
  }
  // The outline from the line starting with `first` up to the one before `next`.
  static Lines Part(const Lines& outline, const std::string& first, const std::string& next) {
    Lines part;
    bool in = false;
    for (const std::string& line : outline) {
      if (line.compare(0, first.size(), first) == 0) in = true;
      if (in && line.compare(0, next.size(), next) == 0 && line.compare(0, first.size(), first) != 0) break;
      if (in) part.push_back(line);
    }
    return part;
  }
};

// The graph editor's options come first: the window set them when it was made.
const std::string kPicture =
    "?Picture {angle=0,arrowdir=0,arrowstyle=0,polygon=0,isdata=0,"
    "qvx aspect ratio=1,graphicsversion=5,optiplot=0,toplayer=0,textfollowpath=1,ldfill=0,"
    "solidfill=0,3d=0,usebitmap=0,canbrush=0,brushrows=3,light scaling=0.00000} "
    "heuristics no related selection limit window -1 1 -1 1";
constexpr const char* kLegend = "      legend {";
constexpr const char* kData = "      data {";

// PLOT C1*C2 of three rows, row 2 missing its Y, with data labels: "Object/Data/
// Symbol1/Points" holds one unnamed segment per complete row with its marker and
// its row as user value, and the brushing options; "BrushRows" 3 on the picture;
// the legend gets an empty "Symbol" child; "Labels/Symbol1", marked as not data,
// the Y values 0.0125 above their points in the figure's window.
TEST_F(SymbolOutlineTest, PlotPoints) {
  MakeColumn(1, {1, kMissingValue, 3});
  MakeColumn(2, {10, 20, 30});
  Begin(1, 2, {0, 0});
  mGraphOptions().symbol.noDataLabels = 0;
  GSYMBDR(1, 0, nullptr, 3, mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines outline = PictureOutline(true);
  EXPECT_EQ(outline.at(0), kPicture);
  ExpectLines(Part(outline, kLegend, "    object"), {
                                                        "      legend {viewinfigurecoord=1} window -1 1 -1 1",
                                                        "        symbol1",
                                                    });
  ExpectLines(Part(outline, kData, "    labels"), {
                                                    "      data {viewinfigurecoord=1,isdata=1} window -0.6 0.6 -0.6 0.6",
                                                    "        symbol1",
                                                    "          points {canbrush=1,brushsetup=0,grouping=0}",
                                                    "            (unnamed) value 1",
                                                    "              marker (-0.49997, -0.49997)",
                                                    "            (unnamed) value 3",
                                                    "              marker (0.49997, 0.49997)",
                                                });
  ExpectLines(Part(outline, "    labels", "    annotation"), {
                                                                "    labels window -1 1 -1 1",
                                                                "      symbol1 {isdata=0}",
                                                                "        (unnamed)",
                                                                "          text (-0.29998, -0.27499) \"1\"",
                                                                "        (unnamed)",
                                                                "          text (0.29998, 0.32498) \"3\"",
                                                            });
  EXPECT_EQ(OpenSegments(), 0);
}

// PLOT C1*C2 without brushing, of four rows, row 3 missing its X: one unnamed
// segment per complete row, in row order, each with its marker and no user value
// (x 10, 30, 35 and y 1, 3, 3.5 lie at (x / 20 - 1, y / 2 - 1) times 0.99995).
// After the first point the drawing library copies it: the copies must hold
// their own places, in order.
TEST_F(SymbolOutlineTest, PlotPointsWithoutBrushing) {
  MakeColumn(1, {1, 3, 2, 3.5});
  MakeColumn(2, {10, 30, kMissingValue, 35});
  Begin(1, 2, {0, 0});
  GSYMBDR(0, 0, nullptr, 4, mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines outline = PictureOutline(true);
  ExpectLines(Part(outline, kData, "    labels"), {
                                                    "      data {viewinfigurecoord=1,isdata=1} window -0.6 0.6 -0.6 0.6",
                                                    "        symbol1",
                                                    "          points",
                                                    "            (unnamed)",
                                                    "              marker (-0.49997, -0.49997)",
                                                    "            (unnamed)",
                                                    "              marker (0.49997, 0.49997)",
                                                    "            (unnamed)",
                                                    "              marker (0.74996, 0.74996)",
                                                });
  EXPECT_EQ(OpenSegments(), 0);
}

// PLOT C1*C2 of 4,500 rows with brushing, X 0.008 times the row, Y 2: a point
// segment per row, in row order, each with its row as user value and its marker
// at ((0.008 r / 20 - 1) 0.99995, 0). The points after the first are copied in
// blocks; the rows at the blocks' ends and starts must be there like the others.
TEST_F(SymbolOutlineTest, ManyPointsInRowOrder) {
  constexpr INT4 kRows = 4500;
  std::vector<double> x(kRows), y(kRows, 2.0);
  for (INT4 r = 1; r <= kRows; ++r) x[static_cast<size_t>(r - 1)] = 0.008 * r;
  MakeColumn(1, y);
  MakeColumn(2, x);
  Begin(1, 2, {0, 0});
  GSYMBDR(1, 0, nullptr, kRows, mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  // The page's segment holds the graph: "?Picture/Seg    1/Object/...".
  char pointsPath[256] = {};
  qd_begin_segment_search("?Picture/*/Object/Data/Symbol1/Points");
  ASSERT_EQ(qd_find_segment(pointsPath, sizeof pointsPath), 1);
  qd_end_segment_search();
  const std::vector<qd_key> points = drawtest::ContentKeys(pointsPath, "segments");
  ASSERT_EQ(points.size(), static_cast<size_t>(kRows));
  for (INT4 r : {1, 2, 1999, 2000, 2001, 2002, 3999, 4000, 4001, 4002, 4499, 4500}) {
    SCOPED_TRACE(r);
    const qd_key segment = points[static_cast<size_t>(r - 1)];
    qd_open_segment_by_key(segment);
    EXPECT_EQ(qd_show_user_value(), r);
    qd_close_segment();
    float u = 9.0F, v = 9.0F, w = 9.0F;
    ASSERT_EQ(qd_show_marker(segment - 1, &u, &v, &w), 1);
    EXPECT_NEAR(u, (0.008 * r / 20.0 - 1.0) * 0.99995, 1e-6);
    EXPECT_NEAR(v, 0.0, 1e-6);
  }
  EXPECT_EQ(OpenSegments(), 0);
}

// SYMBOL C3 with C3 = 2, 1, 2: the points in one numbered "Group" per grouping
// value, ascending; the legend's "Symbol" child with a "Group" per group holding
// its key marker at the key's centre (corner 0.82 + gap 0.005 + half the key
// width 0.04) and a "Text" child with the group's value at the first column (a
// further half key width and 3 gaps right); the rows' heights follow the measured
// texts. The measuring segments are gone.
TEST_F(SymbolOutlineTest, GroupedSymbolWithItsLegendRows) {
  MakeColumn(1, {1, 3, 3});
  MakeColumn(2, {10, 30, 30});
  MakeColumn(3, {2, 1, 2});
  INT4 list = 0;
  WRKGET(2, kWorkIntegers, list, mWorkArea());
  mWorkArea().SetInt(list, 1);
  mWorkArea().SetInt(list + 1, 3);
  Begin(1, 2, {1, static_cast<double>(list)});
  GSYMBDR(1, 0, nullptr, 3, mWorkArea());
  GFINISH(mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const Lines outline = PictureOutline(true);
  EXPECT_EQ(outline.at(0), kPicture);
  ExpectLines(Part(outline, kLegend, "    object"), {
                                                        "      legend {viewinfigurecoord=1} window -1 1 -1 1",
                                                        "        symbol1",
                                                        "          group1",
                                                        "            marker (0.68997, *)",
                                                        "            text1",
                                                        "              (unnamed)",
                                                        "                text (0.75996, *) \"1\"",
                                                        "          group2",
                                                        "            marker (0.68997, *)",
                                                        "            text1",
                                                        "              (unnamed)",
                                                        "                text (0.75996, *) \"2\"",
                                                    });
  ExpectLines(Part(outline, kData, "    labels"), {
                                                    "      data {viewinfigurecoord=1,isdata=1} window -0.6 0.6 -0.6 0.6",
                                                    "        symbol1",
                                                    "          points {canbrush=1,brushsetup=0,grouping=1}",
                                                    "            group1",
                                                    "              (unnamed) value 2",
                                                    "                marker (0.49997, 0.49997)",
                                                    "            group2",
                                                    "              (unnamed) value 1",
                                                    "                marker (-0.49997, -0.49997)",
                                                    "              (unnamed) value 3",
                                                    "                marker (0.49997, 0.49997)",
                                                });
  for (const std::string& line : outline) EXPECT_EQ(line.find("temp"), std::string::npos) << line;
  EXPECT_EQ(OpenSegments(), 0);
}

}  // namespace

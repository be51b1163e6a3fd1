// The annotation drawer on a recording drawing library: where titles, footnotes,
// texts, markers, lines and polygons land. The panel's scales map x 0..40 and y
// 0..4 onto 0.2..0.8 of the figure, and a figure coordinate f is the window
// coordinate (2f - 1) x 0.99995. Every text measures 0.2/3 high, "X" too, so a
// line is 0.2/3 - 0.25 x 0.2/3 = 0.05 high. Expected places are worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tests/symbol_test_support.h"
#include "interp/ParsedCommand.h"

namespace annotation_drawing_test {

using symtest::kEdge;
using Points = std::vector<std::pair<double, double>>;

constexpr double kTolerance = 1e-6;
double Win(double f) { return (2.0 * f - 1.0) * kEdge; }

class AnnotationDrawing : public symtest::SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    drawing_.textHeight = 0.2 / 3.0;
    GRQINIT(Work());
  }
  static void Titled(INT4 code, const std::string& text) {
    const double fixed[3] = {static_cast<double>(mGraphTextList(text, Work())), 1.0,
                             static_cast<double>(text.size())};
    GRQITEM(code, fixed, 3, Work());
    GRQENDITEM(Work());
  }
  static void Text(double x, double y, const std::string& text) {
    const double fixed[5] = {x, y, static_cast<double>(mGraphTextList(text, Work())), 1.0,
                             static_cast<double>(text.size())};
    GRQITEM(45, fixed, 5, Work());
    GRQENDITEM(Work());
  }
  static INT4 Block(const std::vector<double>& values) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(values.size()) + 1, kWorkDoubles, b, Work());
    Work().SetWord(b, static_cast<double>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) Work().SetWord(b + 1 + static_cast<INT4>(i), values[i]);
    return b;
  }
  static void PointItem(INT4 code, const std::vector<double>& x, const std::vector<double>& y) {
    const double fixed[3] = {static_cast<double>(x.size()), static_cast<double>(Block(x)),
                             static_cast<double>(Block(y))};
    GRQITEM(code, fixed, 3, Work());
    GRQENDITEM(Work());
  }
  void ExpectAt(const symtest::Mark& m, double x, double y) const {
    EXPECT_NEAR(m.u, Win(x), kTolerance);
    EXPECT_NEAR(m.v, Win(y), kTolerance);
  }
  static void ExpectPoints(const Points& got, const Points& figure) {
    ASSERT_EQ(got.size(), figure.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, Win(figure[i].first), kTolerance);
      EXPECT_NEAR(got[i].second, Win(figure[i].second), kTolerance);
    }
  }
};

// Two titles above a data region ending at 0.8: need = 2 x 0.05 + 0.01 + 2 x 0.01
// = 0.13 < 0.2 free, so the block starts at 1 - (0.2 - 0.13) / 2 = 0.965; the
// titles go at 0.965 - 0.01 = 0.955 and 0.955 - 0.06 = 0.895, centred. The
// footnote block starts at 0.05 + 2 x 0.01 = 0.07 and its line goes at 0.07 - 0.05
// - 0.01 = 0.01, at the left margin 0.01. (The margin is the single-precision 0.01.)
TEST_F(AnnotationDrawing, TitleAndFootnoteBlocks) {
  Titled(34, "One");
  Titled(36, "Foot");
  Titled(34, "Two");
  GANNOTDR(Work());
  const auto texts = drawing_.MarksUnder("Annotation/Text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "One");
  ExpectAt(texts[0], 0.5, 0.955);
  EXPECT_EQ(texts[1].text, "Foot");
  ExpectAt(texts[1], 0.01, 0.01);
  EXPECT_EQ(texts[2].text, "Two");
  ExpectAt(texts[2], 0.5, 0.895);
  // Each item in a numbered segment of its own.
  EXPECT_EQ(texts[0].where.substr(0, 16), "Annotation/Text1");
  EXPECT_EQ(texts[2].where.substr(0, 16), "Annotation/Text3");
  EXPECT_NEAR(mAnnotationPlacement().title, 0.965 - 0.12, kTolerance);
}

TEST_F(AnnotationDrawing, PointsInAxisUnits) {
  // (10, 1) maps to (0.35, 0.35); a point with a missing coordinate is skipped.
  PointItem(42, {10, 20}, {1, kMissingValue});
  // A line with a missing y in the middle: one polyline through the other two.
  PointItem(43, {0, 20, 40}, {0, kMissingValue, 4});
  // Two usable points make a polygon of three, the first repeated; one makes none.
  PointItem(44, {0, 40, 10}, {0, 0, kMissingValue});
  PointItem(44, {0, 10}, {0, kMissingValue});
  GANNOTDR(Work());
  const auto markers = drawing_.MarksUnder("Annotation/Marker1");
  ASSERT_EQ(markers.size(), 1u);
  ExpectAt(markers[0], 0.35, 0.35);
  ASSERT_EQ(drawing_.polylines.size(), 1u);
  ExpectPoints(drawing_.polylines[0], {{0.2, 0.2}, {0.8, 0.8}});
  ASSERT_EQ(drawing_.polygons.size(), 1u);
  ExpectPoints(drawing_.polygons[0], {{0.2, 0.2}, {0.8, 0.2}, {0.2, 0.2}});
}

TEST_F(AnnotationDrawing, LogAxisAndTranspose) {
  // On a log x axis (0..4 in log units) a marker at x = 100 goes at 2: 0.2 + 2/4 x
  // 0.6 = 0.5; one at x = 0 has no place and is skipped.
  mGraphOptions().tick.logScale[0] = 1;
  mPanelScales().scaleMax[0] = 4.0;
  PointItem(42, {100, 0}, {1, 1});
  GANNOTDR(Work());
  auto markers = drawing_.MarksUnder("Annotation/Marker1");
  ASSERT_EQ(markers.size(), 1u);
  ExpectAt(markers[0], 0.5, 0.35);

  // After TRANSPOSE a text given at (1, 10) is drawn at (10, 1); on a LAYOUT page not.
  drawing_.marks.clear();
  mGraphOptions().tick.logScale[0] = 0;
  mPanelScales().scaleMax[0] = 40.0;
  mGraphOptions().switches.transpose = 1;
  GRQINIT(Work());
  Text(1, 10, "t");
  GANNOTDR(Work());
  ASSERT_EQ(drawing_.marks.size(), 1u);
  ExpectAt(drawing_.marks[0], 0.35, 0.35);
  drawing_.marks.clear();
  std::copy_n("LAYO", 4, mParsedCommand().MainCommandWord.begin());
  GANNOTDR(Work());
  ASSERT_EQ(drawing_.marks.size(), 1u);
  ExpectAt(drawing_.marks[0], 0.2 + 0.6 / 40.0, 0.2 + 10.0 / 4.0 * 0.6);
}

}  // namespace annotation_drawing_test

// The graph utilities: shared and new clip regions up to the table's limit with
// its note once per graph, logarithmic points, the aspect factors from ASPECT or
// the graph page, the figure size and the justification of a text in a field.
#include "graph/engine/GraphUtilities.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/options/GraphOptionState.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace {

// A graph page of a given size.
class Page : public GraphWindowLibrary {
 public:
  INT4 width = 800, height = 600;
  void aspectRatio(INT4& w, INT4& h) override {
    w = width;
    h = height;
  }
};

class GraphUtilitiesTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    pageInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, page_);
  }
  void TearDown() override {
    pageInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  Page page_;
  std::optional<ServiceOverride<GraphWindowLibrary>> pageInstalled_;
};

TEST_F(GraphUtilitiesTest, IdenticalDataRegionsShareOneClipRegion) {
  const ClipRect a{0.2, 0.8, 0.2, 0.8}, b{0.1, 0.5, 0.2, 0.8};
  EXPECT_EQ(GCLIPREG(a, 1), 2);
  EXPECT_EQ(GCLIPREG(a, 1), 2);
  EXPECT_EQ(GCLIPREG(b, 1), 3);
  EXPECT_EQ(GCLIPREG(b, 0), 1);  // unclipped: the whole figure
  EXPECT_EQ(mClipRegions().region1Set, 1);
  EXPECT_EQ(mClipRegions().x1[0], 1.0);
}

// Rectangles 2 to 200 fill the table; the next get region 1 and one note.
TEST_F(GraphUtilitiesTest, FullTableGivesRegionOneAndOneNote) {
  for (INT4 i = 0; i < 199; ++i) {
    const double x = 0.001 * i;
    EXPECT_EQ(GCLIPREG({x, 0.9, 0.1, 0.9}, 1), i + 2);
  }
  EXPECT_EQ(GCLIPREG({0.5, 0.9, 0.1, 0.9}, 1), 1);
  EXPECT_EQ(GCLIPREG({0.6, 0.9, 0.1, 0.9}, 1), 1);
  EXPECT_EQ(GCLIPREG({0.0, 0.9, 0.1, 0.9}, 1), 2);  // still found
  const std::vector<std::string> note = {
      "* NOTE  * The limit of distinct regions to be clipped has been reached.",
      "          Clipping will not be performed.  Use NOCLIP to reduce the",
      "          number of clipping regions required."};
  EXPECT_EQ(mSessionTranscript(), note);
  // The next graph's option reset clears the table: its first rectangle is region
  // 2 again, and the table filled once more gives its note once more.
  GRESETOPT();
  EXPECT_EQ(GCLIPREG({0.7, 0.9, 0.1, 0.9}, 1), 2);
  for (INT4 i = 1; i < 199; ++i) EXPECT_EQ(GCLIPREG({0.001 * i, 0.8, 0.1, 0.9}, 1), i + 2);
  EXPECT_EQ(mSessionTranscript().size(), 3u);
  EXPECT_EQ(GCLIPREG({0.5, 0.8, 0.1, 0.9}, 1), 1);
  EXPECT_EQ(mSessionTranscript().size(), 6u);
}

TEST_F(GraphUtilitiesTest, LogarithmicPointsOnLogAxesOnly) {
  struct Case {
    INT4 logX, logY;
    double x, y, wantX, wantY;
  };
  const Case cases[] = {
      {1, 0, 100.0, 100.0, 2.0, 100.0},
      {0, 1, 100.0, 0.001, 100.0, -3.0},
      {1, 1, 0.0, -5.0, 0.0, -5.0},  // not above 0: left alone
  };
  for (const Case& c : cases) {
    mGraphOptions().tick.logScale[0] = c.logX;
    mGraphOptions().tick.logScale[1] = c.logY;
    double x = c.x, y = c.y;
    GLOG10XY(x, y);
    EXPECT_DOUBLE_EQ(x, c.wantX);
    EXPECT_DOUBLE_EQ(y, c.wantY);
  }
}

TEST_F(GraphUtilitiesTest, AspectFactorsAndFigureSize) {
  struct Case {
    double aspectX, aspectY;
    INT4 pageW, pageH;
    double width, height;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {m, m, 800, 600, 1.0, 0.75},   // the page
      {m, m, 600, 800, 0.75, 1.0},
      {m, m, 500, 500, 1.0, 1.0},
      {2.0, 4.0, 800, 600, 0.5, 1.0},  // ASPECT given
      {m, m, 0, 0, 1.0, 1.0},          // a page without size counts as square
  };
  for (const Case& c : cases) {
    mGraphOptions().switches.aspectX = c.aspectX;
    mGraphOptions().switches.aspectY = c.aspectY;
    page_.width = c.pageW;
    page_.height = c.pageH;
    double w = 0, h = 0;
    GASPECTFAC(w, h);
    EXPECT_DOUBLE_EQ(w, c.width);
    EXPECT_DOUBLE_EQ(h, c.height);
  }
  double* f = mGraphOptions().regions.figure;
  f[0] = 0.1;
  f[1] = 0.25;
  f[3] = 0.6;
  f[4] = 1.0;
  double w = 0, h = 0;
  GFIGSIZE(w, h);
  EXPECT_DOUBLE_EQ(w, 0.5);
  EXPECT_DOUBLE_EQ(h, 0.75);
}

TEST_F(GraphUtilitiesTest, JustifyInAField) {
  struct Case {
    INT4 mode;
    std::string text;
    INT4 n;
    std::string field;  // the first n + 1 characters of the destination
    INT4 length;
  };
  const Case cases[] = {
      {1, "  AB  ", 5, "AB   #", 2},
      {2, "  AB  ", 5, " AB  #", 2},
      {3, "  AB  ", 5, "   AB#", 2},
      {1, "ABCD", 5, "ABCD #", 4},  // length n - 1: position n blank
      {2, "ABC", 4, "ABC #", 3},
      {1, "      ", 3, "   #", 0},
  };
  for (const Case& c : cases) {
    std::string dest(12, '#');
    const INT4 L = GJUSTIFY(c.mode, c.text.data(), static_cast<INT4>(c.text.size()), c.n, dest.data());
    EXPECT_EQ(dest.substr(0, c.field.size()), c.field) << c.mode << c.text;
    EXPECT_EQ(L, c.length) << c.mode << c.text;
  }
}

}  // namespace

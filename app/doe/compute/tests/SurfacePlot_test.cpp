// The model and grid of RSContour and RSSurface. The grid's fitted values are
// checked against R 4.2.2 on a 15-run Box-Behnken design in coded units
// (factors C1 C2 C3, response C4):
//   f <- lm(y ~ x1 + x2 + x3 + I(x1^2) + I(x2^2) + I(x3^2) + x1:x2 + x1:x3 + x2:x3)
//   predict(f, newdata = <the grid points>)
// with the Quadratic Column stored by RSRegress; the other cases use Quadratic
// Columns written by hand, whose values are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "doe/compute/SurfacePlotModel.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/tests/typed_session_test_support.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace surfaceplot_test {

using Lines = std::vector<std::string>;

class SurfacePlotTest : public sessiontest::TypedSessionTest {
 protected:
  void SetUp() override {
    sessiontest::TypedSessionTest::SetUp();
    mGraphOptions().regions = graphopt::RegionDefaults{};
  }
  void TearDown() override {
    mGraphOptions().regions = graphopt::RegionDefaults{};
    RESERR();
    sessiontest::TypedSessionTest::TearDown();
  }

  // The lines this run added to the transcript.
  static Lines Added(const Lines& typed) {
    const size_t before = mSessionTranscript().size();
    const Lines all = Run(typed);
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
  static bool Has(const Lines& lines, const std::string& text) {
    for (std::string l : lines) {
      l.erase(l.find_last_not_of(' ') + 1);
      if (l == text) return true;
    }
    return false;
  }

  // The Box-Behnken design in C1-C3, its response in C4 and its fit's Quadratic
  // Column in C20.
  static Lines BoxBehnkenLines() {
    return {"SET C1", "-1 1 -1 1 -1 1 -1 1 0 0 0 0 0 0 0", "END", "SET C2", "-1 -1 1 1 0 0 0 0 -1 1 -1 1 0 0 0",
            "END", "SET C3", "0 0 0 0 -1 -1 1 1 -1 -1 1 1 0 0 0", "END", "SET C4",
            "535 580 596 563 645 458 350 600 595 648 532 656 653 599 620", "END", "RSREGRESS C4 = (C1 C2 C3)2;",
            "  QUAD C20;", "  BRIEF 0."};
  }
  static void BoxBehnken() {
    Added(BoxBehnkenLines());
    RESERR();
  }

  // A plot block for k factors, HOLD values and mesh.
  static SurfacePlotState Block(INT4 k, std::vector<double> holds = {}, INT4 nx = 15, INT4 ny = 15) {
    SurfacePlotState s;
    s.k = k;
    if (!holds.empty()) {
      s.holdMode = surfplot::kHold;
      s.holds = holds;
    }
    s.nx = nx, s.ny = ny;
    return s;
  }

  static std::vector<double> Grid(INT4 data, const SurfacePlotState& s) {
    std::vector<double> v;
    for (INT4 i = 1; i <= s.nx * s.ny; ++i) v.push_back(Work().Word(data + i));
    return v;
  }

  // The one message RSMODREAD held (0 when none).
  static INT4 Message() { return mErrorState().ERNUM[0]; }
};

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], tolerance * std::max(1.0, std::fabs(want[i]))) << what << " " << i + 1;
}

// Factors 1 and 2 on a 3 by 4 grid (x: -1, 0, 1; y: -1, -1/3, 1/3, 1), factor 3
// held at 0.5: x fastest, the values of predict() at the twelve points.
TEST_F(SurfacePlotTest, GridValuesAreTheFittedValuesOfTheModel) {
  BoxBehnken();
  SurfacePlotState s = Block(3, {0.0, 0.0, 0.5}, 3, 4);
  RSMODREAD(20, 4, s, Work());
  ASSERT_FALSE(Failed());
  RSGRID(1, s, Work());
  EXPECT_EQ(s.xColumn, 1);
  EXPECT_EQ(s.yColumn, 2);
  ExpectNear(Grid(s.xData, s), {-1, 0, 1, -1, 0, 1, -1, 0, 1, -1, 0, 1}, 1e-15, "X");
  const double t = 1.0 / 3.0;
  ExpectNear(Grid(s.yData, s), {-1, -1, -1, -t, -t, -t, t, t, t, 1, 1, 1}, 1e-15, "Y");
  ExpectNear(Grid(s.zData, s),
             {426.5625, 585.0625, 593.5625, 446.5625, 592.0625, 587.5625, 483.895833333333, 616.395833333333,
              598.895833333333, 538.5625, 658.0625, 627.5625},
             1e-10, "Z");
}

// ALLPAIRS with HOLD 10 20 30 on a 2 by 2 grid: the third plot is of factors 2
// and 3 with factor 1 at 10 (predict() at x1 = 10), not at a value of an earlier
// plot's grid; after each plot the factor vector holds the HOLD values again.
TEST_F(SurfacePlotTest, AllPairsHoldsTheOtherFactorsAtTheirValues) {
  BoxBehnken();
  SurfacePlotState s = Block(3, {10.0, 20.0, 30.0}, 2, 2);
  s.plotMode = surfplot::kAllPairs;
  RSMODREAD(20, 4, s, Work());
  ASSERT_FALSE(Failed());
  for (INT4 j = 1; j <= 3; ++j) {
    RSGRID(j, s, Work());
    EXPECT_EQ(s.factors, (std::vector<double>{10.0, 20.0, 30.0})) << "plot " << j;
  }
  EXPECT_EQ(s.xColumn, 2);
  EXPECT_EQ(s.yColumn, 3);
  ExpectNear(Grid(s.zData, s), {-7679.875, -8050.125, -5582.375, -5881.625}, 1e-10, "Z of plot 3");
}

// The pairs of ALLPAIRS for k = 4, in order, and the pair state kept after them.
TEST_F(SurfacePlotTest, AllPairsOrder) {
  SurfacePlotState s = Block(4);
  s.plotMode = surfplot::kAllPairs;
  const std::vector<std::pair<INT4, INT4>> want = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  for (INT4 j = 1; j <= 6; ++j) {
    INT4 a = 0, b = 0;
    mSurfacePlotPair(j, s, a, b);
    EXPECT_EQ(std::make_pair(a, b), want[static_cast<size_t>(j - 1)]) << "plot " << j;
  }
  EXPECT_EQ(s.pairA, 3);
  EXPECT_EQ(s.pairB, 4);
  // The next command's first plot starts again.
  INT4 a = 0, b = 0;
  mSurfacePlotPair(1, s, a, b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(1, 2));
}

// SINGLE C3 C1: RSContour puts factor 3 on x and factor 1 on y, RSSurface the
// other way round.
TEST_F(SurfacePlotTest, SinglePairAxesOfTheTwoCommands) {
  BoxBehnken();
  for (const bool surface : {false, true}) {
    SurfacePlotState s = Block(3);
    s.surface = surface;
    s.single = {3, 1};
    RSMODREAD(20, 4, s, Work());
    ASSERT_FALSE(Failed());
    EXPECT_EQ(s.p1, 3);
    EXPECT_EQ(s.p2, 1);
    RSGRID(1, s, Work());
    EXPECT_EQ(s.xColumn, surface ? 1 : 3) << surface;
    EXPECT_EQ(s.yColumn, surface ? 3 : 1) << surface;
  }
}

// The hold values by mode for a factor of -1 -1 0 1 1 1 (the mean is 1/6, not 0).
TEST_F(SurfacePlotTest, HoldValuesByMode) {
  Added({"SET C1", "-1 -1 0 1 1 1", "END", "SET C2", "1 2 3 4 5 6", "END", "SET C3", "0 0 0 0 0 0", "END",
         // k = 2, no blocks: b0 = 10, b1 = 1, b2 = 2, b11 = b22 = b12 = 0.
         "SET C9", "2 0 0 1 2 10 1 2 0 0 0", "END"});
  struct Case {
    INT4 mode;
    double hold1, hold2;
  };
  const Case cases[] = {{surfplot::kHigh, 1.0, 6.0}, {surfplot::kLow, -1.0, 1.0}, {surfplot::kMiddle, 1.0 / 6.0, 3.5}};
  for (const Case& c : cases) {
    SurfacePlotState s = Block(2);
    s.holdMode = c.mode;
    RSMODREAD(9, 3, s, Work());
    ASSERT_FALSE(Failed()) << c.mode;
    EXPECT_NEAR(s.factors[0], c.hold1, 1e-15) << c.mode;
    EXPECT_NEAR(s.factors[1], c.hold2, 1e-15) << c.mode;
    EXPECT_DOUBLE_EQ(RSQEVAL(s), 10.0 + c.hold1 + 2.0 * c.hold2) << c.mode;
  }
}

// The constant of a blocked fit is b0: with B = 3 and block coefficients 2 and 4
// (effect coded, the third block's intercept b0 - 6), the surface at (0, 0) is
// b0 = 10, the average of the block intercepts 12, 14 and 4.
TEST_F(SurfacePlotTest, BlockedFitPlotsTheAverageBlock) {
  Added({"SET C1", "-1 1 -1 1 0", "END", "SET C2", "-1 -1 1 1 0", "END", "SET C3", "1 1 1 1 1", "END", "SET C5",
         "1 2 3 1 2", "END", "SET C9", "2 3 5 1 2 10 2 4 1 1 0 0 0", "END"});
  SurfacePlotState s = Block(2, {0.0, 0.0}, 3, 3);
  RSMODREAD(9, 3, s, Work());
  ASSERT_FALSE(Failed());
  EXPECT_EQ(s.constant, 10.0);
  EXPECT_EQ(RSQEVAL(s), 10.0);
  EXPECT_EQ(s.coefficients, (std::vector<double>{1, 1, 0, 0, 0}));
}

// A user minimum below the data widens the x grid; one above the data's minimum
// changes nothing; a maximum alone widens the upper end. nx = 2 gives the ends.
TEST_F(SurfacePlotTest, ScaleBoundsOnlyWidenTheGrid) {
  Added({"SET C1", "-1 1 -1 1 0", "END", "SET C2", "-1 -1 1 1 0", "END", "SET C3", "1 1 1 1 1", "END", "SET C9",
         "2 0 0 1 2 0 1 0 0 0 0", "END"});
  struct Case {
    double min0, max0, min1, max1;
    std::vector<double> x, y;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {m, m, m, m, {-1, 1, -1, 1}, {-1, -1, 1, 1}},
      {-3, m, m, m, {-3, 1, -3, 1}, {-1, -1, 1, 1}},
      {0, m, m, m, {-1, 1, -1, 1}, {-1, -1, 1, 1}},
      {m, m, m, 5, {-1, 1, -1, 1}, {-1, -1, 5, 5}},
  };
  for (const Case& c : cases) {
    graphopt::RegionDefaults& r = mGraphOptions().regions;
    r.rangeMin[0] = c.min0, r.rangeMax[0] = c.max0, r.rangeMin[1] = c.min1, r.rangeMax[1] = c.max1;
    SurfacePlotState s = Block(2, {}, 2, 2);
    RSMODREAD(9, 3, s, Work());
    ASSERT_FALSE(Failed());
    RSGRID(1, s, Work());
    EXPECT_EQ(Grid(s.xData, s), c.x) << c.min0 << " " << c.max1;
    EXPECT_EQ(Grid(s.yData, s), c.y) << c.min0 << " " << c.max1;
    EXPECT_EQ(Grid(s.zData, s), c.x) << "z = x";
  }
}

// The footnote: HOLD and k >= 3 only, the factors not plotted with their values
// in a field of OUTDIGITS' width for 6 digits, trailing zeros dropped down to one
// decimal; no prefix for k = 9.
TEST_F(SurfacePlotTest, HoldFootnoteTexts) {
  SurfacePlotState s = Block(3, {1.0, 2.0, 0.5});
  s.factorColumns = {1, 2, 3};
  s.xColumn = 1, s.yColumn = 2;
  EXPECT_EQ(RSHOLDTEXT(s), "Hold values: C3: 0.5 ");
  s.xColumn = 3;  // factors 3 and 2 plotted: factor 1 at 1
  EXPECT_EQ(RSHOLDTEXT(s), "Hold values: C1: 1.0 ");
  s.yColumn = 1;
  EXPECT_EQ(RSHOLDTEXT(s), "Hold values: C2: 2.0 ");
  s.holds = {-12.25, 2.0, 0.5};
  s.xColumn = 2, s.yColumn = 3;
  EXPECT_EQ(RSHOLDTEXT(s), "Hold values: C1:-12.25 ");
  s.holdMode = surfplot::kMiddle;
  EXPECT_EQ(RSHOLDTEXT(s), "");
  SurfacePlotState two = Block(2, {1.0, 2.0});
  two.factorColumns = {1, 2};
  EXPECT_EQ(RSHOLDTEXT(two), "");
  SurfacePlotState nine = Block(9, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  nine.factorColumns = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  nine.xColumn = 1, nine.yColumn = 2;
  EXPECT_EQ(RSHOLDTEXT(nine), "C3: 3.0 C4: 4.0 C5: 5.0 C6: 6.0 C7: 7.0 C8: 8.0 C9: 9.0 ");
}

// Each message of the model's reading with its condition.
TEST_F(SurfacePlotTest, ModelMessages) {
  const Lines columns = {"SET C1", "-1 1 -1 1 0", "END", "SET C2", "-1 -1 1 1 0", "END",
                         "SET C3", "1 1 1 1 1", "END", "SET C4", "1 2 3", "END",
                         "SET C5", "* * * * *", "END", "SET C6", "1 2 3 4", "END",
                         "TSET C7", "\"a\" \"b\" \"c\" \"d\" \"e\"", "END"};
  struct Case {
    std::string column;  // the Quadratic Column C9
    std::vector<INT4> single;
    INT4 response;
    INT4 message;
  };
  const Case cases[] = {
      {"2 0 0 1 2 0 1 0 0 0 0", {}, 3, 0},
      {"2 -1 0 1 2 0 1 0 0 0 0", {}, 3, msg::kQuadraticBlocks},
      {"2 65 0 1 2 0 1 0 0 0 0", {}, 3, msg::kQuadraticBlocks},
      {"2 1.5 0 1 2 0 1 0 0 0 0", {}, 3, msg::kQuadraticBlocks},
      {"2 0 0 1 2 0 1 0 0 0 0 0", {}, 3, msg::kQuadraticLength},
      {"2 0 0 1 2 0 1 0 0 0", {}, 3, msg::kQuadraticLength},
      {"2 0 0 1 1001 0 1 0 0 0 0", {}, 3, msg::kQuadraticLength},
      {"2 0 0 1 2.5 0 1 0 0 0 0", {}, 3, msg::kQuadraticLength},
      {"2 0 0 1 * 0 1 0 0 0 0", {}, 3, msg::kQuadraticLength},
      {"2 0 0 1 2 0 1 0 0 0 0", {1, 1}, 3, msg::kSingleColumnNotInModel},
      {"2 0 0 1 2 0 1 0 0 0 0", {1, 3}, 3, msg::kSingleColumnNotInModel},
      {"2 0 0 1 8 0 1 0 0 0 0", {}, 3, msg::kNoDataInColumn},
      {"2 0 0 1 4 0 1 0 0 0 0", {}, 3, msg::kFactorLengthsDiffer},
      {"2 0 0 1 5 0 1 0 0 0 0", {}, 3, msg::kImproperMissingData},
      {"2 0 0 1 7 0 1 0 0 0 0", {}, 3, msg::kIllegalTextUse},
      {"2 0 0 1 2 0 1 0 0 0 0", {}, 6, msg::kResponseLength},
  };
  for (const Case& c : cases) {
    // Each run of typed lines starts a fresh session: the columns come again.
    Lines typed = columns;
    typed.insert(typed.end(), {"SET C9", c.column, "END"});
    Added(typed);
    RESERR();
    SurfacePlotState s = Block(2);
    s.single = c.single;
    RSMODREAD(9, c.response, s, Work());
    EXPECT_EQ(Message(), c.message) << c.column;
    EXPECT_EQ(Failed(), c.message != 0) << c.column;
    RESERR();
  }
}

// A single value (MIDDLE: message 18 ends the command); values that do not vary
// give the note 19 and the plot goes on.
TEST_F(SurfacePlotTest, MeanMessagesOfTheMiddle) {
  Added({"SET C1", "1", "END", "SET C2", "3", "END", "SET C3", "5", "END", "SET C9", "2 0 0 1 2 0 1 0 0 0 0", "END",
         "SET C11", "2 2 2", "END", "SET C12", "1 2 3", "END", "SET C13", "1 2 3", "END", "SET C19",
         "2 0 0 11 12 0 1 0 0 0 0", "END"});
  RESERR();
  SurfacePlotState s = Block(2);
  RSMODREAD(9, 3, s, Work());
  EXPECT_EQ(Message(), msg::kNotEnoughData);
  EXPECT_TRUE(Failed());
  RESERR();
  s = Block(2);
  RSMODREAD(19, 13, s, Work());
  EXPECT_EQ(Message(), msg::kAllValuesIdentical);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(s.factors[0], 2.0);
}

// The subcommands as read into the plot block (the commands end without a graph
// window in this test program): NMESH 2 40 sets y only, NMESH 1 102 and NLEVELS 16
// are refused, LEVELS records levels and a count, NLEVELS a count only, ALLPAIRS
// k(k-1)/2 plots, and the hold modes.
TEST_F(SurfacePlotTest, SubcommandsSetThePlotBlock) {
  struct Case {
    std::vector<std::string> lines;
    INT4 nx, ny, holdMode, plots;
    bool levels, count;
  };
  const Case cases[] = {
      {{"  NMESH 2 40."}, 15, 40, surfplot::kMiddle, 1, false, false},
      {{"  NMESH 1 102;", "  NMESH 1 2."}, 2, 15, surfplot::kMiddle, 1, false, false},
      {{"  NLEVELS 16;", "  HIGH."}, 15, 15, surfplot::kHigh, 1, false, false},
      {{"  NLEVELS 4;", "  LOW."}, 15, 15, surfplot::kLow, 1, false, true},
      {{"  LEVELS 500 550 600;", "  ALLPAIRS."}, 15, 15, surfplot::kMiddle, 3, true, true},
      // A missing hold value is refused (it would leave every fitted value missing).
      {{"  HOLD 1 * 3;", "  ALLPAIRS."}, 15, 15, surfplot::kMiddle, 3, false, false},
      {{"  HOLD 1 2 3;", "  SINGLE C3 C2."}, 15, 15, surfplot::kHold, 1, false, false},
  };
  for (const Case& c : cases) {
    // One run: each run of typed lines starts a fresh session.
    Lines typed = BoxBehnkenLines();
    typed.push_back("RSCONTOUR C4 C20;");
    typed.insert(typed.end(), c.lines.begin(), c.lines.end());
    Added(typed);
    const SurfacePlotState& s = mSurfacePlotState();
    const std::string what = c.lines.front();
    EXPECT_EQ(s.k, 3) << what;
    EXPECT_EQ(s.nx, c.nx) << what;
    EXPECT_EQ(s.ny, c.ny) << what;
    EXPECT_EQ(s.holdMode, c.holdMode) << what;
    EXPECT_EQ(s.plots, c.plots) << what;
    EXPECT_EQ(s.levelsGiven, c.levels) << what;
    EXPECT_EQ(s.countGiven, c.count) << what;
  }
  EXPECT_EQ(mSurfacePlotState().holds, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(mSurfacePlotState().single, (std::vector<INT4>{3, 2}));
  EXPECT_EQ(mSurfacePlotState().p1, 3);
  EXPECT_EQ(mSurfacePlotState().p2, 2);
}

}  // namespace surfaceplot_test

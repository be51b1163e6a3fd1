// MROP and QMER run as typed commands on a real work area: what they store (the
// composite desirability of every design run, the merged quadratic columns), what
// a refused command leaves alone, the layout warning, and the erasing of the
// optimizer dialog's scratch columns.
//
// Stored desirabilities come from mropt_reference.R beside this file (to 1e-12
// relative); merged columns are laid out by hand from the column layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/WorkAreaMemory.h"
#include "compute/tests/work_area_test_support.h"
#include "doe/optimize/MROptScratch.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/MROptStart.h"
#include "doe/optimize/QuadraticColumn.h"
#include "interp/CommandCycle.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"

namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;

class OptimizeSessionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mMROptScratchReset();
  }
  void TearDown() override {
    mMROptScratchReset();
    worktest::WorkAreaTest::TearDown();
  }

  // The command's lines run as one typed command; the Session text it showed.
  static Lines Run(const Lines& typed) {
    mSessionClearTranscript();
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mReadAndRunCommand(Work());
    return mSessionTranscript();
  }
  static void Set(INT4 c, const Values& values) { MakeColumn(c, values); }
  // The column's values as the current worksheet holds them.
  static Values ValuesOf(INT4 c) { return mMROptColumnValues(mFindRCVariable(VT_COL, c)); }
  static INT4 Rows(INT4 c) { return static_cast<INT4>(ValuesOf(c).size()); }
  static bool Shows(const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The worked example's design, responses and models in C1 to C6. Its optimum, by a
  // fine grid over the design space with local refinement (R, mropt_global.R), is
  // D 0.930797 at (0.674773, 1); the search reaches it.
  static void WorkedExample() {
    Set(1, {-1, 0, 1, -1, 0, 1, -1, 0, 1});
    Set(2, {-1, -1, -1, 0, 0, 0, 1, 1, 1});
    Set(3, {60, 65, 62, 70, 75, 71, 66, 72, 68});
    Set(4, {9, 10, 11, 9, 10, 11, 9, 10, 11});
    Set(5, {2, 0, 0, 1, 2, 70, 5, 8, -6, -4, 2});
    Set(6, {2, 0, 0, 1, 2, 10, 1.5, -1, 0.5, 0.3, -0.8});
  }
  static Lines Optimize(const Lines& extra) {
    Lines lines = {"MROP C3 C4;",       "QUADRATICS C5 C6;", "GOAL 3 2;",     "MINACCEPT 50 8;",
                   "TARGET 80 10;",     "MAXACCEPT 80 12;",  "UTWEIGHT 1 1;", "IMPORTANCE 1 1"};
    for (const std::string& line : extra) lines.back() += ";", lines.push_back(line);
    lines.back() += ".";
    return Run(lines);
  }
  static void ExpectValues(INT4 c, const Values& expected) {
    const Values actual = ValuesOf(c);
    ASSERT_EQ(actual.size(), expected.size()) << "C" << c;
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(actual[i], expected[i], 1e-12 * std::max(1.0, std::fabs(expected[i]))) << "C" << c << " row " << i + 1;
  }
};

TEST_F(OptimizeSessionTest, DStoreHoldsEveryRunsDesirability) {
  WorkedExample();
  const Lines shown = Optimize({"DSTORE C7"});
  EXPECT_TRUE(Shows(shown, "Composite Desirability = 0.930797"));
  ExpectValues(7, {0, 0.30550504633038916, 0, 0.3872983346207417, 0.81649658092772603, 0, 0.44907311951024959,
                   0.72111025509279814, 0.79056941504209488});
  // The models and responses are left as they were.
  ExpectValues(5, {2, 0, 0, 1, 2, 70, 5, 8, -6, -4, 2});
  ExpectValues(3, {60, 65, 62, 70, 75, 71, 66, 72, 68});
}

TEST_F(OptimizeSessionTest, StartWithDStoreStoresEveryRunAndKeepsTheStart) {
  WorkedExample();
  Set(20, {0.1, 10});
  const Lines shown = Run({"MROP C3 C4;", "QUADRATICS C5 C6;", "GOAL 3 1;", "MINACCEPT 50 10;", "TARGET 80 10;",
                           "MAXACCEPT 80 12;", "UTWEIGHT C20;", "IMPORTANCE 1 1;", "START 0.5 0.5;", "DSTORE C8."});
  EXPECT_TRUE(Shows(shown, "C1           =   0.5000"));
  ExpectValues(8, {0, 0.004916303192764461, 0, 0.94157747985240881, 0.97993086531255769, 0, 0.95107238430945906,
                   0.98890483290503162, 0.23515122995352275});
}

// A run with a missing factor value is not evaluated: its DSTORE row is missing,
// and the best run (row 5, D 0.816497) cannot be the start once its C1 is missing.
TEST_F(OptimizeSessionTest, RunWithAMissingFactorIsNotEvaluated) {
  WorkedExample();
  Set(1, {-1, 0, 1, -1, worktest::kMissing, 1, -1, 0, 1});
  Optimize({"DSTORE C7"});
  const Values stored = ValuesOf(7);
  ASSERT_EQ(stored.size(), 9u);
  EXPECT_EQ(stored[4], worktest::kMissing);
  EXPECT_NEAR(stored[8], 0.79056941504209488, 1e-12);
}

TEST_F(OptimizeSessionTest, OptiPlotWhileALayoutIsOpenWarnsAndIsDropped) {
  WorkedExample();
  mCommandCycle().layout = 1;
  const Lines shown = Optimize({"OPTIPLOT", "DSTORE C7"});
  mCommandCycle().layout = 0;
  EXPECT_TRUE(Shows(shown, "* WARNING * Layout mode in effect, no optimization plot will be generated."));
  EXPECT_TRUE(Shows(shown, "Composite Desirability = 0.930797"));
  EXPECT_EQ(ValuesOf(7).size(), 9u);
}

TEST_F(OptimizeSessionTest, MergedColumnsShareOneFactorList) {
  Set(1, {2, 0, 0, 1, 2, 10, 1, 2, 3, 4, 5});           // C1 C2
  Set(2, {2, 3, 0, 3, 2, 20, -1, -2, 6, 7, 8, 9, 11});  // C3 C2, three blocks
  Set(3, {1, 0, 0, 2, 30, 12, 13});                     // C2 alone
  Run({"QMER C1 C2 C3;", "STORE C11 C12 C13."});
  // K = 3 (C1 C2 C3); rows: 3, 0, 0, 1 2 3, then the 10 terms: constant, C1 C2 C3,
  // squares, C1C2 C1C3 C2C3: 3 + 3 + 10 = 16 rows.
  ExpectValues(11, {3, 0, 0, 1, 2, 3, 10, 1, 2, 0, 3, 4, 0, 5, 0, 0});
  // The C3 C2 model: blocks dropped, C2 and C3 swapped into ascending order.
  ExpectValues(12, {3, 0, 0, 1, 2, 3, 20, 0, 7, 6, 0, 9, 8, 0, 0, 11});
  ExpectValues(13, {3, 0, 0, 1, 2, 3, 30, 0, 12, 0, 0, 13, 0, 0, 0, 0});
}

TEST_F(OptimizeSessionTest, SingleColumnRewritten) {
  Set(1, {2, 1, 7, 4, 2, 10, 1, 2, 3, 4, 5});  // C4 C2, one block, row 3 set
  Run({"QMER C1;", "STORE C1."});
  ExpectValues(1, {2, 0, 0, 2, 4, 10, 2, 1, 4, 3, 5});
}

TEST_F(OptimizeSessionTest, StoreOneShortWritesNothing) {
  Set(1, {2, 0, 0, 1, 2, 10, 1, 2, 3, 4, 5});
  Set(2, {1, 0, 0, 3, 30, 12, 13});
  Set(12, {99});
  const Lines shown = Run({"QMER C1 C2;", "STORE C12."});
  EXPECT_TRUE(Shows(shown, "* ERROR * Number of arguments conflicts with data or arguments."));
  ExpectValues(12, {99});
  // A merge that succeeds fills C13; an invalid input then refuses the next one
  // and C13 keeps what it held.
  Run({"QMER C2 C1;", "STORE C13 C14."});
  Set(3, {0, 0, 0});
  const Lines bad = Run({"QMER C1 C3;", "STORE C13 C14."});
  EXPECT_TRUE(Shows(bad, "* ERROR * Invalid number of factors in Quadratic Column."));
  EXPECT_EQ(Rows(13), 3 + 3 + 10);  // from the run before, untouched
}

TEST_F(OptimizeSessionTest, ScratchColumnsErasedOnlyWhenMarked) {
  WorkedExample();
  for (INT4 c : {30, 31, 32}) Set(c, {1, 2});
  mMROptScratch().MROptScratchColumns = {30, 31, 32};
  Optimize({});
  EXPECT_EQ(Rows(30), 2);  // typed: the mark is clear
  EXPECT_TRUE(mMROptScratch().MROptScratchColumns.empty());

  mMROptScratch().MROptScratchColumns = {30, 31, 32};
  mMROptScratch().MROptScratchPending = 1;
  Optimize({});
  EXPECT_EQ(Rows(30), 0);
  EXPECT_EQ(Rows(31), 0);
  EXPECT_EQ(Rows(32), 2);  // only the first m = 2
  EXPECT_EQ(mMROptScratch().MROptScratchPending, 0);

  // A list shorter than m: only what it lists.
  mMROptScratch().MROptScratchColumns = {32};
  mMROptScratch().MROptScratchPending = 1;
  Optimize({});
  EXPECT_EQ(Rows(32), 0);
  EXPECT_EQ(Rows(3), 9);
}

// The mark belongs to the generated text it was set with: when that text has run
// every listed column goes, whether or not an MROptimize erased them; with the
// mark clear nothing is erased.
TEST_F(OptimizeSessionTest, GeneratedTextEndErasesWhatItsMarkListed) {
  for (INT4 c : {30, 31, 32}) Set(c, {1, 2});
  mMROptScratch().MROptScratchColumns = {30, 31, 32};
  mMROptGeneratedTextEnded();
  EXPECT_EQ(Rows(30), 2);
  EXPECT_TRUE(mMROptScratch().MROptScratchColumns.empty());

  mMROptScratch().MROptScratchColumns = {30, 32};
  mMROptScratch().MROptScratchPending = 1;
  mMROptGeneratedTextEnded();
  EXPECT_EQ(Rows(30), 0);
  EXPECT_EQ(Rows(31), 2);
  EXPECT_EQ(Rows(32), 0);
  EXPECT_EQ(mMROptScratch().MROptScratchPending, 0);
  EXPECT_TRUE(mMROptScratch().MROptScratchColumns.empty());
}

// The response-surface regression's stored model optimized: the central composite
// design of a chemical process (time C1, temperature C2, yield C3) fitted with
// QUADRATIC storage, then MROP on that column maximizing the yield (70 to 82). The
// fitted surface's maximum lies inside the design space: from R's lm() fit of the
// same data, the stationary point solve(2 B, -b) is (86.946152, 176.529233) with
// y 80.212393 and D (y - 70) / 12 = 0.851033; the search climbs from the grid
// start (87.121, 177.121, D 0.849810) to it. The same model typed in by hand (R's
// coefficients) gives the same report.
TEST_F(OptimizeSessionTest, TheFittedSurfaceModelOptimizedAsTypedIn) {
  Set(1, {80, 80, 90, 90, 85, 85, 85, 85, 85, 92.07, 77.93, 85, 85});
  Set(2, {170, 180, 170, 180, 175, 175, 175, 175, 175, 175, 175, 182.07, 167.93});
  Set(3, {76.5, 77, 78, 79.5, 79.9, 80.3, 80, 79.7, 79.8, 78.4, 75.6, 78.5, 77});
  Run({"RSREGRESS C3 = (C1 C2)2;", "  QUAD C20;", "  BRIEF 0."});
  ASSERT_EQ(Rows(20), 11);
  const auto optimize = [](INT4 column) {
    const Lines shown = Run({"MROP C3;", "QUADRATICS C" + std::to_string(column) + ";", "GOAL 3;", "MINACCEPT 70;",
                             "TARGET 82;", "MAXACCEPT 82;", "UTWEIGHT 1;", "IMPORTANCE 1."});
    const auto from = std::find_if(shown.begin(), shown.end(),
                                   [](const std::string& line) { return line.find("Optimal Solution") != std::string::npos; });
    return Lines(from, shown.end());
  };
  const Lines fitted = optimize(20);
  ASSERT_FALSE(fitted.empty());
  // Factor and response values keep their columns' two decimals.
  EXPECT_EQ(fitted, (Lines{"Optimal Solution", "", "C1           =    86.95", "C2           =   176.53", "",
                           "Predicted Responses", "", "C3           =    80.21, desirability =   0.8510", "",
                           "Composite Desirability = 0.851033", ""}));
  Set(21, {2, 0, 0, 1, 2, -1430.6884382235785, 7.8088651721638715, 13.271744536487143, -0.055057971303792266,
           -0.040053439935319866, 0.01});
  EXPECT_EQ(optimize(21), fitted);
}

// The starting point chosen from design runs in C1 to Ck (the response column C20
// gives the number of runs) for one response maximized with L = -1, T = 0: the
// model is y = -x1^2 + c, so d = 1 - x1^2 + c inside the acceptable range.
class StartPointTest : public OptimizeSessionTest {
 protected:
  MROptimizer Optimizer(INT4 k, const std::vector<Values>& runs, double constant = 0.0) {
    MROptimizer o;
    o.i4FactorCt = k;
    o.i4ResponseCt = 1;
    o.i4TermCt = 1 + 2 * k + k * (k - 1) / 2;
    for (INT4 p = 0; p < k; ++p) {
      o.i4FactorCols.push_back(p + 1);
      Values column;
      for (const Values& run : runs) column.push_back(run[static_cast<size_t>(p)]);
      Set(p + 1, column);
    }
    Set(20, Values(runs.size(), 0.0));
    o.pResponseCols = {mFindRCVariable(VT_COL, 20)};
    o.i4Goal = {3};
    o.dMinAccept = {-1};
    o.dTarget = {0};
    o.dMaxAccept = {0};
    o.dWeight = {1};
    o.dImportance = {1};
    o.dImportanceSum = 1;
    EXPECT_EQ(mMROptAllocate(o), 1);
    o.pCoef[0][0] = constant;
    o.pCoef[0][1 + k] = -1;  // the square of the first factor
    o.pFactorMin.assign(static_cast<size_t>(k), -1.0);
    o.pFactorMax.assign(static_cast<size_t>(k), 1.0);
    return o;
  }
  static Values Start(MROptimizer& o) {
    Values x(static_cast<size_t>(o.i4FactorCt));
    mMROptStartPoint(o, x);
    EXPECT_EQ(o.pStartX, x);
    return x;
  }
};

// Runs at the corners score 0 and the third run 0.75. With seven factors the
// grid's first point toward the all-low corner (every factor at -0.1, d = 0.99)
// beats them; with eight no grid is searched and the best run is the start.
TEST_F(StartPointTest, NoGridSearchWithEightFactors) {
  for (INT4 k : {7, 8}) {
    const std::vector<Values> runs = {Values(static_cast<size_t>(k), -1.0), Values(static_cast<size_t>(k), 1.0),
                                      [k] {
                                        Values v(static_cast<size_t>(k), 0.0);
                                        v[0] = 0.5;
                                        return v;
                                      }()};
    MROptimizer o = Optimizer(k, runs);
    const Values x = Start(o);
    if (k == 7) {
      EXPECT_EQ(x, Values(7, -0.1));
      EXPECT_NEAR(o.dBestGridD, 0.99, 1e-15);
    } else {
      EXPECT_EQ(x, runs[2]);
      EXPECT_EQ(o.dBestGridD, -1.0);  // never searched
    }
  }
}

// With y = 1 everywhere every run and every grid point score 1: the tie goes to
// the first design run.
TEST_F(StartPointTest, AGridPointEqualToTheBestRunLeavesTheRun) {
  MROptimizer o = Optimizer(2, {{0.3, 0.7}, {-1, -1}, {1, 1}}, 1.0);
  o.pCoef[0][1 + 2] = 0;  // constant model
  EXPECT_EQ(Start(o), (Values{0.3, 0.7}));
  EXPECT_EQ(o.dBestGridD, 1.0);
}

// Every run misses a factor value and eight factors allow no grid: the start is
// the centre of the design space (factor 1 from 2 to 6, the others -1 to 1).
TEST_F(StartPointTest, NoRunAndNoGridStartAtTheCentre) {
  const double m = worktest::kMissing;
  std::vector<Values> runs(3, Values(8, 0.0));
  for (size_t r = 0; r < runs.size(); ++r) runs[r][r] = m;
  MROptimizer o = Optimizer(8, runs);
  o.pFactorMin[0] = 2;
  o.pFactorMax[0] = 6;
  const Values x = Start(o);
  EXPECT_EQ(x, (Values{4, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace

// The residual plots: the note for residuals that could not be computed, the
// titles each window gets, the per-variable note of RESVAR and the internal check
// for a kind other than a high-resolution graph.
#include "graph/engine/ResidualPlots.h"

#include <gtest/gtest.h>

#include <optional>

#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace {

using worktest::kMissing;

// The composed plots are kept rather than drawn (no graph windows are opened).
class KeptPlots : public compositiontest::PlotCapture {
 public:
  // Histograms reach the engine through this separate call; the test reads their titles from
  // mResidualPlotRecord(), so nothing has to be kept here.
  void drawHistogram(INT4) override {}
};

// Each test starts with the same four columns and a replaced layout engine. Results are read from
// the plot record and the session transcript, not from captured graphs.
class ResidualPlotsTest : public worktest::WorkAreaTest {
 protected:
  void TearDown() override {
    // The override ends before the base fixture is torn down, the reverse of the order in SetUp.
    use_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    use_.emplace(mGraphLayoutEngine, mSetGraphLayoutEngine, kept_);
    MakeColumn(1, {1.5, -0.5, -1.0});           // residuals
    // Passed as the residual column this stands for a failed fit; passed as a variable of RESVAR
    // it is an all-missing column.
    MakeColumn(2, {kMissing, kMissing, kMissing});  // residuals of a fit with MSE = 0
    MakeColumn(3, {10, 11, 12});                // response
    MakeColumn(4, {9.5, 11.5, 13});             // fits
    // 16 characters, so the titles must cut it: the first 8 give "Strength".
    ASSERT_EQ(mSetRCNameChecked(3, 3, "Strength of yarn"), MTRUE);
  }
  static const std::vector<std::string>& Shown() { return mSessionTranscript(); }
  KeptPlots kept_;
  std::optional<ServiceOverride<GraphLayoutEngine>> use_;
};

TEST_F(ResidualPlotsTest, EachPlotGetsItsTitlesFromTheResponseName) {
  RESHIST(1, 1, 3, 1, Work());
  RESNORM(1, 1, 3, 2, Work());
  // Here the fits column 4 comes before the response column 3; the last 3 is the residual type,
  // which selects "Deleted Residual".
  RESFITS(1, 1, 4, 3, 3, Work());
  // Order column 0 means none is given; the 1 before it is the residual type.
  RESORDER(1, 1, 3, 1, 0, Work());
  const auto& record = mResidualPlotRecord();
  // Must stop the test on a mismatch, because the loop below indexes expected by the record's
  // size.
  ASSERT_EQ(record.size(), 4u);
  // The name in a title is the label's first 8 characters, trailing blanks dropped.
  struct Expected {
    ResidualPlotKind plot;
    const char* graph;
    const char* window;
    const char* axis;
  } expected[] = {
      {ResidualPlotKind::Histogram, "Histogram of the Residuals", "Res Hist for Strength", "Residual"},
      {ResidualPlotKind::NormalPlot, "Normal Probability Plot of the Residuals", "Normplot of Res for Strength",
       "Standardized Residual"},
      {ResidualPlotKind::VersusFits, "Residuals Versus the Fitted Values", "Res vs Fits for Strength",
       "Deleted Residual"},
      {ResidualPlotKind::VersusOrder, "Residuals Versus the Order of the Data", "Res vs Order for Strength",
       "Residual"},
  };
  for (size_t i = 0; i < record.size(); ++i) {
    EXPECT_EQ(record[i].plot, expected[i].plot) << i;
    EXPECT_EQ(record[i].graphTitle, expected[i].graph) << i;
    EXPECT_EQ(record[i].windowTitle, expected[i].window) << i;
    EXPECT_EQ(record[i].subtitle, "(response is Strength)") << i;
    EXPECT_EQ(record[i].residualAxisLabel, expected[i].axis) << i;
  }
  EXPECT_EQ(record[2].fitsColumn, 4);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ResidualPlotsTest, ResidualsThatCouldNotBeComputedGiveTheNoteAndNoGraph) {
  RESHIST(1, 2, 3, 2, Work());
  // The temporary vector lives until the end of the full statement, so its pointer stays valid
  // throughout the call.
  RESVAR(1, 2, 3, 1, std::vector<INT4>{4}.data(), 2, Work());
  EXPECT_TRUE(mResidualPlotRecord().empty());
  const std::vector<std::string> note = {"* Note * Could not calculate this type of residual with MSE=0", ""};
  // One note and one empty line per call; column 4 has values, so RESVAR's note comes from the
  // residuals, not from the variable.
  std::vector<std::string> twice = note;
  twice.insert(twice.end(), note.begin(), note.end());
  EXPECT_EQ(Shown(), twice);
}

TEST_F(ResidualPlotsTest, ResvarDrawsOneWindowPerVariableAndSkipsAnAllMissingOne) {
  // The all-missing column 2 stands in the middle, which shows that the loop goes on to column 3
  // after skipping it.
  const std::vector<INT4> variables = {4, 2, 3};
  RESVAR(1, 1, 3, 3, variables.data(), 1, Work());
  const auto& record = mResidualPlotRecord();
  ASSERT_EQ(record.size(), 2u);
  // Column 4 was given no name, so its title falls back to C4.
  EXPECT_EQ(record[0].graphTitle, "Residuals Versus C4");
  EXPECT_EQ(record[0].windowTitle, "Res From Strength vs C4");
  EXPECT_EQ(record[1].graphTitle, "Residuals Versus Strength");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"* Note * Column contains all missing values", ""}));
}

TEST_F(ResidualPlotsTest, AKindOtherThanOneIsAnInternalError) {
  // The first argument is the graph kind; the other arguments are valid, so only the 2 can cause
  // the failure.
  RESHIST(2, 1, 3, 1, Work());
  EXPECT_TRUE(mResidualPlotRecord().empty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"* ASSERTION FAILED IN MODULE QVXPLP   AT LINE 288300"}));
  ExpectError(63);
}

TEST(IdxTickInc, StepsGrowWithTheNumberOfPositions) {
  // The pairs sit on both sides of each threshold. Up to 2000 the steps run 1, 2, 5 and their
  // tenfolds, and each upper bound is ten steps: 50 gives 5, while 51 moves on to 10.
  const std::pair<INT4, INT4> cases[] = {{1, 1},    {10, 1},    {11, 2},    {20, 2},    {21, 5},
                                         {50, 5},   {51, 10},   {100, 10},  {101, 20},  {200, 20},
                                         {201, 50}, {500, 50},  {501, 100}, {1000, 100}, {1001, 200},
                                         {2000, 200}, {2001, 500}};
  for (const auto& [n, step] : cases) EXPECT_EQ(IDXTICKINC(n), step) << n;
}

}  // namespace

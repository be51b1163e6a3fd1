// The weighted factor from worksheet rows and its screening with notes: the
// factor against the weighted cross products formed directly, rows dropped for
// missing values and zero weights, the exact-fit rule, and the lines and removals
// of the screening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "kernels/tests/linear_model_test_support.h"
#include "qvxconsts.h"
#include "stats/regress/WeightedFactor.h"
#include "worksheet/tests/session_state_test_support.h"

namespace weightedfactor_test {

using Lines = std::vector<std::string>;
using lmtest::Pk;

class WeightedFactorTest : public worktest::WorkAreaTest {
 protected:
  // The base fixture is set up first and the layers are installed on top of it; the tests below
  // read error and screening lines from the session transcript.
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
  }
  // Runs a typed line so that the interpreter's session and output are set up,
  // and returns the transcript so far.
  static Lines Transcript() { return mSessionTranscript(); }
};

// R'R against sum w x x' and R'Z against sum w x y over the listed rows (1-based).
void ExpectCrossProducts(const WeightedFactor& f, const std::vector<std::vector<double>>& x, const std::vector<double>& y,
                         const std::vector<double>& w, const std::vector<int>& rows) {
  // p counts the constant, so two predictors give p = 3. column(1, r) is the constant's 1, and
  // column(j, r) reads predictor j - 2 of x.
  const INT4 p = static_cast<INT4>(x.size()) + 1;
  auto column = [&](INT4 j, int r) { return j == 1 ? 1.0 : x[static_cast<size_t>(j - 2)][static_cast<size_t>(r - 1)]; };
  for (INT4 i = 1; i <= p; ++i) {
    // The cross products are symmetric, so only the pairs with j >= i are checked.
    for (INT4 j = i; j <= p; ++j) {
      long double want = 0.0L, got = 0.0L;
      for (int r : rows) want += w[static_cast<size_t>(r - 1)] * column(i, r) * column(j, r);
      // R is upper triangular and packed: R(l, i) exists only for l <= i, so the sum ends at i.
      for (INT4 l = 1; l <= i; ++l) got += f.R[Pk(l, i)] * f.R[Pk(l, j)];
      // The small absolute term keeps the tolerance above zero when the wanted sum itself is 0.
      EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-10 * std::fabs(static_cast<double>(want)) + 1e-12)
          << "R'R(" << i << "," << j << ")";
    }
    long double want = 0.0L, got = 0.0L;
    for (int r : rows) want += w[static_cast<size_t>(r - 1)] * column(i, r) * y[static_cast<size_t>(r - 1)];
    for (INT4 l = 1; l <= i; ++l) got += f.R[Pk(l, i)] * f.Z[static_cast<size_t>(l - 1)];
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(want), 1e-10 * std::fabs(static_cast<double>(want)) + 1e-12)
        << "R'Z(" << i << ")";
  }
}

TEST_F(WeightedFactorTest, RowsDroppedForMissingValuesAndZeroWeights) {
  const double M = kMissingValue;
  const std::vector<double> y = {1.0, 3.0, 2.0, 5.0, M, 4.0, 7.0};
  const std::vector<std::vector<double>> x = {{1.0, 2.0, 3.0, 4.0, 5.0, M, 7.0}, {2.0, 1.0, 0.5, 3.0, 1.0, 2.0, 2.5}};
  // Row 7 weighs -0.0, which has to be dropped as a zero weight and not reported as a negative
  // one.
  const std::vector<double> w = {1.0, 2.0, 0.0, 0.5, 1.0, 1.0, -0.0};
  WeightedRows rows;
  rows.rowCount = 7;
  rows.response = y.data();
  // WeightedRows is given pointers into these vectors, so they must outlive it and keep their
  // storage.
  rows.predictors = {x[0].data(), x[1].data()};
  rows.weights = w.data();
  WeightedFactor f;
  ASSERT_TRUE(WLSFAC(rows, 3, f));
  EXPECT_EQ(f.rowsUsed, 3);  // rows 3 and 7 weigh 0, row 5 misses y, row 6 misses x
  ExpectCrossProducts(f, x, y, w, {1, 2, 4});
}

// The data follow y = 0.2 x - 0.1, whose decimals are not exact in binary, so rounding could leave
// a tiny remainder. Comparing rho with exactly 0.0 tests that such a remainder is set to zero.
TEST_F(WeightedFactorTest, ExactFitLeavesNoResidualNorm) {
  const std::vector<double> x = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, y = {0.1, 0.3, 0.5, 0.7, 0.9, 1.1};
  WeightedRows rows;
  rows.rowCount = 6;
  rows.response = y.data();
  rows.predictors = {x.data()};
  WeightedFactor f;
  ASSERT_TRUE(WLSFAC(rows, 2, f));
  EXPECT_EQ(f.rho, 0.0);
}

TEST_F(WeightedFactorTest, NegativeWeightStopsWithItsErrorLine) {
  const double M = kMissingValue;
  const std::vector<double> x = {1.0, 2.0, 3.0, 4.0}, y = {1.0, M, 2.0, 3.0}, w = {1.0, -1.0, -1.0, 1.0};
  WeightedRows rows;
  rows.rowCount = 4;
  rows.response = y.data();
  rows.predictors = {x.data()};
  rows.weights = w.data();
  WeightedFactor f;
  const size_t before = Transcript().size();
  EXPECT_FALSE(WLSFAC(rows, 2, f));  // row 2 is skipped for its missing response first
  // Only row 1 has been taken in: row 2 is skipped in spite of its negative weight, and row 3 ends
  // the pass before row 4 is reached.
  EXPECT_EQ(f.rowsUsed, 1);
  const Lines lines = Transcript();
  // Guards the indexing below: lines[before] exists only if the call wrote something.
  ASSERT_GT(lines.size(), before);
  EXPECT_EQ(lines[before], "* ERROR * Negative weight in row");
  EXPECT_GT(mErrorState().IERROR, 0);
}

// Each case factors its data, screens the factor and compares three things: the lines written, the
// predictors left and, when none is left, the error state.
TEST_F(WeightedFactorTest, ScreeningRemovesTheFirstFailingPredictor) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> x;
    std::vector<INT4> columns;
    Lines lines;
    INT4 left;  // predictors left; 0: the command is cancelled
  };
  const std::vector<double> y = {3.0, 1.0, 4.0, 1.0, 5.0, 9.0};
  const std::vector<double> a = {1.0, 2.0, 4.0, 3.0, 6.0, 5.0}, b = {2.0, 0.0, 1.0, 2.0, 7.0, 1.0};
  // In the first case the third predictor repeats the first, so C9 goes and two remain. In the
  // second the column of 2s is a multiple of the constant term, so nothing remains and the command
  // ends with an error line.
  const std::vector<Case> cases = {
      {"a repeated predictor", {a, b, a}, {7, 8, 9},
       {"", "* C9 is highly correlated with other X variables", "* C9 has been removed from the equation", ""}, 2},
      {"a lone constant predictor", {{2.0, 2.0, 2.0, 2.0, 2.0, 2.0}}, {7},
       {"* C7 is (essentially) constant", "* C7 has been removed from the equation", "",
        "* ERROR * All variables eliminated from equation"},
       0},
  };
  for (const Case& k : cases) {
    WeightedRows rows;
    rows.rowCount = 6;
    rows.response = y.data();
    for (const auto& c : k.x) rows.predictors.push_back(c.data());
    // Not const, because the screening lowers p with each removal: 4 becomes 3 in the first case.
    INT4 p = 1 + static_cast<INT4>(k.x.size());
    WeightedFactor f;
    ASSERT_TRUE(WLSFAC(rows, p, f));
    // The screening edits the labels and the pointers, so it works on copies; rows.predictors
    // stays whole for the comparison afterwards.
    std::vector<INT4> labels = k.columns;
    std::vector<const double*> data = rows.predictors;
    std::vector<double> cdiag, ss;
    INT4 fail = -1;
    const size_t before = Transcript().size();
    COLLSCR(1, p, labels, data, 0, f.rowsUsed, f.R, cdiag, ss, nullptr, fail, Work());
    const Lines all = Transcript();
    // The transcript keeps growing from case to case, so only the lines after the earlier length
    // are compared.
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), k.lines) << k.what;
    EXPECT_EQ(fail, 1) << k.what;
    if (k.left > 0) {
      EXPECT_EQ(static_cast<INT4>(labels.size()), k.left) << k.what;
      EXPECT_EQ(p, k.left + 1) << k.what;
      // After the third predictor is removed the last pointer must be the second one, so labels
      // and data stay in step.
      EXPECT_EQ(data.back(), rows.predictors[1]) << k.what;
    } else {
      EXPECT_GT(mErrorState().IERROR, 0) << k.what;
      RESERR();
    }
  }
}

// A pair counts only if both values are present: 1 * 2 + 4 * 0.5 = 4, with the second pair lost to
// x and the third to y. With no complete pair, or no pairs, the sum is 0 and not missing.
TEST(DotMissing, PassesOverMissingValues) {
  const double M = kMissingValue;
  const std::vector<double> x = {1.0, M, 3.0, 4.0}, y = {2.0, 5.0, M, 0.5}, all = {M, M};
  EXPECT_EQ(DOTMIS(4, x.data(), y.data()), 4.0);
  EXPECT_EQ(DOTMIS(2, all.data(), y.data()), 0.0);
  EXPECT_EQ(DOTMIS(0, x.data(), y.data()), 0.0);
}

}  // namespace weightedfactor_test

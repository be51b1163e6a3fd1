// The correlation or covariance matrix of complete rows and PCA, against R 4.2.2:
// cor() and cov() of the complete rows, eigen(cor(X)), prcomp(X, scale. = TRUE)$x
// and, for the covariance matrix, X %*% eigen(cov(X))$vectors (scores neither
// centred nor scaled). Eigenvectors and scores are compared up to the sign of each
// component, which no rule fixes.
//
// Tolerances: the matrix is formed by two passes in double, good to about 1e-15 on
// these data, so 1e-13 relative; the eigen analysis by TRED2/TQL2 is good to about
// 1e-14 for well separated eigenvalues, so 1e-10 relative for vectors and scores.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/MultivariatePlots.h"
#include "stats/multivar/steps/PcaCorrelation.h"
#include "multivar_test_support.h"

namespace pca_test {

using mvtest::Concat;
using mvtest::Lines;

constexpr double kMissing = 1.23456e30;

class PcaTest : public mvtest::CommandTest {
 protected:
  // PCACORR on columns first .. first + p - 1 as they stand.
  static void Corr(INT4 p, INT4 kind, std::vector<double>& means, std::vector<double>& scales, std::vector<double>& A,
                   INT4& missing, INT4 first = 1) {
    std::vector<INT4> index, columns;
    for (INT4 c = first; c < first + p; ++c) {
      index.push_back(mGetRCAddress(VT_COL, c) + 1);
      columns.push_back(c);
    }
    const INT4 n = mGetRCRowCt(VT_COL, first);
    means.assign(p, -1.0);
    scales.assign(p, -1.0);
    A.assign(static_cast<size_t>(p) * p, -1.0);
    RESERR();
    PCACORR(means.data(), scales.data(), A.data(), missing, index.data(), columns.data(), n, p, kind, Work());
  }
};

const Lines kData = Concat({
    {"SET C1", "4 7 5 8 6 3 9 5 6 7 4 8", "END"},
    {"SET C2", "5 6 6 9 5 4 8 4 7 8 3 7", "END"},
    {"SET C3", "2 3 8 4 6 7 3 9 5 2 6 4", "END"},
    {"SET C4", "3 2 7 5 7 6 2 8 4 3 7 3", "END"},
});

// R: X <- cbind(a, b, c3) below; cc <- complete.cases(X); cor(X[cc, ]), cov(X[cc, ]).
TEST_F(PcaTest, BothKindsEqualRsCorAndCovOverCompleteRows) {
  Run({"SET C1", "2.5 3.1 4.7 5.0 6.2 7.9 8.4 9.6", "END", "SET C2", "10.2 11.8 9.5 * 14.1 13.0 16.7 15.2", "END",
       "SET C3", "-1.0 0.4 0.3 2.2 1.9 3.3 2.8 4.6", "END"});
  const std::vector<double> cor = {1, 0.81243676690613464, 0.96948605689564038, 0.81243676690613464, 1,
                                   0.80027502899568614, 0.96948605689564038, 0.80027502899568614, 1};
  const std::vector<double> cov = {7.4495238095238099, 5.8130952380952374, 5.1961904761904760,
                                   5.8130952380952374, 6.8723809523809516, 4.1197619047619041,
                                   5.1961904761904760, 4.1197619047619041, 3.8561904761904757};
  const std::vector<double> means = {6.0571428571428569, 12.9285714285714288, 1.7571428571428571};
  const std::vector<double> scales = {6.6855921844772181, 6.4213928173166384, 4.8101084038868454};
  for (INT4 kind : {1, 2}) {
    std::vector<double> m, s, A;
    INT4 missing = -1;
    Corr(3, kind, m, s, A, missing);
    ASSERT_FALSE(Failed()) << kind;
    EXPECT_EQ(missing, 1);
    const std::vector<double>& want = kind == 1 ? cor : cov;
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(A[i], want[i], 1e-13 * std::fabs(want[i])) << kind << " " << i;
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_NEAR(m[j], means[j], 1e-13 * std::fabs(means[j]));
      EXPECT_NEAR(s[j], kind == 1 ? scales[j] : 0.0, 1e-13 * scales[j]);
    }
    if (kind == 1) {
      for (size_t j = 0; j < 3; ++j) EXPECT_EQ(A[j * 4], 1.0);  // the diagonal exactly
    }
    for (size_t j = 0; j < 3; ++j)
      for (size_t k = 0; k < 3; ++k) EXPECT_EQ(A[j + 3 * k], A[k + 3 * j]);
  }
}

// The nearly-constant tests of the correlation matrix, the column under test beside
// a column that passes; the covariance matrix tests nothing.
TEST_F(PcaTest, ColumnsNearlyZeroOrConstantAreRefusedForTheCorrelationMatrixOnly) {
  struct Case {
    const char* values;
    bool refused;
  };
  const Case cases[] = {
      {"0 0 0", true},                     // raw sum of squares below 1e-30
      {"1000 1000 1000", true},            // no spread at all
      {"1000 1000 1000.0001", true},       // spread tiny against the level
      {"0 0 0.001", false},                // small, but not against its level
  };
  for (const Case& c : cases) {
    Run({"SET C1", "1 2 4", "END", "SET C2", c.values, "END"});
    std::vector<double> m, s, A;
    INT4 missing = 0;
    Corr(2, 1, m, s, A, missing);
    EXPECT_EQ(Failed(), c.refused) << c.values;
    Corr(2, 2, m, s, A, missing);
    EXPECT_FALSE(Failed()) << c.values;
  }
}

// n = 5: three rows with a missing value leave m = 2 (accepted), four leave m = 1.
TEST_F(PcaTest, TwoCompleteRowsAreEnough) {
  Run({"SET C1", "1 * 3 * 5", "END", "SET C2", "2 4 * 8 9", "END", "SET C3", "* 2 3 * *", "END", "SET C4", "2 4 * 8 9",
       "END"});
  std::vector<double> m, s, A;
  INT4 missing = 0;
  Corr(2, 1, m, s, A, missing);
  EXPECT_FALSE(Failed());
  EXPECT_EQ(missing, 3);
  EXPECT_NEAR(A[1], 1.0, 1e-15);  // two points lie on a line
  Corr(2, 1, m, s, A, missing, 3);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(missing, 4);
}

// R: eigen(cor(X))$vectors and prcomp(X, scale. = TRUE)$x[, 1:2] of kData.
const std::vector<std::vector<double>> kVectors = {
    {-0.486363722950868, -0.501484555226849, 0.496412126618623, 0.515304347364038},
    {-0.541949625033936, -0.466084610124111, -0.537823724793090, -0.446991477749541},
    {0.642337513613704, -0.707042983401995, 0.167874408168947, -0.243538336424671},
    {0.239046965108350, -0.177111819753484, -0.660408074358262, 0.689455674498737}};
const std::vector<std::vector<double>> kScores = {
    {0.246213483753934, 1.322998940593030, -1.455025604241697, 1.470303847095621, -1.034168591429356,
     -2.067070785912541, 2.385978191154765, -2.445584723314049, 0.429266227711842, 1.840682359596536,
     -2.097147841991090, 1.403554496983006},
    {-1.870651970235659, -0.717837919434452, 0.886412570182824, 1.173716212784748, 0.462450277680728,
     -0.635771521327380, 0.366862534572011, 0.822363451581527, 0.116311884674834, -0.243601289225964,
     -0.622250176325736, 0.261995945072520}};

// R: eigen(cor(X)); prcomp(X, scale. = TRUE)$x; for COVA X %*% eigen(cov(X))$vectors.
TEST_F(PcaTest, CoefficientsAndScoresEqualRsUpToSign) {
  const std::vector<std::vector<double>> covScores = {
      {0.847720527554078, 2.454284175536801, -4.100812559734411, 1.839385945756981, -2.945829191766864,
       -4.596645268835863, 4.099966490704047, -6.090495776025215, 0.171577416046597, 3.316244000304948,
       -4.591511506934109, 2.127275727054629},
      {-7.08428779625677, -9.58317981904609, -12.44978935873525, -13.29343057834257, -11.55582889436271,
       -9.34521796769235, -11.87240113922287, -12.18605892406605, -11.14834980622527, -10.51811977652193,
       -9.26660757418594, -11.54314055000060}};
  Run(Concat({kData, {"PCA C1-C4;", "COEF C11-C14;", "SCOR C21 C22.", "PCA C1-C4;", "COVA;", "SCOR C31 C32."}}));
  for (INT4 c = 0; c < 4; ++c)
    mvtest::ExpectEqualUpToSign(Column(11 + c), kVectors[c], 1e-10, "PC" + std::to_string(c + 1));
  for (INT4 c = 0; c < 2; ++c) {
    mvtest::ExpectEqualUpToSign(Column(21 + c), kScores[c], 1e-10, "score " + std::to_string(c + 1));
    mvtest::ExpectEqualUpToSign(Column(31 + c), covScores[c], 1e-10, "COVA score " + std::to_string(c + 1));
  }
}

// Results into the data columns themselves: the scores are formed in their columns
// from the data as it stood before anything was stored, so neither the
// coefficients stored first (SCOR given last) over C3 and C4 nor the first score
// over C1 reach a later score.
TEST_F(PcaTest, ScoresIntoDataColumnsAreFormedFromTheData) {
  Run(Concat({kData, {"PCA C1-C4;", "COEF C3 C4;", "SCOR C1 C2."}}));
  for (INT4 c = 0; c < 2; ++c) {
    mvtest::ExpectEqualUpToSign(Column(3 + c), kVectors[c], 1e-10, "PC" + std::to_string(c + 1));
    mvtest::ExpectEqualUpToSign(Column(1 + c), kScores[c], 1e-10, "score " + std::to_string(c + 1));
  }
}

// COEF and SCOR naming the same columns: the one given last is stored last.
TEST_F(PcaTest, TheListGivenLastIsStoredLast) {
  Run(Concat({kData, {"PCA C1-C4;", "COEF C11 C12;", "SCOR C11 C12.", "PCA C1-C4;", "SCOR C13 C14;", "COEF C13 C14."}}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 11), 12);  // scores over the coefficients
  EXPECT_EQ(mGetRCRowCt(VT_COL, 13), 4);   // coefficients over the scores
}

// GSCO without SCOR: scores into scratch columns, plotted, then removed; the scree
// plot gets the eigenvalues from the largest down.
TEST_F(PcaTest, ScorePlotBorrowsScratchColumnsAndGivesThemBack) {
  mMultivariatePlotRecord().clear();
  Run(Concat({kData, {"PCA C1-C4;", "NCOM 2;", "GSCR;", "GSCO."}}));
  const std::vector<MultivariatePlotRequest>& record = mMultivariatePlotRecord();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].plot, MultivariatePlotRequest::Plot::Scree);
  EXPECT_EQ(record[0].graphTitle, "Scree Plot of C1-C4");
  EXPECT_EQ(record[0].xLabel, "Component Number");
  const std::vector<double> eigen = {3.0042071277794378, 0.7396008833895474, 0.1617322190141622, 0.0944597698168484};
  ASSERT_EQ(record[0].x.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(record[0].x[i], eigen[i], 1e-12);
  EXPECT_EQ(record[1].plot, MultivariatePlotRequest::Plot::Score);
  EXPECT_EQ(record[1].yLabel, "Second Component");
  ASSERT_EQ(record[1].x.size(), 12u);
  EXPECT_NEAR(std::fabs(record[1].x[0]), 0.246213483753934, 1e-10);
  EXPECT_NEAR(std::fabs(record[1].y[0]), 1.870651970235659, 1e-10);
  for (INT4 c = 500; c <= 510; ++c) EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << "C" << c;
}

}  // namespace pca_test

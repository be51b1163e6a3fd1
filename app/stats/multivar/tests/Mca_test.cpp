// Multiple correspondence analysis against R 4.2.2: the correspondence analysis of
// the indicator matrix Z built in R from the two categorical columns below
// (cbind(outer(x, 1:3, "==") * 1, outer(y, 1:4, "==") * 1)), MASS::corresp(Z, nf =
// 5): principal inertias cor^2, category principal coordinates cscore * cor; the
// supplementary categories of a third column w by g = t(Zs) Rs / colSums(Zs), Rs
// the observations' standard coordinates D_r^-1/2 U of svd(S). Each component's
// sign is free; it is taken from the largest expected coordinate of the component.
//
// Tolerances as for the simple analysis: 1e-12 for inertias, 1e-10 relative for
// coordinates (the inertias are at least 0.13 apart).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "multivar_test_support.h"
#include "stats/multivar/McaCompute.h"

namespace mca_test {

using mvtest::Concat;
using mvtest::Lines;

const std::vector<double> kLambda = {0.86587703202754962, 0.6387767899712038, 0.49999999999999961,
                                     0.36122321002879587, 0.13412296797245069};
// Categories x 5 components, by columns.
const std::vector<double> kG = {
    -0.76272717433154291, 1.2455258777608906,    -0.60349837928668348,  -0.96979428495959275,  -0.24741852854591359,
    -0.30181822472336933, 1.702109955985303,     0.84889708122827467,   0.073102804814959801,  -1.1524998575540431,
    0.65488172892077667,  -1.2457052700885913,   0.55700696586744025,   0.26338267670742327,   0,
    0,                    0,                     1.3816985594155178,    0,                     -1.3816985594155111,
    0.46056618647184078,  0.63836387214989043,   0.054972729413998112,  -0.86667075195486087,  -0.49246586602606596,
    0.93676048293236802,  -0.418864820492868,    -0.19806168389326706,  0.30018755762378851,   -0.49020329127508527,
    0.23751966706412067,  -0.38168323824920503,  -0.097376842329188584, -0.11878700376115477,  0.66990169970299551};
// The three supplementary categories x 5 components, by columns.
const std::vector<double> kSup = {-0.35761666680604709, 0.36763790136524255, -0.012526543198994933,
                                  0.30800223614297245,  -0.70764115917621062, 0.49954865379154789,
                                  0.55267942376620594,  0.18422647458873481,  -0.921132372943676,
                                  -0.12166977986568103, 0.39563512764443037,  -0.34245668472343593,
                                  -1.1211542540464052,  0.62814981979323326,  0.61625554281646522};

const Lines kData = Concat({{"SET C1", "1 2 3 1 2 3 1 2 3 1 2 3 2 1", "END"},
                            {"SET C2", "1 2 2 3 4 1 3 4 2 1 4 3 3 2", "END"},
                            {"SET C3", "1 1 2 3 2 1 3 3 2 1 2 3 1 2", "END"}});

class McaTest : public mvtest::CommandTest {
 protected:
  // COOR columns 11.. against G followed by the supplementary categories.
  static void ExpectCoordinates(INT4 categories, INT4 supplementary) {
    for (INT4 k = 0; k < 5; ++k) {
      const std::vector<double> got = Column(11 + k);
      ASSERT_EQ(got.size(), static_cast<size_t>(categories + supplementary)) << k;
      INT4 largest = 0;
      for (INT4 j = 1; j < 7; ++j)
        if (std::fabs(kG[static_cast<size_t>(j + 7 * k)]) > std::fabs(kG[static_cast<size_t>(largest + 7 * k)]))
          largest = j;
      const double sign = got[static_cast<size_t>(largest)] * kG[static_cast<size_t>(largest + 7 * k)] < 0 ? -1 : 1;
      for (INT4 j = 0; j < 7; ++j)
        EXPECT_NEAR(got[static_cast<size_t>(j)], sign * kG[static_cast<size_t>(j + 7 * k)], 2e-10) << j << "," << k;
      for (INT4 t = 0; t < supplementary; ++t)
        EXPECT_NEAR(got[static_cast<size_t>(7 + t)], sign * kSup[static_cast<size_t>(t + 3 * k)], 2e-10)
            << "supplementary " << t << "," << k;
    }
  }
};

// Columns of 3 and 4 values: J = 7 categories, every row of Z sums to 2, T =
// (7 - 2) / 2 = 2.5 held by 5 non-trivial inertias; the shares of T are the
// categories' inertias (R: colSums(S^2)) over 2.5.
TEST_F(McaTest, DecompositionOfTheIndicatorMatrixEqualsRsCorresp) {
  Run(kData);
  INT4 J = 0, I = 0;
  std::vector<double> Z;
  RESERR();
  ASSERT_TRUE(MCAINPUT(false, {1, 2}, 0, J, I, Z, Work()));
  ASSERT_EQ(J, 7);
  ASSERT_EQ(I, 14);
  std::vector<double> rows(14), columns(7), r(14), c(7);
  double n = 0.0;
  ASSERT_TRUE(MCATOTALS(true, I, J, Z.data(), rows.data(), columns.data(), n));
  EXPECT_EQ(n, 28.0);
  for (INT4 i = 0; i < I; ++i) r[static_cast<size_t>(i)] = rows[static_cast<size_t>(i)] / n;
  for (INT4 j = 0; j < J; ++j) c[static_cast<size_t>(j)] = columns[static_cast<size_t>(j)] / n;
  McaSolution s;
  ASSERT_TRUE(MCADECOMP(I, J, n, Z.data(), r.data(), c.data(), s));
  ASSERT_EQ(s.axes.K, 5);
  EXPECT_NEAR(s.T, 2.5, 1e-12);
  for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(s.axes.lambda[k], kLambda[k], 1e-12) << k;
  const double inertia[] = {0.3214285714285714, 0.3214285714285714, 0.35714285714285721, 0.3928571428571429,
                            0.35714285714285721, 0.35714285714285721, 0.3928571428571429};
  for (size_t j = 0; j < 7; ++j) EXPECT_NEAR(s.shares[j], inertia[j] / 2.5, 1e-14) << j;
}

// The command stores the category coordinates, with the three categories of a
// supplementary column after the seven; indicator columns typed for the same
// categories give the same coordinates.
TEST_F(McaTest, CommandStoresCategoryAndSupplementaryCoordinates) {
  Run(Concat({kData, {"MCA C1 C2;", "NCOM 5;", "CSUP C3;", "COOR C11-C15."}}));
  ExpectCoordinates(7, 3);
  Run(Concat({kData, {"INDI C1 C21-C23", "INDI C2 C24-C27", "MCA C21-C27;", "INDI;", "NCOM 5;", "COOR C11-C15."}}));
  ExpectCoordinates(7, 0);
}

}  // namespace mca_test

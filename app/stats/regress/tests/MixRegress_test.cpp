// Mixture regression on Cornell's yarn elongation blends (three components, six
// blends, fifteen runs): the stored coefficients against lm on the Scheffe terms
// without an intercept, lm(y ~ -1 + x1 + x2 + x3 + x1:x2 + x1:x3 + x2:x3), divided
// by T for the linear and T^2 for the quadratic terms when the amounts sum to
// T = 100; blocks against contr.sum coding of the block column; the common total;
// the stored leverages (hatvalues), fits and design matrix; pure error for a
// response in small units; and a fit without residual degrees of freedom.
// Tolerance: 1e-8 relative (eight correct digits).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "kernels/tests/linear_model_test_support.h"
#include "qvxconsts.h"
#include "worksheet/tests/session_state_test_support.h"
#include "worksheet/VariableRef.h"

namespace mixregress_test {

using Lines = std::vector<std::string>;

class MixRegressTest : public sessiontest::TypedSessionTest {
 protected:

  // The yarn blends in amounts summing to `total` (C1 to C3), the elongation
  // (C4), a block column (C6), then the lines given.
  static Lines Yarn(const std::string& total, const Lines& more) {
    const std::string full = total, half = total == "1" ? "0.5" : "50";
    Lines lines = {"SET C1", full + " " + full + " " + half + " " + half + " " + half + " 0 0 0 0 0 0 0 " + half + " " +
                                 half + " " + half,
                   "END", "SET C2",
                   "0 0 " + half + " " + half + " " + half + " " + full + " " + full + " " + half + " " + half + " " +
                       half + " 0 0 0 0 0",
                   "END", "SET C3",
                   "0 0 0 0 0 0 0 " + half + " " + half + " " + half + " " + full + " " + full + " " + half + " " + half +
                       " " + half,
                   "END", "SET C4", "11.0 12.4 15.0 14.8 16.1 8.8 10.0 10.0 9.7 11.8 16.8 16.0 17.7 16.4 16.6", "END",
                   "SET C6", "1 2 1 2 3 1 2 1 2 3 1 2 1 2 3", "END"};
    lines.insert(lines.end(), more.begin(), more.end());
    return Run(lines);
  }

  static std::vector<double> Values(INT4 kind, INT4 number) {
    const INT4 rows = mGetRCRowCt(kind, number) * (kind == VT_MAT ? mGetRCColCt(kind, number) : 1);
    if (rows <= 0) return {};
    const double* p = Work().Words(mGetRCAddress(kind, number) + 1);
    return std::vector<double>(p, p + rows);
  }

  static bool Has(const Lines& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-8 * std::max(std::fabs(want[i]), 1e-12)) << what << " entry " << i + 1;
}

TEST_F(MixRegressTest, CoefficientsInTheComponentsUnits) {
  struct Case {
    const char* what;
    const char* total;
    Lines subcommands;
    std::vector<double> coef;
  };
  const std::vector<Case> cases = {
      {"proportions", "1", {"  Quadratic;", "  Coef C10."}, {11.7, 9.4, 16.4, 19.0, 11.4, -9.6}},
      {"percent", "100", {"  Quadratic;", "  Coef C10."}, {0.117, 0.094, 0.164, 0.0019, 0.00114, -0.00096}},
      {"special cubic, its term inestimable", "100", {"  SpecialCubic;", "  XMatrix M1;", "  Coef C10."},
       {0.117, 0.094, 0.164, 0.0019, 0.00114, -0.00096}},
      {"blocks", "100", {"  Quadratic;", "  Blocks C6;", "  Coef C10."},
       {-0.3, -0.3, 0.12, 0.097, 0.167, 0.00178, 0.00102, -0.00108}},
  };
  for (const Case& k : cases) {
    Lines typed = {"MixRegress C4 = C1 C2 C3;"};
    typed.insert(typed.end(), k.subcommands.begin(), k.subcommands.end());
    const Lines lines = Yarn(k.total, typed);
    ExpectClose(Values(VT_COL, 10), k.coef, k.what);
    if (std::string(k.what).find("special") != std::string::npos) {
      const auto at = std::find(lines.begin(), lines.end(), "The following terms cannot be estimated and were removed:");
      ASSERT_NE(at, lines.end());
      EXPECT_EQ(*(at + 1), "C1*C2*C3");
      // The design matrix in amounts without the removed term: row 3 is the
      // blend (50, 50, 0).
      const std::vector<double> x = Values(VT_MAT, 1);
      ASSERT_EQ(mGetRCColCt(VT_MAT, 1), 6);
      ASSERT_EQ(x.size(), 90u);
      const std::vector<double> row3 = {50, 50, 0, 2500, 0, 0};
      for (size_t j = 0; j < 6; ++j) EXPECT_EQ(x[2 + 15 * j], row3[j]) << "column " << j + 1;
    }
  }
}

TEST_F(MixRegressTest, CommonTotalWithinOnePartInAMillionMillion) {
  // Row 7 sums to 100 (1 + 2e-12), then to 100 (1 + 0.5e-12).
  for (const auto& [excess, refused] : {std::pair<const char*, bool>{"2", true}, {"0.5", false}}) {
    const size_t before = mSessionTranscript().size();
    const Lines all = Run({"SET C1", "100 0 0 50 50 0 50", "END", "SET C2", "0 100 0 50 0 50 50", "END", "SET C3",
                             "0 0 100 0 50 50 0", "END", "LET C1(7) = 50 + " + std::string(excess) + " / 10000000000",
                             "SET C4", "1 2 3 4 5 6 7", "END", "MixRegress C4 = C1 C2 C3;", "  Coef C10."});
    const Lines lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(Has(lines, "* ERROR * The components do not sum to a common total."), refused) << excess;
    EXPECT_EQ(Values(VT_COL, 10).empty(), refused) << excess;
  }
}

TEST_F(MixRegressTest, StorageForTwoResponses) {
  // C5 is the elongation in units 100000 times larger: its fits scale with it,
  // and its pure error and lack of fit are those of C4 (F 32.32 for the linear
  // model's lack of fit: (70.6669 / 3) / (6.56 / 9)).
  const Lines lines = Yarn("100", {"LET C5 = C4 / 100000", "MixRegress C4 C5 = C1 C2 C3;", "  HI C20;",
                                   "  Fits C21 C22;", "  XMatrix M1."});
  const std::vector<double> h = Values(VT_COL, 20);
  // hatvalues and fitted values of lm(y ~ -1 + x1 + x2 + x3), stored once.
  ASSERT_EQ(h.size(), 15u);
  EXPECT_NEAR(h[0], 0.309090909091, 1e-10);
  EXPECT_NEAR(h[2], 0.127272727273, 1e-10);
  const std::vector<double> fits4 = Values(VT_COL, 21), fits5 = Values(VT_COL, 22);
  ASSERT_EQ(fits5.size(), 15u);
  for (size_t i = 0; i < 15; ++i) EXPECT_NEAR(fits5[i], fits4[i] / 100000, 1e-8 * fits5[i]) << "row " << i + 1;
  EXPECT_NEAR(fits4[0], 14.9945454545, 1e-8);
  int lack = 0;
  for (const std::string& l : lines)
    if (l.rfind("  Lack-of-Fit", 0) == 0) {
      ++lack;
      EXPECT_EQ(l.substr(l.size() - 12), "32.32  0.000") << l;
    }
  EXPECT_EQ(lack, 2);
  const std::vector<double> x = Values(VT_MAT, 1);
  ASSERT_EQ(x.size(), 45u);
  EXPECT_EQ(x[2], 50.0);
  EXPECT_EQ(x[15 + 2], 50.0);
  EXPECT_EQ(x[30 + 2], 0.0);
}

TEST_F(MixRegressTest, NoResidualDegreesOfFreedom) {
  const Lines lines = Run({"SET C1", "1 0 0 0.5 0.5 0", "END", "SET C2", "0 1 0 0.5 0 0.5", "END", "SET C3",
                           "0 0 1 0 0.5 0.5", "END", "SET C4", "11.7 9.4 16.4 15.3 16.9 10.5", "END",
                           "MixRegress C4 = C1 C2 C3;", "  Quadratic;", "  Coef C10."});
  // Exact: b12 = 4 (15.3 - (11.7 + 9.4) / 2) = 19.0, b13 = 11.4, b23 = -9.6.
  ExpectClose(Values(VT_COL, 10), {11.7, 9.4, 16.4, 19.0, 11.4, -9.6}, "saturated");
  EXPECT_TRUE(Has(lines, "Term             Coef"));
  EXPECT_TRUE(Has(lines, "S = *"));
  EXPECT_TRUE(Has(lines, "Residual Error         0          *           *           *"));
  // R: the linear group's sequential SS 25.701333 (lm(y ~ x1 + x2)), adjusted 25.46
  // (the quadratic fit without the two linear degrees of freedom), total 52.153333.
  // The decimals come from every row of a column: the rows without degrees of
  // freedom hold 0, so the largest value alone decides (4 decimals in a field of 6).
  EXPECT_TRUE(Has(lines, "  Linear               2    25.7013     25.4600     12.7300      *      *"));
  EXPECT_TRUE(Has(lines, "Total                  5    52.1533"));
}

TEST_F(MixRegressTest, FullCubicOnTheCubicLattice) {
  // The {3, 3} simplex lattice and three repeated vertices, amounts summing to 300;
  // lm with the terms I(xi * xj * (xi - xj)) gives the full-cubic coefficients.
  const Lines lines = Run({"SET C1", "300 0 0 200 200 100 0 100 0 100 300 0 0", "END", "SET C2",
                           "0 300 0 100 0 200 200 0 100 100 0 300 0", "END", "SET C3",
                           "0 0 300 0 100 0 100 200 200 100 0 0 300", "END", "SET C4",
                           "10 12 15 13 14 11 16 17 18 20 11 12.5 14.2", "END", "MixRegress C4 = C1 C2 C3;",
                           "  FullCubic;", "  Coef C10."});
  const double T = 300, T2 = T * T, T3 = T2 * T;
  ExpectClose(Values(VT_COL, 10),
              {10.5 / T, 12.25 / T, 14.6 / T, 2.8125 / T2, 13.275 / T2, 16.0875 / T2, 107.325 / T3, 17.4375 / T3,
               -11.025 / T3, -8.2125 / T3},
              "full cubic");
  int labelled = 0;
  for (const std::string& l : lines) labelled += l.rfind("C1*C2(-) ", 0) == 0 || l.rfind("C2*C3(-) ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(labelled, 2);
}

TEST_F(MixRegressTest, ScratchColumnsAvoidTheNamedStorage) {
  // The residuals of the histogram need a scratch column; C500, the first free
  // one, is named for the fits, so C501 is taken, and given back at the end.
  const Lines again = Yarn("100", {"SET C7", "1 2 1 2 2 1 2 1 2 2 1 2 1 2 2", "END", "MixRegress C4 = C1 C2 C3;",
                                   "  Fits C500;", "  GHistogram;", "  Blocks C7."});
  EXPECT_EQ(Values(VT_COL, 500).size(), 15u);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 501), 0);
  bool block = false;
  for (const std::string& l : again) block = block || l.rfind("Block      ", 0) == 0;
  EXPECT_TRUE(block) << "two blocks: one effect labelled Block without a number";
}

TEST_F(MixRegressTest, ResidualPlotsPerResponse) {
  // C5 is an exact linear blend: its residual mean square is 0, so its normal plot
  // gives way to the note while its other plots are drawn. The scratch columns:
  // the fits C500 and C501, the residuals C502 and C503, all given back at the end.
  const size_t before = mResidualPlotRecord().size();
  const Lines lines = Yarn("100", {"LET C5 = (10 * C1 + 20 * C2 + 30 * C3) / 100", "MixRegress C4 C5 = C1 C2 C3;",
                                   "  Brief 0;", "  GHistogram;", "  GNormal;", "  GFits."});
  const std::vector<ResidualPlotRequest> record(mResidualPlotRecord().begin() + static_cast<std::ptrdiff_t>(before),
                                                mResidualPlotRecord().end());
  using K = ResidualPlotKind;
  const std::vector<std::tuple<K, INT4, INT4>> want = {{K::Histogram, 502, 4}, {K::NormalPlot, 502, 4},
                                                       {K::VersusFits, 502, 4}, {K::Histogram, 503, 5},
                                                       {K::VersusFits, 503, 5}};
  ASSERT_EQ(record.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(record[i].plot, std::get<0>(want[i])) << "plot " << i + 1;
    EXPECT_EQ(record[i].residualColumn, std::get<1>(want[i])) << "plot " << i + 1;
    EXPECT_EQ(record[i].responseColumn, std::get<2>(want[i])) << "plot " << i + 1;
    EXPECT_EQ(record[i].residualType, 1) << "plot " << i + 1;
    if (record[i].plot == K::VersusFits) {
      EXPECT_EQ(record[i].fitsColumn, std::get<2>(want[i]) == 4 ? 500 : 501);
    }
  }
  EXPECT_TRUE(Has(lines, "* NOTE * Cannot perform the Normal Score plot with MSE=0"));
  for (INT4 c = 500; c <= 503; ++c) EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << "C" << c;
}

TEST_F(MixRegressTest, EveryRowListedAtBriefThree) {
  // The linear model's row 1 by lm: fit 14.9945, its standard error
  // sigma sqrt(h) = 1.4104, residual -3.9945, rstandard -1.8944; no row is flagged.
  const Lines lines = Yarn("100", {"MixRegress C4 = C1 C2 C3;", "  Brief 3."});
  EXPECT_TRUE(Has(lines, "Unusual Observations for C4      "));
  EXPECT_TRUE(Has(lines, "Observation   C4               Fit     StDev Fit   Residual    St Resid"));
  int rows = 0;
  bool first = false;
  for (const std::string& l : lines) {
    if (l.size() > 11 && l.rfind("          ", 0) == 0 && std::isdigit(static_cast<unsigned char>(l[10]))) ++rows;
    first = first || l.rfind("          1     11.000      14.995         1.410     -3.995       -1.89", 0) == 0;
  }
  EXPECT_EQ(rows, 9);  // rows 1 to 9 in the first 11 columns; 10 to 15 start a column earlier
  EXPECT_TRUE(first);
  EXPECT_FALSE(Has(lines, "R denotes an observation with a large standardized residual"));
}

TEST_F(MixRegressTest, TextBlocksNumberedLikeNumbers) {
  // The blocks of C6 as texts "a" < "b" < "c": the same coefficients as with 1, 2, 3
  // (contr.sum coding in R, the last level -1).
  Yarn("100", {"TSET C8", "\"a\" \"b\" \"a\" \"b\" \"c\" \"a\" \"b\" \"a\" \"b\" \"c\" \"a\" \"b\" \"a\" \"b\" \"c\"",
               "END", "MixRegress C4 = C1 C2 C3;", "  Quadratic;", "  Blocks C8;", "  Coef C10."});
  ExpectClose(Values(VT_COL, 10), {-0.3, -0.3, 0.12, 0.097, 0.167, 0.00178, 0.00102, -0.00108}, "text blocks");
}

TEST_F(MixRegressTest, ComponentsSummingToZeroAreRefused) {
  // A common total of 0 gives no proportions: refused before any division.
  const Lines lines = Run({"SET C1", "0 0 0 0", "END", "SET C2", "0 0 0 0", "END", "SET C3", "0 0 0 0", "END", "SET C4",
                           "1 2 3 4", "END", "MixRegress C4 = C1 C2 C3;", "  Coef C10."});
  EXPECT_TRUE(Has(lines, "* ERROR * The components sum to 0"));
  EXPECT_TRUE(Values(VT_COL, 10).empty());
}

}  // namespace mixregress_test

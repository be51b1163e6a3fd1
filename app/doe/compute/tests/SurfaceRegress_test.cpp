// RSRegress as typed, on the 13-run central composite design of a chemical process
// in its natural units (time C1, temperature C2, yield C3): the stored row
// diagnostics against R 4.2.2 on the raw columns,
//   f <- lm(y ~ t + T + I(t^2) + I(T^2) + I(t*T))
// (fitted, resid, rstandard, rstudent, hatvalues, cooks.distance, dffits; 1e-8
// relative), the stored design matrix against model.matrix(f), the screening of
// inestimable terms and the factors that stop a fit, the residual graphs, a fit
// without residual degrees of freedom and the units a design dialog's fit names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "doe/design/SurfaceUnitsMarks.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/tests/typed_session_test_support.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace surfaceregress_test {

using Lines = std::vector<std::string>;

class SurfaceRegressTest : public sessiontest::TypedSessionTest {
 protected:
  // The design (C1, C2, C3), then the lines given; the lines this run added.
  static Lines Process(const Lines& more) {
    Lines lines = {"SET C1", "80 80 90 90 85 85 85 85 85 92.07 77.93 85 85", "END",
                   "SET C2", "170 180 170 180 175 175 175 175 175 175 175 182.07 167.93", "END",
                   "SET C3", "76.5 77 78 79.5 79.9 80.3 80 79.7 79.8 78.4 75.6 78.5 77", "END"};
    lines.insert(lines.end(), more.begin(), more.end());
    return Added(lines);
  }

  static Lines Added(const Lines& typed) {
    const size_t before = mSessionTranscript().size();
    const Lines all = Run(typed);
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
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
  static bool Starts(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&text](const std::string& l) { return l.rfind(text, 0) == 0; });
  }
};

void ExpectClose(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == kMissingValue) {
      EXPECT_EQ(got[i], kMissingValue) << what << " row " << i + 1;
      continue;
    }
    EXPECT_NEAR(got[i], want[i], 1e-8 * std::max(std::fabs(want[i]), 1e-6)) << what << " row " << i + 1;
  }
}

TEST_F(SurfaceRegressTest, RowDiagnosticsStoredAsTheLinearModelGivesThem) {
  Process({"RSREGRESS C3 = (C1 C2)2;", "  FITS C11;", "  RESI C12;", "  SRES C13;", "  TRES C14;", "  HI C15;",
           "  COOK C16;", "  DFIT C17;", "  BRIEF 0."});
  const std::vector<double> fits = {76.301916277212484, 76.832321868456546, 77.792016782388586, 79.322422373632619,
                                    79.939954606400164, 79.939954606400164, 79.939954606400164, 79.939954606400164,
                                    79.939954606400164, 78.594888473737015, 75.780886359417465, 78.666384169587090,
                                    77.209390663567362};
  const std::vector<double> y = {76.5, 77, 78, 79.5, 79.9, 80.3, 80, 79.7, 79.8, 78.4, 75.6, 78.5, 77};
  std::vector<double> residuals;
  for (size_t i = 0; i < y.size(); ++i) residuals.push_back(y[i] - fits[i]);
  ExpectClose(Values(VT_COL, 11), fits, "fits");
  ExpectClose(Values(VT_COL, 12), residuals, "residuals");
  ExpectClose(Values(VT_COL, 13),
              {1.21484708871822189, 1.02836965642959699, 1.27556067132547835, 1.08908323903699955,
               -0.16775156874056490, 1.51166999342382735, 0.25210382180052043, -1.00746234982278815,
               -0.58760695928170514, -1.19500997656665509, -1.10915232688616427, -1.02022833257768797,
               -1.28393397087496641},
              "rstandard");
  ExpectClose(Values(VT_COL, 14),
              {1.26609019852496907, 1.03333680206431477, 1.34793996285882822, 1.10637666335075879,
               -0.15562089365842274, 1.70529100374579912, 0.23446964343565566, -1.00872239106852968,
               -0.55795313946574832, -1.24006230411559515, -1.13106392493829011, -1.02372055671041684,
               -1.35950246669161712},
              "rstudent");
  ExpectClose(Values(VT_COL, 15),
              {0.62507551596148336, 0.62507551596156574, 0.62507551596155908, 0.62507551596159261,
               0.19999999270147648, 0.19999999270147645, 0.19999999270147645, 0.19999999270147645,
               0.19999999270147645, 0.62492449316160126, 0.62492449316157983, 0.62492449316156595,
               0.62492449316166998},
              "hatvalues");
  ExpectClose(Values(VT_COL, 16),
              {0.4100914074570000678, 0.2938569336500241325, 0.4521053809135112123, 0.3295790395528804262,
               0.0011725244804694083, 0.0952144193658036597, 0.0026481805861357168, 0.0422908475004725171,
               0.0143867467852495535, 0.3965524646969515454, 0.3416173982273200127, 0.2890362750399411707,
               0.4577654077636306718},
              "cooks.distance");
  ExpectClose(Values(VT_COL, 17),
              {1.634778771323206481, 1.334247014636164907, 1.740463387890845093, 1.428556262769278717,
               -0.077810445054519575, 0.852645482425858026, 0.117234819043949362, -0.504361184030852061,
               -0.278976563370008257, -1.600655704684418534, -1.459962066265967140, -1.321404693669622432,
               -1.754827456346858661},
              "dffits");
}

// The design matrix is model.matrix(f): the constant, t, T, t^2, T^2, t T. The
// triangular factor is that of the standardized model columns (divisor 13), so
// R'R is their cross-product, formed here directly. The Quadratic Column holds
// k = 2, no blocks, C1 and C2, then coef(f).
TEST_F(SurfaceRegressTest, MatricesAndQuadraticColumn) {
  Process({"RSREGRESS C3 = (C1 C2)2;", "  XMAT M1;", "  RMAT M2;", "  QUAD C20;", "  BRIEF 0."});
  const double t[] = {80, 80, 90, 90, 85, 85, 85, 85, 85, 92.07, 77.93, 85, 85};
  const double T[] = {170, 180, 170, 180, 175, 175, 175, 175, 175, 175, 175, 182.07, 167.93};
  const std::vector<double> x = Values(VT_MAT, 1);
  ASSERT_EQ(mGetRCRowCt(VT_MAT, 1), 13);
  ASSERT_EQ(x.size(), 78u);
  for (size_t i = 0; i < 13; ++i) {
    const double row[] = {1, t[i], T[i], t[i] * t[i], T[i] * T[i], t[i] * T[i]};
    for (size_t j = 0; j < 6; ++j) EXPECT_EQ(x[i + 13 * j], row[j]) << "row " << i + 1 << " column " << j + 1;
  }
  // Standardized columns: u = (x - mean) / sqrt(SS / 13).
  const auto standardize = [](const double* v) {
    double mean = 0, ss = 0;
    for (int i = 0; i < 13; ++i) mean += v[i] / 13;
    for (int i = 0; i < 13; ++i) ss += (v[i] - mean) * (v[i] - mean);
    std::vector<double> u;
    for (int i = 0; i < 13; ++i) u.push_back((v[i] - mean) / std::sqrt(ss / 13));
    return u;
  };
  const std::vector<double> u = standardize(t), w = standardize(T);
  std::vector<std::vector<double>> cols(6);
  for (size_t i = 0; i < 13; ++i) {
    const double row[] = {1, u[i], w[i], u[i] * u[i], w[i] * w[i], u[i] * w[i]};
    for (size_t j = 0; j < 6; ++j) cols[j].push_back(row[j]);
  }
  const std::vector<double> r = Values(VT_MAT, 2);
  ASSERT_EQ(r.size(), 36u);
  for (size_t a = 0; a < 6; ++a)
    for (size_t b = 0; b < 6; ++b) {
      if (a > b) {
        EXPECT_EQ(r[a + 6 * b], 0.0) << "below the diagonal " << a + 1 << "," << b + 1;
      }
      double rr = 0, xx = 0;
      for (size_t k = 0; k < 6; ++k) rr += r[k + 6 * a] * r[k + 6 * b];
      for (size_t i = 0; i < 13; ++i) xx += cols[a][i] * cols[b][i];
      EXPECT_NEAR(rr, xx, 1e-9 * std::max(1.0, std::fabs(xx))) << "R'R " << a + 1 << "," << b + 1;
    }
  ExpectClose(Values(VT_COL, 20),
              {2, 0, 0, 1, 2, -1.4306884382235785e+03, 7.8088651721638715e+00, 1.3271744536487143e+01,
               -5.5057971303792266e-02, -4.0053439935319866e-02, 9.9999999999912190e-03},
              "Quadratic Column");
}

// A response missing in row 4: every storage has a missing value there, the
// others are those of lm(y ~ t + T) on the other rows (hatvalues, rstandard).
TEST_F(SurfaceRegressTest, AnIncompleteRowStoresMissingValues) {
  Process({"LET C3(4) = '*'", "RSREGRESS C3 = C1 C2;", "  SRES C13;", "  HI C15;", "  XMAT M1;", "  BRIEF 0."});
  const double M = kMissingValue;
  ExpectClose(Values(VT_COL, 15),
              {0.371488244194110417, 0.335752534578748874, 0.335752534578748207, M, 0.085714778877637288,
               0.085714778877637288, 0.085714778877637288, 0.085714778877637288, 0.085714778877637288,
               0.422516566060801846, 0.341699830069303323, 0.422516566060800680, 0.341699830069301380},
              "hatvalues");
  ExpectClose(Values(VT_COL, 13),
              {-0.30157216170585593, -0.90468168034004559, -0.87004566546151973, M, 1.00158229911700158,
               1.29457186824275472, 1.07482969139843720, 0.85508751455411969, 0.92833490683555542,
               -1.53690005915071848, -1.20647251458324289, -0.81939615178923020, -0.58366365964751543},
              "rstandard");
  const std::vector<double> x = Values(VT_MAT, 1);
  ASSERT_EQ(x.size(), 39u);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(x[3 + 13 * j], M) << "row 4 column " << j + 1;
}

// A cross term written twice (C1*C2 and C2*C1) cannot be estimated twice: the
// second is removed with the note, and the fit is lm(y ~ t + T + I(t*T)). In a
// two-level factorial with centre points the squares of the two factors are the
// same column: C2*C2 goes, and the fit is lm(z ~ a + b + I(a^2) + I(a*b)).
TEST_F(SurfaceRegressTest, ScreeningRemovesInestimableTerms) {
  Lines lines = Process({"RSREGRESS C3 = C1 C2 C1*C2 C2*C1;", "  COEF C20;", "  QUAD C21."});
  auto at = std::find(lines.begin(), lines.end(), "The following terms cannot be estimated and were removed:");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "C2*C1");
  const std::vector<double> coef = {192.278970936160362726, -1.550989949482499020, -0.746959440875633818,
                                    0.010000000000000743};
  ExpectClose(Values(VT_COL, 20), coef, "coefficients");
  // The Quadratic Column: no squares, the one interaction in place b12.
  ExpectClose(Values(VT_COL, 21), {2, 0, 0, 1, 2, coef[0], coef[1], coef[2], 0, 0, coef[3]}, "Quadratic Column");
  // The note comes before the command's title; the table has no C2*C1 row.
  EXPECT_LT(at - lines.begin(),
            std::find(lines.begin(), lines.end(), "Response Surface Regression") - lines.begin());
  EXPECT_FALSE(Starts(lines, "C2*C1    "));

  lines = Added({"SET C4", "-1 1 -1 1 0 0 0", "END", "SET C5", "-1 -1 1 1 0 0 0", "END", "SET C6",
                 "10 14 12 19 13.5 14 13", "END", "RSREGRESS C6 = (C4 C5)2;", "  COEF C22."});
  at = std::find(lines.begin(), lines.end(), "The following terms cannot be estimated and were removed:");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "C5*C5");
  ExpectClose(Values(VT_COL, 22), {13.5, 2.75, 1.75, 0.25, 0.75}, "coefficients of the factorial");
  // summary(lm): standard errors 0.2887, 0.2500, 0.2500, 0.3819, 0.2500.
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("C4*C4 ", 0) == 0; });
  ASSERT_NE(row, lines.end());
  EXPECT_NE(row->find(" 0.655  0.580"), std::string::npos) << *row;
}

// TOLE raises the collinearity tolerance: each square of the design keeps
// 1 - R^2 = 0.9830 of its variation given the other columns (R: lm of one
// centred square on the other model columns), so at 0.99 the later square, C2*C2,
// is removed, and the fit is lm(y ~ t + T + I(t^2) + I(t*T)).
TEST_F(SurfaceRegressTest, ToleranceRemovesTheLaterSquare) {
  const Lines lines = Process({"RSREGRESS C3 = (C1 C2)2;", "  TOLE 0.99;", "  COEF C20;", "  BRIEF 0."});
  const auto at = std::find(lines.begin(), lines.end(), "The following terms cannot be estimated and were removed:");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "C2*C2");
  ExpectClose(Values(VT_COL, 20),
              {-1.67045184470855e+02, 6.92173480456592e+00, -7.46959440875490e-01, -4.98395573767536e-02,
               9.99999999999907e-03},
              "coefficients");
}

// A factor without variation, or one that another factor determines, stops the
// command with its label; nothing is stored. A block column is screened after
// the factor columns (the screen runs from the last model column back), so it
// stops the fit only when the factors pass and it fails; its effect-coded values
// hold a 1 and a -1 whenever every block has a row, so only the tolerances of
// TOLE can make it fail:
// - one run (the centre run 5) in block 1 and twelve in block 2: the column's
//   variation about its mean is 4 * 1 * 12 / 13 = 48/13 of its sum of squares 13,
//   0.284, at or below a constant tolerance of 0.5;
// - runs 1-5, 6 and 10-13, 7-9 in blocks 1, 2, 3 (5, 5 and 3 runs): the two block
//   columns have centred sums of squares 100/13 each and cross product 35/13, so
//   1 - R^2 of the second on the first is 1 - 0.35^2 = 0.8775, at or below a
//   collinearity tolerance of 0.9, while C1 and C2 sum to 0 within every block
//   and are orthogonal to each other (1 - R^2 = 1).
TEST_F(SurfaceRegressTest, FactorsThatStopTheFit) {
  struct Case {
    const char* column;
    const char* model;
    const char* line;
  } cases[] = {
      {"SET C4\n13(5)\nEND", "RSREGRESS C3 = C1 C4 C1*C4;", "* ERROR * Factor C4       is (essentially) constant"},
      {"LET C4 = 2 * C1 + 1", "RSREGRESS C3 = C1 C4;", "* ERROR * Factor C4       is highly correlated with other terms"},
      {"SET C5\n4(2) 1 8(2)\nEND", "RSREGRESS C3 = C1 C2;\n  BLOCKS C5;\n  TOLE 0.0001 0.5;",
       "* ERROR * Blocking variable is (essentially) constant"},
      {"SET C5\n5(1) 2 3(3) 4(2)\nEND", "RSREGRESS C3 = C1 C2;\n  BLOCKS C5;\n  TOLE 0.9;",
       "* ERROR * Blocking variable is highly correlated with other terms"},
  };
  const auto split = [](std::string rest, Lines& typed) {
    for (size_t cut; (cut = rest.find('\n')) != std::string::npos; rest.erase(0, cut + 1)) typed.push_back(rest.substr(0, cut));
    typed.push_back(rest);
  };
  for (const Case& k : cases) {
    Lines typed;
    split(k.column, typed);
    split(k.model, typed);
    typed.push_back("  COEF C20.");
    const Lines lines = Process(typed);
    const auto at = std::find(lines.begin(), lines.end(), k.line);
    ASSERT_NE(at, lines.end()) << k.model;
    EXPECT_EQ(*(at + 1), "          No calculations were done") << k.model;
    EXPECT_FALSE(Has(lines, "Response Surface Regression")) << k.model;
    EXPECT_TRUE(Values(VT_COL, 20).empty()) << k.model;
  }
}

// Six runs for six model columns: no residual degrees of freedom. The table has
// only Coef, S is missing, and the leverages and standardized residuals stored
// are missing; no observation is flagged.
TEST_F(SurfaceRegressTest, NoResidualDegreesOfFreedom) {
  const Lines lines = Added({"SET C1", "-1 1 -1 1 0 0", "END", "SET C2", "-1 -1 1 1 0 1", "END", "SET C3",
                             "1 2 4 3 5 7", "END", "RSREGRESS C3 = (C1 C2)2;", "  SRES C13;", "  HI C15."});
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Term ", 0) == 0; });
  ASSERT_NE(header, lines.end());
  EXPECT_EQ(header->substr(0, header->find_last_not_of(' ') + 1), "Term             Coef") << "no StDev, T and P";
  EXPECT_TRUE(Starts(lines, "S = *"));
  EXPECT_FALSE(Starts(lines, "Unusual Observations"));
  for (INT4 c : {13, 15}) {
    const std::vector<double> v = Values(VT_COL, c);
    ASSERT_EQ(v.size(), 6u) << "C" << c;
    for (double x : v) EXPECT_EQ(x, kMissingValue) << "C" << c;
  }
}

// The warning that the responses' missing values differ: not when the row is left
// out for its block anyway (the first fit, which prints its tables), but when a
// row lacks one response only (the second, brief 0).
TEST_F(SurfaceRegressTest, MissingPatternWarningOnlyForRowsOtherwiseUsed) {
  const std::string warning = "* Warning * Not all response variables have the same missing value";
  const Lines lines =
      Process({"LET C4 = C3", "LET C4(2) = '*'", "SET C5", "1 * 1 1 1 1 2 2 2 2 2 2 2", "END", "RSREGRESS C3 C4 = C1 C2;",
               "  BLOCKS C5;", "  BRIEF 1.", "LET C5(2) = 1", "RSREGRESS C3 C4 = C1 C2;", "  BLOCKS C5;",
               "  COEF C30 C31;", "  BRIEF 0."});
  std::vector<size_t> at;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(warning, 0) == 0) at.push_back(i);
  ASSERT_EQ(at.size(), 1u);
  const auto firstEnd = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Analysis of Variance for C4", 0) == 0;
  });
  ASSERT_NE(firstEnd, lines.end());
  EXPECT_GT(at[0], static_cast<size_t>(firstEnd - lines.begin()));
  EXPECT_EQ(Values(VT_COL, 31).size(), 4u) << "the second fit ran";
}

// Brief 3 lists every complete row under the column header, without the title.
TEST_F(SurfaceRegressTest, BriefThreeListsEveryRow) {
  const Lines lines = Process({"RSREGRESS C3 = (C1 C2)2;", "  BRIEF 3."});
  EXPECT_FALSE(Starts(lines, "Unusual Observations for"));
  const auto at = std::find(lines.begin(), lines.end(),
                            "Observation   C3               Fit     StDev Fit   Residual    St Resid");
  ASSERT_NE(at, lines.end());
  // Row 1: fitted 76.3019, se.fit = 0.2663 sqrt(0.6251) = 0.2105, rstandard 1.21.
  EXPECT_EQ((at + 1)->rfind("          1     76.500      76.302         0.211      0.198        1.21", 0), 0u);
  EXPECT_EQ((at + 13)->rfind("         13 ", 0), 0u);
}

// The residual graphs: every kind for each response in turn, from scratch
// columns (the first graph takes the residuals C500, C501, GFIT the fits C502,
// C503) that are free again afterwards.
// The second response is a plane in the factors: its residual sum of squares is
// 0, and its normal plot gives way to the note.
TEST_F(SurfaceRegressTest, ResidualGraphsFromScratchColumns) {
  const size_t before = mResidualPlotRecord().size();
  const Lines lines = Process({"LET C4 = 2 * C1 - C2", "RSREGRESS C3 C4 = C1 C2;", "  GHIS;", "  GNOR;", "  GFIT;",
                               "  GORD C1;", "  GVAR C2;", "  BRIEF 0."});
  const std::vector<ResidualPlotRequest> record(mResidualPlotRecord().begin() + static_cast<std::ptrdiff_t>(before),
                                                mResidualPlotRecord().end());
  using K = ResidualPlotKind;
  const std::vector<std::pair<K, INT4>> want = {{K::Histogram, 3},   {K::Histogram, 4},     {K::NormalPlot, 3},
                                                {K::VersusFits, 3},  {K::VersusFits, 4},    {K::VersusOrder, 3},
                                                {K::VersusOrder, 4}, {K::VersusVariable, 3}, {K::VersusVariable, 4}};
  ASSERT_EQ(record.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(record[i].plot, want[i].first) << "plot " << i + 1;
    EXPECT_EQ(record[i].responseColumn, want[i].second) << "plot " << i + 1;
    EXPECT_EQ(record[i].residualColumn, want[i].second == 3 ? 500 : 501) << "plot " << i + 1;
    EXPECT_EQ(record[i].residualType, 1) << "plot " << i + 1;
  }
  EXPECT_EQ(record[3].fitsColumn, 502);
  EXPECT_EQ(record[4].fitsColumn, 503);
  EXPECT_EQ(record[5].orderColumn, 1);
  EXPECT_EQ(record[7].variableColumn, 2);
  EXPECT_TRUE(Has(lines, "* NOTE * Cannot perform the Normal Score plot with MSE=0"));
  for (INT4 c = 500; c <= 503; ++c) EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << "C" << c;
}

// GFIT takes scratch fits columns; a FITS list read after it gives them back and
// the graph uses the user's column, which keeps the fits.
TEST_F(SurfaceRegressTest, FitsGivenAfterTheFitsGraph) {
  const size_t before = mResidualPlotRecord().size();
  Process({"RSREGRESS C3 = C1 C2;", "  GFIT;", "  FITS C40;", "  BRIEF 0."});
  ASSERT_EQ(mResidualPlotRecord().size(), before + 1);
  EXPECT_EQ(mResidualPlotRecord().back().fitsColumn, 40);
  EXPECT_EQ(Values(VT_COL, 40).size(), 13u);
  for (INT4 c = 500; c <= 502; ++c) EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << "C" << c;
}

// The graphs show the residuals of RTYP's kind: given SRES columns are used as
// they are (no scratch column); RTYP outside 1 to 3 is refused with message 192
// (typed again from the keyboard: the command goes on) and leaves the type at 1.
// EIGE only says that it no longer works.
TEST_F(SurfaceRegressTest, ResidualTypeAndEigen) {
  const size_t before = mResidualPlotRecord().size();
  const Lines lines = Process({"RSREGRESS C3 = C1 C2;", "  RTYP 2;", "  SRES C13;", "  GHIS;", "  BRIEF 0.",
                               "RSREGRESS C3 = C1 C2;", "  EIGE 1 2;", "  RTYP 2;", "  RTYP 4;", "  GHIS;",
                               "  BRIEF 0."});
  const std::vector<ResidualPlotRequest> record(mResidualPlotRecord().begin() + static_cast<std::ptrdiff_t>(before),
                                                mResidualPlotRecord().end());
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].residualColumn, 13);
  EXPECT_EQ(record[0].residualType, 2);
  EXPECT_EQ(record[1].residualType, 1);
  EXPECT_TRUE(Has(lines, "* NOTE * EIGEN subcommand no longer works"));
  EXPECT_TRUE(Has(lines, "* ERROR * Enter 1 for regular residuals, 2 standardized"));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 500), 0);
}

// A fit from the design dialog: its units are named above the coefficients and the
// columns are converted before and back after, also when the fit fails; a failed
// conversion stops the fit with its error line. The marks answer each fit in turn.
class RecordUnits : public SurfaceUnitsMarks {
 public:
  INT4 before = 0, after = 0;
  INT4 beforeFit() override { return ++before, before == 3 ? 0 : 1; }
  INT4 afterFit() override { return ++after, 1; }
  INT4 coefficientUnits() override { return before == 1 ? 2 : 1; }
};

TEST_F(SurfaceRegressTest, UnitsOfADesignDialogFit) {
  RecordUnits marks;
  ServiceOverride<SurfaceUnitsMarks> installed{mSurfaceUnitsMarks, mSetSurfaceUnitsMarks, marks};
  const Lines lines = Process({"RSREGRESS C3 = C1 C2", "RSREGRESS C3 = C1 C2", "RSREGRESS C3 = C1 C2"});
  const auto coded = std::find(lines.begin(), lines.end(), "The analysis was done using coded units.");
  const auto uncoded = std::find(lines.begin(), lines.end(), "The analysis was done using uncoded units.");
  const auto refused = std::find(lines.begin(), lines.end(), "* ERROR * Error modifing DOE design");
  ASSERT_NE(coded, lines.end());
  ASSERT_NE(uncoded, lines.end());
  ASSERT_NE(refused, lines.end());
  EXPECT_LT(coded, uncoded);
  EXPECT_LT(uncoded, refused);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Response Surface Regression"), 2);
  EXPECT_EQ(marks.before, 3);
  EXPECT_EQ(marks.after, 3);
}

TEST_F(SurfaceRegressTest, TypedFitFindsNoUnitsMark) {
  EXPECT_EQ(mDOEBeforeRSFit(), 1);
  EXPECT_EQ(mDOEAfterRSFit(), 1);
  EXPECT_EQ(mDOEGetRSCoefficientUnits(), 0);
  const Lines lines = Process({"RSREGRESS C3 = C1 C2"});
  EXPECT_FALSE(Starts(lines, "The analysis was done using"));
}

}  // namespace surfaceregress_test

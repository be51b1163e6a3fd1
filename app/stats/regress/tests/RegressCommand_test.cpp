// REGRESS run through the interpreter's command cycle on typed lines: the stored
// row diagnostics against the textbook formulas computed here in long double from
// the normal equations (R's hatvalues times the weight, rstandard, rstudent,
// cooks.distance and dffits of a weighted lm), and the residual plots as the
// graph engine's recording drawer keeps them, with the scratch columns they take.
//
// Tolerance: the fit is accurate to about 1e-14 on these well-conditioned data;
// 1e-10 relative leaves room for the differences of the two routes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/typed_session_test_support.h"
#include "kernels/tests/linear_model_test_support.h"
#include "worksheet/tests/session_state_test_support.h"
#include "worksheet/VariableRef.h"
#include "missing_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using qvxtest::kMissing;

// The tests type whole commands through Run and then read the stored columns straight from the
// work area, so results are compared at full precision and not as printed.
class RegressCommandTest : public sessiontest::TypedSessionTest {
 protected:

  // Gives the three lines of one data entry: Set(2, "1:12") is "SET C2", "1:12" and "END".
  static Lines Set(INT4 column, const std::string& values) {
    return {"SET C" + std::to_string(column), values, "END"};
  }

  // Copies a column's rows into a vector. A column without rows returns empty before its address
  // is asked for; the + 1 steps over the word at that address, as the data begin in the next one.
  static std::vector<double> Values(INT4 column) {
    const INT4 rows = mGetRCRowCt(VT_COL, column);
    std::vector<double> v;
    if (rows <= 0) return v;
    const double* p = Work().Words(mGetRCAddress(VT_COL, column) + 1);
    return std::vector<double>(p, p + rows);
  }

  // Compares whole lines, so a note with other text or blanks around it does not count as found.
  static bool Contains(const Lines& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l == text) return true;
    return false;
  }
};

// Keeps the parts in the order given, which is the order the lines are typed: the SET blocks must
// come before the command that reads their columns.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A failing ASSERT leaves only this helper, before it could index past the end of got; the calling
// test then goes on to the next statistic.
void ExpectNearOrMissing(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    // A missing result must be exactly the missing value, since closeness to it would mean
    // nothing.
    if (want[i] == kMissing) {
      EXPECT_EQ(got[i], kMissing) << what << " row " << i + 1;
    } else {
      // The tolerance is relative above 1 and absolute below: a fit of 25 may differ by 2.5e-9, a
      // leverage of 0.1 by 1e-10.
      EXPECT_NEAR(got[i], want[i], 1e-10 * std::max(1.0, std::fabs(want[i]))) << what << " row " << i + 1;
    }
  }
}

// One weighted REGRESS stores its diagnostics in C11 to C18; the same rows are then refitted here
// and compared column by column. The vectors repeat the numbers of the typed SET lines, so a
// change to one needs the same change in the other.
TEST_F(RegressCommandTest, StoredDiagnosticsOfAWeightedFitFollowTheTextbookFormulas) {
  // Row 3 has weight 0, row 7 a missing weight, row 9 lies outside the subset and
  // row 5 alone has a nonzero indicator (leverage 1).
  const std::vector<double> y = {3.1, 4.9, 7.2, 8.8, 11.3, 12.9, 15.2, 16.8, 18.7, 21.4, 22.0, 25.5};
  const std::vector<double> x1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<double> x2 = {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 13};
  const std::vector<double> x3 = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<double> w = {1, 2, 0, 1.5, 1, 2, kMissing, 1, 1, 3, 0.5, 1};
  // C6 is the indicator named on the first AAAA line. Its single 0 stands in row 9, which the
  // checks below treat as outside the subset by testing for r == 8.
  const Lines typed = Concat({Set(1, "3.1 4.9 7.2 8.8 11.3 12.9 15.2 16.8 18.7 21.4 22.0 25.5"),
                              Set(2, "1:12"), Set(3, "2 1 4 3 6 5 8 7 10 9 12 13"),
                              Set(4, "0 0 0 0 1 0 0 0 0 0 0 0"), Set(5, "1 2 0 1.5 1 2 * 1 1 3 0.5 1"),
                              Set(6, "1 1 1 1 1 1 1 1 0 1 1 1"),
                              {"AAAA C6", "REGRESS C1 3 C2 C3 C4;", "WEIGHT C5;", "SRES C11;", "TRES C12;",
                               "HI C13;", "COOK C14;", "DFIT C15;", "RESI C16;", "FITS C17;", "COEF C18;",
                               "BRIEF 0.", "AAAA"}});
  Run(typed);
  // The fit by the normal equations over the rows used.
  const INT4 N = 12, p = 4;
  // Zero-based row numbers. Rows 3, 7 and 9 drop out, which leaves n = 9 and 9 - 4 = 5 degrees of
  // freedom for error.
  std::vector<INT4> used;
  for (INT4 r = 0; r < N; ++r)
    if (r != 8 && w[static_cast<size_t>(r)] != kMissing && w[static_cast<size_t>(r)] > 0) used.push_back(r);
  const INT4 n = static_cast<INT4>(used.size());
  auto row = [&](INT4 r) { return std::vector<long double>{1.0L, x1[r], x2[r], x3[r]}; };
  // The sums are indexed from 1, with row and column 0 left unused, while row(r) is an ordinary
  // 0-based vector; hence x[a - 1] throughout.
  std::vector<std::vector<long double>> xtx(p + 1, std::vector<long double>(p + 1, 0.0L));
  std::vector<long double> xty(p + 1, 0.0L);
  for (INT4 r : used) {
    const auto x = row(r);
    for (INT4 a = 1; a <= p; ++a) {
      xty[a] += w[r] * x[a - 1] * y[r];
      for (INT4 c = 1; c <= p; ++c) xtx[a][c] += w[r] * x[a - 1] * x[c - 1];
    }
  }
  const auto inv = lmtest::Inverse(xtx, p);
  std::vector<long double> b(p + 1, 0.0L);
  for (INT4 a = 1; a <= p; ++a)
    for (INT4 c = 1; c <= p; ++c) b[a] += inv[a][c] * xty[c];
  long double sse = 0.0L;
  for (INT4 r : used) {
    const auto x = row(r);
    long double f = 0.0L;
    for (INT4 a = 1; a <= p; ++a) f += b[a] * x[a - 1];
    sse += w[r] * (y[r] - f) * (y[r] - f);
  }
  const long double s2 = sse / (n - p);
  std::vector<double> fit(N), res(N), sres(N), tres(N), hi(N), cook(N), dfit(N);
  // The loop visits all 12 rows and not just the used ones, because rows left out of the fit can
  // still have a fitted value and a residual.
  for (INT4 r = 0; r < N; ++r) {
    const auto x = row(r);
    long double f = 0.0L, h = 0.0L;
    for (INT4 a = 1; a <= p; ++a) {
      f += b[a] * x[a - 1];
      for (INT4 c = 1; c <= p; ++c) h += x[a - 1] * inv[a][c] * x[c - 1];
    }
    // Everything starts missing and is filled in stages, each continue leaving the rest missing.
    // Row 9 keeps nothing, row 7 gets its fit and residual, row 3 also a leverage of 0, and row 5
    // a leverage of 1.
    fit[r] = res[r] = sres[r] = tres[r] = hi[r] = cook[r] = dfit[r] = kMissing;
    if (r == 8) continue;  // outside the subset
    fit[r] = static_cast<double>(f);
    res[r] = static_cast<double>(y[r] - f);
    if (w[r] == kMissing) continue;
    const long double wh = w[r] * h;
    hi[r] = static_cast<double>(wh);
    // The leverage of row 5 is 1 only up to rounding, so the test allows 1e-9; dividing by 1 - wh
    // there would yield noise.
    if (w[r] == 0.0 || wh > 1.0L - 1e-9L) continue;  // no standardized residual
    const long double st = (y[r] - f) * std::sqrt(static_cast<long double>(w[r])) / std::sqrt(s2 * (1.0L - wh));
    // Gets the deleted residual from the standardized one without refitting. With 5 degrees of
    // freedom, st = 2 gives 2 * sqrt(4 / (5 - 4)) = 4.
    const long double t = st * std::sqrt((n - p - 1) / (n - p - st * st));
    sres[r] = static_cast<double>(st);
    tres[r] = static_cast<double>(t);
    // Uses the weighted leverage wh: st = 2 and wh = 0.5 with p = 4 give 4 * 0.5 / (0.5 * 4) = 1.
    cook[r] = static_cast<double>(st * st * wh / ((1.0L - wh) * p));
    dfit[r] = static_cast<double>(t * std::sqrt(wh / (1.0L - wh)));
  }
  ExpectNearOrMissing(Values(17), fit, "fits");
  ExpectNearOrMissing(Values(16), res, "residuals");
  ExpectNearOrMissing(Values(11), sres, "standardized residuals");
  ExpectNearOrMissing(Values(12), tres, "deleted residuals");
  ExpectNearOrMissing(Values(13), hi, "leverages");
  ExpectNearOrMissing(Values(14), cook, "Cook's distances");
  ExpectNearOrMissing(Values(15), dfit, "DFITS");
  std::vector<double> coef;
  for (INT4 a = 1; a <= p; ++a) coef.push_back(static_cast<double>(b[a]));
  ExpectNearOrMissing(Values(18), coef, "coefficients");
}

// One list of subcommands with what the drawer must record for it. A fitsColumn of 0 marks a case
// that draws no plot against the fits.
struct PlotCase {
  const char* what;
  Lines subcommands;
  std::vector<ResidualPlotKind> plots;  // in the order drawn
  INT4 residualType;
  INT4 residualColumn;  // the column the plots read
  INT4 fitsColumn;      // RESFITS only
};

// The cases show that the drawing order does not follow the typing order (GVAR is typed first but
// drawn last) and that scratch columns are taken from C500 upwards, passing over a column the
// command names.
TEST_F(RegressCommandTest, ResidualPlotsInOrderWithTheirScratchColumnsDeletedAfterwards) {
  const PlotCase cases[] = {
      {"every plot", {"GVAR C3;", "GORD;", "GFIT;", "GNOR;", "GHIS."},
       {ResidualPlotKind::Histogram, ResidualPlotKind::NormalPlot, ResidualPlotKind::VersusFits,
        ResidualPlotKind::VersusOrder, ResidualPlotKind::VersusVariable},
       1, 501, 500},
      {"standardized residuals take one scratch column", {"RTYP 2;", "GHIS."}, {ResidualPlotKind::Histogram}, 2,
       500, 0},
      {"GFIT then FITS takes no column for the fits", {"GFIT;", "FITS C20."}, {ResidualPlotKind::VersusFits}, 1,
       500, 20},
      {"a named storage column is never a scratch column", {"GHIS;", "SRES C500."},
       {ResidualPlotKind::Histogram}, 1, 501, 0},
  };
  for (const PlotCase& c : cases) {
    const size_t drawnBefore = mResidualPlotRecord().size();
    Lines typed = Concat({Set(1, "3.1 4.9 7.2 8.8 11.3 12.9 15.2 16.8 18.7 21.4"), Set(2, "1:10"),
                          Set(3, "2 1 4 3 6 5 8 7 10 9"), {"REGRESS C1 2 C2 C3;", "BRIEF 0;"}});
    // These lines follow "BRIEF 0;", so the last one in each case has to end with a period to
    // close the command.
    typed.insert(typed.end(), c.subcommands.begin(), c.subcommands.end());
    Run(typed);
    // The plots this case drew: those after the earlier cases' plots.
    const std::vector<ResidualPlotRequest> record(mResidualPlotRecord().begin() + drawnBefore,
                                                  mResidualPlotRecord().end());
    // Must stop the test on a mismatch, since the loop below indexes c.plots by the length of the
    // record.
    ASSERT_EQ(record.size(), c.plots.size()) << c.what;
    for (size_t i = 0; i < record.size(); ++i) {
      EXPECT_EQ(record[i].plot, c.plots[i]) << c.what;
      EXPECT_EQ(record[i].residualType, c.residualType) << c.what;
      EXPECT_EQ(record[i].residualColumn, c.residualColumn) << c.what;
      EXPECT_EQ(record[i].responseColumn, 1) << c.what;
      if (record[i].plot == ResidualPlotKind::VersusFits) {
        EXPECT_EQ(record[i].fitsColumn, c.fitsColumn) << c.what;
      }
      if (record[i].plot == ResidualPlotKind::VersusVariable) {
        EXPECT_EQ(record[i].variableColumn, 3) << c.what;
      }
    }
    // Only columns the command named are left.
    for (INT4 col = 500; col <= 502; ++col) {
      // The case is recognized by the word "named" in its label, so rewording labels changes what
      // is checked. For that case C500 must hold its 10 stored values while C501 and C502 are
      // empty.
      const bool named = std::string(c.what).find("named") != std::string::npos && col == 500;
      EXPECT_EQ(mGetRCRowCt(VT_COL, col), named ? 10 : 0) << c.what << " C" << col;
    }
    if (c.fitsColumn == 20) {
      EXPECT_EQ(Values(20).size(), 10u) << c.what;
    }
    // Frees the columns a case stored on purpose; a filled C500 could otherwise shift the scratch
    // numbers expected of the next case.
    Run({"ERASE C500 C20"});
  }
}

// C1 is built as an exact linear function of C2 and C3, so no error is left. The histogram comes
// first and is drawn; the normal plot writes the note instead, and the plot against the fits, also
// asked for, is not drawn.
TEST_F(RegressCommandTest, AnExactFitStopsAtTheNormalPlotWithItsNote) {
  const Lines lines = Run(Concat({Set(2, "1:10"), Set(3, "2 1 4 3 6 5 8 7 10 9"),
                                  {"LET C1 = 2 + 3 * C2 - C3", "REGRESS C1 2 C2 C3;", "BRIEF 0;", "GHIS;", "GNOR;",
                                   "GFIT."}}));
  const std::vector<ResidualPlotRequest>& record = mResidualPlotRecord();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].plot, ResidualPlotKind::Histogram);
  EXPECT_TRUE(Contains(lines, "* NOTE * Cannot perform the Normal Score plot with MSE=0"));
  // The scratch columns must be gone even though the plotting ended early.
  EXPECT_EQ(mGetRCRowCt(VT_COL, 500), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 501), 0);
}

}  // namespace

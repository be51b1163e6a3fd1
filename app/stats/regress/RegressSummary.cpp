// REGRESS's printed summary (REGEQN, REGCOEF, REGANOVA) and the output helpers the
// REGRESS routines share.
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "stats/anova/FitSummaryLine.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/anova/AnovaTable.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace regress {

// Prints a finished fit in three parts: the equation, the coefficient table and the analysis of
// variance. Each routine reads the solution in the const RegressState, settles how many decimals
// its numbers get, and builds text on the shared output line, which OUTLINE ends. The helpers in
// front serve the other REGRESS routines as well. Column gives a pointer into the work area, so it
// must be fetched again after anything that may move that area.
double* Column(INT4 c, WorkArea& WORK) { return WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1); }

// OUTDIGITS gives the digits before the point as well; they are dropped here. No upper limit is
// applied, so callers cap the result themselves, at 6, 8 or 10.
INT4 Decimals(double x, INT4 s) {
  INT4 before = 0, decimals = 0;
  OUTDIGITS(x, s, before, decimals);
  return decimals;
}

std::string Name(INT4 column) {
  char text[33] = {};
  const INT4 length = VARNAM(VT_COL, column, 0, kLabelLong, FSTRING{text, 32}, 32);
  // A negative length is raised to 0 first, since the cast to size_t would turn it into a huge
  // count.
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

void Label(INT4 column, INT4 justification, WorkArea& WORK) {
  // Starts as eight blanks and is written out at exactly eight characters, so that the table
  // columns after a label stay aligned.
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, justification, WORK, WORK);
  mPutText(std::string_view(text, 8));
}

}  // namespace regress

void REGEQN(const RegressState& s, WorkArea&) {
  const RegressSolution& sol = s.solution;
  const INT4 p = s.coefCount, dfe = s.rowsUsed - p;
  OUTPAGE(6);
  OUTLINE();
  mPutText("The regression equation is");
  OUTLINE();
  const std::string response = regress::Name(s.response);
  mPutText(response + " =");
  // Counts the characters already on the line: a response named "Y" gives 1 + 2 = 3 after " =".
  INT4 column = static_cast<INT4>(response.size()) + 2;
  const INT4 width = std::max(mOutputLine().OutputWidth, 40);
  for (INT4 j = 1; j <= p; ++j) {
    const double b = sol.coefficients[static_cast<size_t>(j - 1)];
    const char sign = b < 0.0 ? '-' : '+';
    INT4 before = 0, a = 0;
    OUTDIGITS(std::fabs(b), 3, before, a);
    INT4 a2 = a;
    // The standard error limits the decimals only when there are residual degrees of freedom and a
    // positive sigma; otherwise the coefficient's own count stands.
    if (dfe > 0 && !regress::IsMissingCode(sol.sigma) && sol.sigma > 0.0)
      a2 = regress::Decimals(sol.stdErrors[static_cast<size_t>(j - 1)], 3);
    const INT4 d = std::min({a, a2, 6});
    // One extra place, plus one for the point when there are decimals: before 2 and d 3 give 2 + 3
    // + 1 + 1 = 7.
    const INT4 w = std::min(before + d + 1 + (d > 0 ? 1 : 0), 8);
    // With a constant, term 1 is the constant and term 2 is predictors[0]; without one, term 1 is
    // predictors[0].
    const bool predictor = j > s.hasConstant;
    std::string name;
    if (predictor) {
      name = regress::Name(s.predictors[static_cast<size_t>(j - s.hasConstant - 1)]);
      // The 3 covers the blank and sign before the number and the blank before the name. At column
      // 30 with w 5 and a six-letter name, 44 exceeds a width of 40 and the term moves to a new
      // line.
      if (column + w + static_cast<INT4>(name.size()) + 3 > width) {
        OUTLINE();
        OUTSKIP(10);
        column = 11;
      }
    }
    // Only a leading plus is left out. The sign is written apart from the number, which is why the
    // magnitude is printed below.
    if (!(j == 1 && sign == '+')) {
      OUTSKIP(1);
      OUTCHAR(sign);
      column += 2;
    }
    OUTREAL(std::fabs(b), w, d);
    column += w;
    if (predictor) {
      mPutText(" " + name);
      column += static_cast<INT4>(name.size()) + 1;
    }
  }
  OUTLINE();
}

void REGCOEF(const RegressState& s, WorkArea& WORK) {
  const RegressSolution& sol = s.solution;
  const INT4 p = s.coefCount, n = s.rowsUsed, dfe = n - p;
  const INT4 m = mRowMaskCount(s.rowCount);
  if (n != m) {
    OUTLINE();
    OUTINT(n, 0);
    mPutText(" cases used ");
    OUTINT(m - n, 0);
    mPutText(" cases contain missing values");
    OUTLINE();
    if (s.weightColumn != 0) {
      OUTSKIP(23);
      mPutText(" or had zero weight");
      OUTLINE();
    }
  }
  OUTPAGE(p + 2);
  OUTLINE();
  mPutText("Predictor        Coef       StDev          T        P");
  if (s.vif) mPutText("       VIF");
  OUTLINE();
  if (s.hasConstant == 0) {
    mPutText("Noconstant");
    OUTLINE();
  }
  const bool sMissing = regress::IsMissingCode(sol.sigma);
  for (INT4 j = 1; j <= p; ++j) {
    const size_t i = static_cast<size_t>(j - 1);
    const bool predictor = j > s.hasConstant;
    if (predictor) {
      regress::Label(s.predictors[static_cast<size_t>(j - s.hasConstant - 1)], -1, WORK);
      OUTSKIP(1);
    } else {
      mPutText("Constant ");
    }
    const double b = sol.coefficients[i], se = sol.stdErrors[i];
    // The larger of the standard error and 1% of the coefficient sets the decimals for both
    // columns, so a tiny error cannot force a long fraction: b 250 with se 0.001 uses 2.5.
    const double x = sMissing ? 0.01 * std::fabs(b) : std::max(se, 0.01 * std::fabs(b));
    const INT4 d = std::min(regress::Decimals(x, 4), 8);
    const double t = se > 0.0 && !sMissing ? b / se : kMissingValue;
    // The square of t on dfe degrees of freedom is an F on 1 and dfe, so its upper tail is the
    // two-sided probability of t.
    const double prob = regress::IsMissingCode(t) ? kMissingValue : UPTAIL2(1, dfe, t * t);
    OUTSKIP(1);
    OUTREAL(b, 11, d);
    OUTSKIP(1);
    OUTREAL(se, 11, d);
    OUTSKIP(1);
    OUTREAL(t, 10, 2);
    OUTREAL(prob, 9, 3);
    // vifs is indexed by coefficient position, the constant included, so the first predictor's
    // value is at index 1 when there is a constant.
    if (s.vif && predictor) OUTREAL(s.screen.vifs[i], 10, 1);
    OUTLINE();
  }
}

void REGANOVA(const RegressState& s, WorkArea& WORK) {
  const RegressSolution& sol = s.solution;
  const INT4 p = s.coefCount, n = s.rowsUsed, k = s.predictorCount, dfe = n - p;
  const double sse = sol.ssError, ssr = sol.ssRegression, sst = sol.ssTotal;
  OUTPAGE(2);
  OUTLINE();
  const bool withRsq = dfe > 0 && s.hasConstant == 1;
  double rsq = kMissingValue, adjusted = kMissingValue;
  if (withRsq && sst > 0.0) {
    rsq = (1.0 - sse / sst) * 100.0;
    // With sse 20, sst 100, n 12 and dfe 10, R-sq is 80 and the adjusted value 100 * (1 - 2 /
    // 9.09) = 78. A weak fit can go below zero, which is shown as 0.
    adjusted = (1.0 - (sse / dfe) / (sst / (n - 1))) * 100.0;
    if (adjusted <= 0.0) adjusted = 0.0;
  }
  mPutFitSummaryLine(sol.sigma, withRsq, rsq, adjusted);
  if (withRsq) OUTLINE();
  const double mse = dfe > 0 ? sse / dfe : kMissingValue;
  const double msr = ssr / k;
  // One decimal count serves the whole table, taken from the largest of these: mse 2, ssr 5000 and
  // msr 500 give 50.
  const double x = dfe > 0 ? std::max({mse, ssr * 0.001, msr * 0.1}) : ssr * 0.001;
  const INT4 e = std::min(regress::Decimals(x, 4), 10);
  OUTPAGE(5);
  mPutText("Analysis of Variance");
  OUTLINE();
  OUTLINE();
  mPutText("Source            DF          SS          MS         F        P");
  OUTLINE();
  const double f =
      !regress::IsMissingCode(msr) && !regress::IsMissingCode(mse) && mse != 0.0 ? msr / mse : kMissingValue;
  const double prob = regress::IsMissingCode(f) ? kMissingValue : UPTAIL2(k, dfe, f);
  constexpr AnovaTableLayout kLayout{11, 1, 9};
  // The total's degrees of freedom, n less the constant, equal k + dfe because p = k +
  // hasConstant.
  const AnovaRows rows{{"Regression", 15, k, 5},
                       {"Residual Error", 14, dfe, 6},
                       {"Total     ", 10, n - s.hasConstant, 10},
                       ssr, msr, f, prob, sse, mse, sst};
  mPutAnovaUpperRows(kLayout, e, rows);
  INT4 pureCode = 0, unreplicated = 0;
  // Runs between the upper rows and the total row, so its output falls inside the table; its
  // message waits until the table is finished.
  if (s.pure) PUREERR(s, e, pureCode, unreplicated, WORK);
  mPutAnovaTotalRow(kLayout, e, rows);
  OUTLINE();
  if (s.pure && pureCode > 0) PUREMSG(pureCode, unreplicated);
  // With a single predictor the sequential table would only repeat the regression row.
  if (s.brief >= 2 && k != 1) {
    OUTPAGE(p + 1);
    mPutText("Source       DF      Seq SS");
    OUTLINE();
    for (INT4 i = 1; i <= k; ++i) {
      regress::Label(s.predictors[static_cast<size_t>(i - 1)], -1, WORK);
      OUTINT(1, 7);
      OUTSKIP(1);
      OUTREAL(sol.seqSS[static_cast<size_t>(s.hasConstant + i - 1)], 11, e);
      OUTLINE();
    }
    OUTLINE();
  }
}

// REGRESS's predictions (REGPRED): for each PREDICT line the fitted value, its
// standard error, the confidence and prediction intervals and the X and XX marks,
// printed and stored.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"

namespace {

// Turns a finished fit into predictions. REGPRED sets the leverage cut-offs and print decimals
// once, then builds each prediction row in coefficient order and gets its fit from the
// coefficients and its leverage from mRegressLeverage on the factor R. That leverage and sigma
// give both standard errors, and the leverage alone sets the X marks. The factor and solution in
// RegressState must therefore be filled first.
constexpr double kFiveThirds = 1.6666669845581055;  // single precision

// "(" low, the list separator, high ")", each limit in 8 columns with d decimals.
void Interval(double low, double high, INT4 d) {
  mPutText("(");
  OUTREAL(low, 8, d);
  OUTLISTSEP();
  OUTREAL(high, 8, d);
  mPutText(")");
}

}  // namespace

void REGPRED(const RegressState& s, WorkArea& WORK) {
  const RegressSolution& sol = s.solution;
  const INT4 p = s.coefCount, n = s.rowsUsed, c = s.hasConstant, k = s.predictorCount;
  const INT4 dfe = n - p;
  const double S = sol.sigma;
  OUTLINE();
  mPutText("Predicted Values");
  OUTLINE();
  if (s.weightColumn != 0) {
    mPutText("* WARNING * The prediction interval output assumes a weight of 1. ");
    OUTFLUSH();
    OUTSKIP(10);
    mPutText("* An adjustment must be made if a weight other than 1 is used.");
    OUTFLUSH();
  }
  // With p = 3 and n = 20 the cut-offs are 0.45 and 0.75; with n = 7, 9/7 is capped to 0.99. A
  // saturated fit (p = n) has both at 0, so any positive leverage gets XX.
  const double h1 = p < n ? std::min(3.0 * p / n, 0.99) : 0.0;
  const double h2 = p < n ? h1 * kFiveThirds : 0.0;
  double low = 0.0, high = 0.0;
  XMINMX(regress::Column(s.response, WORK), s.rowCount, low, high);
  const INT4 dy = regress::Decimals(std::max(std::fabs(low), std::fabs(high)), 6);
  const INT4 ds = regress::IsMissingCode(S) ? dy : regress::Decimals(S / std::sqrt(static_cast<double>(n)), 3);
  // The coarser of the response's scale and S / sqrt(n) decides, with 6 decimals at most; a
  // missing S leaves the choice to the response.
  const INT4 d = std::min({dy, ds, 6});
  bool seenX = false, seenXX = false;
  std::vector<double> row(static_cast<size_t>(p)), z(static_cast<size_t>(p));
  for (const RegressPrediction& line : s.predictions) {
    OUTPAGE(5);
    OUTLINE();
    mPutText("     Fit  StDev Fit        ");
    OUTFIXED(line.confidence, 5, 3);
    mPutText("% CI            ");
    OUTFIXED(line.confidence, 5, 3);
    mPutText("% PI");
    OUTLINE();
    double t = 0.0;
    // Without error degrees of freedom t stays 0, but sigma is then missing too and no limit is
    // computed from it.
    if (dfe > 0) TCRIT(1.0 - line.confidence / 100.0, dfe, 2, t);
    const INT4 outputs[] = {line.climLow, line.climHigh, line.plimLow, line.plimHigh, line.pfitColumn, line.psdfColumn};
    for (INT4 col : outputs)
      if (col != 0) COLALC(line.rows, col, 0, 0, WORK);
    if (Failed()) return;
    for (INT4 r = 1; r <= line.rows; ++r) {
      bool complete = true;
      // The constant comes first and predictor i lands at c + i, matching the column order of R
      // and the coefficients.
      if (c == 1) row[0] = 1.0;
      for (INT4 i = 0; i < k; ++i) {
        const INT4 col = line.columns[static_cast<size_t>(i)];
        const double v = col != 0 ? regress::Column(col, WORK)[r - 1] : line.values[static_cast<size_t>(i)];
        complete = complete && !regress::IsMissingCode(v);
        row[static_cast<size_t>(c + i)] = v;
      }
      double fit = kMissingValue, sefit = kMissingValue, cl = kMissingValue, cu = kMissingValue, pl = kMissingValue, pu = kMissingValue;
      char flags[2] = {' ', ' '};
      // A row with a missing predictor is still printed and stored, as missing values, so stored
      // rows stay aligned with the input rows.
      if (complete) {
        fit = 0.0;
        for (INT4 j = 0; j < p; ++j) fit += sol.coefficients[static_cast<size_t>(j)] * row[static_cast<size_t>(j)];
        const double h = mRegressLeverage(s.factor.R, p, row.data(), z.data());
        if (h > h1) {
          flags[0] = 'X';
          seenX = true;
        }
        // h2 is never below h1, so the second mark never appears without the first.
        if (h > h2) {
          flags[1] = 'X';
          seenXX = true;
        }
        if (!regress::IsMissingCode(S)) {
          sefit = std::sqrt(h) * S;
          // The added 1 is the variance of a new observation of weight 1: h = 0.25 and S = 2 give
          // sefit 1 but sepred about 2.236.
          const double sepred = std::sqrt(1.0 + h) * S;
          cl = fit - t * sefit;
          cu = fit + t * sefit;
          pl = fit - t * sepred;
          pu = fit + t * sepred;
        }
      }
      OUTREAL(fit, 8, d);
      OUTSKIP(2);
      OUTREAL(sefit, 9, d);
      OUTSKIP(3);
      Interval(cl, cu, d);
      OUTSKIP(2);
      Interval(pl, pu, d);
      OUTSKIP(1);
      OUTCHAR(flags[0]);
      OUTCHAR(flags[1]);
      OUTLINE();
      const size_t at = static_cast<size_t>(r - 1);
      auto put = [&](INT4 col, double v) {
        if (col != 0) regress::Column(col, WORK)[at] = v;
      };
      put(line.climLow, cl);
      put(line.climHigh, cu);
      put(line.plimLow, pl);
      put(line.plimHigh, pu);
      put(line.pfitColumn, fit);
      put(line.psdfColumn, sefit);
    }
  }
  if (seenX) {
    mPutText("X  denotes a row with X values away from the center");
    OUTLINE();
  }
  if (seenXX) {
    mPutText("XX denotes a row with very extreme X values");
    OUTLINE();
  }
  OUTLINE();
}

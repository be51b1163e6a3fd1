// REGRESS's row diagnostics (REGDIAG): fits and residuals of every row and, when
// they are asked for, leverages, standardized and deleted residuals, Cook's
// distances and DFITS; their storage, the unusual observations and Durbin-Watson.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "worksheet/RowMask.h"

namespace {

using regress::Text;

constexpr double kMissing = kMissingValue;
// The single-precision values the diagnostics compare with.
constexpr double kVarianceFloor = 9.999999960041972e-13;  // 1e-12
constexpr double kLeverageLimit = 0.9990000128746033;     // 0.999

bool Missing(double x) { return x == kMissing; }

// A storage column's values, or nullptr when it is not requested.
double* Target(INT4 c, WorkArea& WORK) { return c != 0 ? regress::Column(c, WORK) : nullptr; }

double LargestMagnitude(const double* values, INT4 n) {
  double low = 0.0, high = 0.0;
  XMINMX(values, n, low, high);
  return std::max(std::fabs(low), std::fabs(high));
}

}  // namespace

void REGDIAG(const RegressState& s, WorkArea& WORK) {
  const bool diagnostics = s.brief >= 2 || s.sresColumn || s.tresColumn || s.hiColumn || s.cookColumn || s.dfitColumn;
  if (!diagnostics && !s.fitsColumn && !s.resiColumn && !s.dw) return;
  const RegressSolution& sol = s.solution;
  const INT4 N = s.rowCount, n = s.rowsUsed, p = s.coefCount, k = s.predictorCount, c = s.hasConstant;
  const INT4 dfe = n - p;
  const double S = sol.sigma, sLocal = sol.sLocal;
  const double* y = regress::Column(s.response, WORK);
  std::vector<const double*> x;
  for (INT4 col : s.predictors) x.push_back(regress::Column(col, WORK));
  const double* w = s.weightColumn != 0 ? regress::Column(s.weightColumn, WORK) : nullptr;
  double* fits = Target(s.fitsColumn, WORK);
  double* sresOut = Target(s.sresColumn, WORK);
  double* resiOut = Target(s.resiColumn, WORK);
  double* tresOut = Target(s.tresColumn, WORK);
  double* hiOut = Target(s.hiColumn, WORK);
  double* cookOut = Target(s.cookColumn, WORK);
  double* dfitOut = Target(s.dfitColumn, WORK);
  const bool deleted = tresOut || hiOut || cookOut || dfitOut;

  // The listing's layout.
  const bool listing = s.brief >= 2;
  INT4 dx = 0, wo = 3, d = 0;
  double hcut = 0.0;
  if (listing) {
    dx = std::min(regress::Decimals(LargestMagnitude(x[0], N), 3), 6);
    INT4 digits = 0, unused = 0;
    OUTDIGITS(static_cast<double>(N), 6, digits, unused);
    wo = std::max(digits, 3);
    const INT4 dy = regress::Decimals(LargestMagnitude(y, N), 6);
    const INT4 ds = Missing(S) ? dy : regress::Decimals(S / std::sqrt(static_cast<double>(n)), 3);
    d = std::min({dy, ds, 6});
    hcut = p < n ? std::min(3.0 * p / n, 0.99) : 0.0;
  }

  std::vector<double> row(static_cast<size_t>(p)), z(static_cast<size_t>(p));
  const std::vector<double>& b = sol.coefficients;
  INT4 rCount = 0, xCount = 0;
  bool headed = false;
  double sumSquares = 0.0, sumDifferences = 0.0, previous = 0.0;
  bool havePrevious = false;
  for (INT4 r = 1; r <= N; ++r) {
    double fit = kMissing, res = kMissing, sres = kMissing, sefit = kMissing, h = kMissing;
    double weight = 1.0;
    bool counts = false;  // the residual enters Durbin-Watson
    if (mRowMaskTest(r)) {
      if (w != nullptr) weight = w[r - 1];
      bool complete = true;
      if (c == 1) row[0] = 1.0;
      for (INT4 i = 0; i < k && complete; ++i) {
        const double v = x[static_cast<size_t>(i)][r - 1];
        complete = !Missing(v);
        row[static_cast<size_t>(c + i)] = v;
      }
      if (complete) {
        double sum = 0.0;
        for (INT4 j = 0; j < p; ++j) sum += b[static_cast<size_t>(j)] * row[static_cast<size_t>(j)];
        fit = sum;
        res = Missing(y[r - 1]) ? kMissing : y[r - 1] - fit;
        // A row whose weight is missing never counts for Durbin-Watson.
        counts = !Missing(weight);
        if (diagnostics) {
          h = mRegressLeverage(s.factor.R, p, row.data(), z.data());
          if (Missing(weight) || Missing(S)) {
            h = kMissing;
            counts = false;
          } else {
            sefit = std::sqrt(h) * sLocal;
            double var = 0.0;
            if (w == nullptr) var = sLocal * sLocal - sefit * sefit;
            else if (weight != 0.0) var = sLocal * sLocal / weight - sefit * sefit;
            if (var <= sLocal * sLocal * kVarianceFloor) var = 0.0;
            if (weight > 0.0 && var > 0.0 && !Missing(res)) sres = res / std::sqrt(var);
          }
        }
      }
    }
    if (counts && !Missing(res)) {
      sumSquares += res * res;
      if (havePrevious) sumDifferences += (previous - res) * (previous - res);
      previous = res;
      havePrevious = true;
    }
    if (listing) {
      const bool flagR = !Missing(sres) && std::fabs(sres) > 2.0;
      const bool flagX = !Missing(h) && !Missing(weight) && weight * h > hcut;
      rCount += flagR ? 1 : 0;
      xCount += flagX ? 1 : 0;
      if (s.brief >= 3 || flagR || flagX) {
        if (!headed) {
          OUTPAGE(5);
          if (s.brief == 2) {
            Text("Unusual Observations");
            OUTLINE();
          }
          OUTSKIP(wo - 3);
          Text("Obs   ");
          regress::Label(s.predictors[0], 1, WORK);
          OUTSKIP(3);
          regress::Label(s.response, 1, WORK);
          Text("         Fit   StDev Fit    Residual    St Resid");
          OUTLINE();
          headed = true;
        }
        OUTINT(r, wo);
        OUTSKIP(1);
        OUTREAL(x[0][r - 1], 10, dx);
        OUTSKIP(1);
        OUTREAL(y[r - 1], 10, d);
        OUTSKIP(1);
        OUTREAL(fit, 11, d);
        OUTSKIP(1);
        OUTREAL(sefit, 11, d);
        OUTSKIP(1);
        OUTREAL(res, 11, d);
        OUTSKIP(1);
        OUTREAL(sres, 11, 2);
        OUTCHAR(flagR ? 'R' : ' ');
        OUTCHAR(flagX ? 'X' : ' ');
        OUTLINE();
      }
    }
    const size_t at = static_cast<size_t>(r - 1);
    if (fits) fits[at] = fit;
    if (sresOut) sresOut[at] = sres;
    if (resiOut) resiOut[at] = res;
    if (deleted) {
      double tres = kMissing, cook = kMissing, dfit = kMissing, hi = kMissing;
      if (Missing(sres)) {
        if (!Missing(weight) && !Missing(h)) hi = weight * h;
      } else {
        const double s2 = sres * sres;
        hi = weight * h;
        if (s2 < dfe - dfe * 1e-10 && hi < kLeverageLimit) {
          const double q = hi / (1.0 - hi);
          tres = sres * std::sqrt(std::max((dfe - 1.0) / (dfe - s2), 0.0));
          cook = q / p * s2;
          dfit = std::sqrt(q) * tres;
        } else {
          tres = dfit = res < 0.0 ? -10000.0 : 10000.0;
          cook = hi < 0.999 ? (hi / (1.0 - hi)) / p * s2 : 10000.0;
        }
      }
      if (tresOut) tresOut[at] = tres;
      if (cookOut) cookOut[at] = cook;
      if (dfitOut) dfitOut[at] = dfit;
      if (hiOut) hiOut[at] = hi;
    }
  }
  if (listing) {
    OUTLINE();
    if (rCount > 0) {
      Text("R denotes an observation with a large standardized residual");
      OUTLINE();
    }
    if (xCount > 0) {
      Text("X denotes an observation whose X value gives it large influence.");
      OUTLINE();
    }
  }
  if (s.dw) {
    OUTLINE();
    const double dw = sumSquares != 0.0 && !Missing(S) ? sumDifferences / sumSquares : kMissing;
    Text("Durbin-Watson statistic = ");
    OUTREAL(dw, 0, 2);
    OUTLINE();
  }
}

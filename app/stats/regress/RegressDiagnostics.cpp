// REGRESS's row diagnostics (REGDIAG): fits and residuals of every row and, when
// they are asked for, leverages, standardized and deleted residuals, Cook's
// distances and DFITS; their storage, the unusual observations and Durbin-Watson.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "worksheet/RowMask.h"

namespace {

// The single-precision values the diagnostics compare with.
constexpr double kVarianceFloor = 9.999999960041972e-13;  // 1e-12
constexpr double kLeverageLimit = 0.9990000128746033;     // 0.999

// A storage column's values, or nullptr when it is not requested.
double* Target(INT4 c, WorkArea& WORK) { return c != 0 ? regress::Column(c, WORK) : nullptr; }

double LargestMagnitude(const double* values, INT4 n) {
  double low = 0.0, high = 0.0;
  XMINMX(values, n, low, high);
  return std::max(std::fabs(low), std::fabs(high));
}

// The columns REGDIAG reads and the storage columns it fills (nullptr when not
// requested).
struct DiagnosticColumns {
  const double* y = nullptr;
  std::vector<const double*> x;
  const double* w = nullptr;
  double *fits = nullptr, *sres = nullptr, *resi = nullptr, *tres = nullptr, *hi = nullptr, *cook = nullptr,
         *dfit = nullptr;
};

DiagnosticColumns Columns(const RegressState& s, WorkArea& WORK) {
  DiagnosticColumns cols;
  cols.y = regress::Column(s.response, WORK);
  for (INT4 col : s.predictors) cols.x.push_back(regress::Column(col, WORK));
  cols.w = s.weightColumn != 0 ? regress::Column(s.weightColumn, WORK) : nullptr;
  cols.fits = Target(s.fitsColumn, WORK);
  cols.sres = Target(s.sresColumn, WORK);
  cols.resi = Target(s.resiColumn, WORK);
  cols.tres = Target(s.tresColumn, WORK);
  cols.hi = Target(s.hiColumn, WORK);
  cols.cook = Target(s.cookColumn, WORK);
  cols.dfit = Target(s.dfitColumn, WORK);
  return cols;
}

// One row's fit and residual and, with the diagnostics, its leverage, the standard
// deviation of the fit and the standardized residual; missing where they cannot
// be had.
struct RowFit {
  double fit = kMissingValue, res = kMissingValue, sres = kMissingValue, sefit = kMissingValue, h = kMissingValue;
  double weight = 1.0;
  bool counts = false;  // the residual enters Durbin-Watson
};

// Row r's fit: a row outside the row mask or with a missing predictor has none.
// row and z are the caller's room of p words.
RowFit FitRow(const RegressState& s, const DiagnosticColumns& cols, INT4 r, bool diagnostics, std::vector<double>& row,
              std::vector<double>& z) {
  const INT4 p = s.coefCount, k = s.predictorCount, c = s.hasConstant;
  const double S = s.solution.sigma, sLocal = s.solution.sLocal;
  RowFit f;
  if (!mRowMaskTest(r)) return f;
  if (cols.w != nullptr) f.weight = cols.w[r - 1];
  bool complete = true;
  if (c == 1) row[0] = 1.0;
  for (INT4 i = 0; i < k && complete; ++i) {
    const double v = cols.x[static_cast<size_t>(i)][r - 1];
    complete = !regress::IsMissingCode(v);
    row[static_cast<size_t>(c + i)] = v;
  }
  if (!complete) return f;
  const std::vector<double>& b = s.solution.coefficients;
  double sum = 0.0;
  for (INT4 j = 0; j < p; ++j) sum += b[static_cast<size_t>(j)] * row[static_cast<size_t>(j)];
  f.fit = sum;
  f.res = regress::IsMissingCode(cols.y[r - 1]) ? kMissingValue : cols.y[r - 1] - f.fit;
  // A row whose weight is missing never counts for Durbin-Watson.
  f.counts = !regress::IsMissingCode(f.weight);
  if (!diagnostics) return f;
  f.h = mRegressLeverage(s.factor.R, p, row.data(), z.data());
  if (regress::IsMissingCode(f.weight) || regress::IsMissingCode(S)) {
    f.h = kMissingValue;
    f.counts = false;
    return f;
  }
  f.sefit = std::sqrt(f.h) * sLocal;
  double var = 0.0;
  if (cols.w == nullptr) var = sLocal * sLocal - f.sefit * f.sefit;
  else if (f.weight != 0.0) var = sLocal * sLocal / f.weight - f.sefit * f.sefit;
  if (var <= sLocal * sLocal * kVarianceFloor) var = 0.0;
  if (f.weight > 0.0 && var > 0.0 && !regress::IsMissingCode(f.res)) f.sres = f.res / std::sqrt(var);
  return f;
}

// The listing of unusual observations (of every row with BRIEF 3): its layout and
// what it has shown so far.
struct Listing {
  INT4 dx = 0, wo = 3, d = 0;
  double hcut = 0.0;
  INT4 rCount = 0, xCount = 0;
  bool headed = false;
};

Listing ListingLayout(const RegressState& s, const DiagnosticColumns& cols) {
  const INT4 N = s.rowCount, n = s.rowsUsed, p = s.coefCount;
  const double S = s.solution.sigma;
  Listing l;
  l.dx = std::min(regress::Decimals(LargestMagnitude(cols.x[0], N), 3), 6);
  INT4 digits = 0, unused = 0;
  OUTDIGITS(static_cast<double>(N), 6, digits, unused);
  l.wo = std::max(digits, 3);
  const INT4 dy = regress::Decimals(LargestMagnitude(cols.y, N), 6);
  const INT4 ds = regress::IsMissingCode(S) ? dy : regress::Decimals(S / std::sqrt(static_cast<double>(n)), 3);
  l.d = std::min({dy, ds, 6});
  l.hcut = p < n ? std::min(3.0 * p / n, 0.99) : 0.0;
  return l;
}

void ListingHeading(const RegressState& s, const Listing& l, WorkArea& WORK) {
  OUTPAGE(5);
  if (s.brief == 2) {
    mPutText("Unusual Observations");
    OUTLINE();
  }
  OUTSKIP(l.wo - 3);
  mPutText("Obs   ");
  regress::Label(s.predictors[0], 1, WORK);
  OUTSKIP(3);
  regress::Label(s.response, 1, WORK);
  mPutText("         Fit   StDev Fit    Residual    St Resid");
  OUTLINE();
}

// Row r in the listing when it is unusual (R: a large standardized residual, X: a
// large leverage) or BRIEF is 3; the heading before the first.
void ListRow(const RegressState& s, const DiagnosticColumns& cols, INT4 r, const RowFit& f, Listing& l,
             WorkArea& WORK) {
  const bool flagR = !regress::IsMissingCode(f.sres) && std::fabs(f.sres) > 2.0;
  const bool flagX = !regress::IsMissingCode(f.h) && !regress::IsMissingCode(f.weight) && f.weight * f.h > l.hcut;
  l.rCount += flagR ? 1 : 0;
  l.xCount += flagX ? 1 : 0;
  if (s.brief < 3 && !flagR && !flagX) return;
  if (!l.headed) {
    ListingHeading(s, l, WORK);
    l.headed = true;
  }
  OUTINT(r, l.wo);
  OUTSKIP(1);
  OUTREAL(cols.x[0][r - 1], 10, l.dx);
  OUTSKIP(1);
  OUTREAL(cols.y[r - 1], 10, l.d);
  OUTSKIP(1);
  OUTREAL(f.fit, 11, l.d);
  OUTSKIP(1);
  OUTREAL(f.sefit, 11, l.d);
  OUTSKIP(1);
  OUTREAL(f.res, 11, l.d);
  OUTSKIP(1);
  OUTREAL(f.sres, 11, 2);
  OUTCHAR(flagR ? 'R' : ' ');
  OUTCHAR(flagX ? 'X' : ' ');
  OUTLINE();
}

void ListingNotes(const Listing& l) {
  OUTLINE();
  if (l.rCount > 0) {
    mPutText("R denotes an observation with a large standardized residual");
    OUTLINE();
  }
  if (l.xCount > 0) {
    mPutText("X denotes an observation whose X value gives it large influence.");
    OUTLINE();
  }
}

// A row's deleted (Studentized) residual, Cook's distance, DFITS and weighted
// leverage; a row whose deletion leaves no error variance, or whose leverage is
// near 1, gets the capped values.
struct DeletedDiagnostics {
  double tres = kMissingValue, cook = kMissingValue, dfit = kMissingValue, hi = kMissingValue;
};

DeletedDiagnostics Deleted(const RowFit& f, INT4 dfe, INT4 p) {
  DeletedDiagnostics t;
  if (regress::IsMissingCode(f.sres)) {
    if (!regress::IsMissingCode(f.weight) && !regress::IsMissingCode(f.h)) t.hi = f.weight * f.h;
    return t;
  }
  const double s2 = f.sres * f.sres;
  t.hi = f.weight * f.h;
  if (s2 < dfe - dfe * 1e-10 && t.hi < kLeverageLimit) {
    const double q = t.hi / (1.0 - t.hi);
    t.tres = f.sres * std::sqrt(std::max((dfe - 1.0) / (dfe - s2), 0.0));
    t.cook = q / p * s2;
    t.dfit = std::sqrt(q) * t.tres;
  } else {
    t.tres = t.dfit = f.res < 0.0 ? -10000.0 : 10000.0;
    t.cook = t.hi < 0.999 ? (t.hi / (1.0 - t.hi)) / p * s2 : 10000.0;
  }
  return t;
}

// Row r's values into the storage columns that were asked for.
void StoreRow(const RegressState& s, const DiagnosticColumns& cols, INT4 r, const RowFit& f) {
  const size_t at = static_cast<size_t>(r - 1);
  if (cols.fits) cols.fits[at] = f.fit;
  if (cols.sres) cols.sres[at] = f.sres;
  if (cols.resi) cols.resi[at] = f.res;
  if (!cols.tres && !cols.hi && !cols.cook && !cols.dfit) return;
  const DeletedDiagnostics t = Deleted(f, s.rowsUsed - s.coefCount, s.coefCount);
  if (cols.tres) cols.tres[at] = t.tres;
  if (cols.cook) cols.cook[at] = t.cook;
  if (cols.dfit) cols.dfit[at] = t.dfit;
  if (cols.hi) cols.hi[at] = t.hi;
}

// The sums of Durbin-Watson over the residuals in row order.
struct DurbinWatsonSums {
  double squares = 0.0, differences = 0.0, previous = 0.0;
  bool havePrevious = false;
  void Add(double res) {
    squares += res * res;
    if (havePrevious) differences += (previous - res) * (previous - res);
    previous = res;
    havePrevious = true;
  }
};

void PrintDurbinWatson(const DurbinWatsonSums& sums, double S) {
  OUTLINE();
  const double dw = sums.squares != 0.0 && !regress::IsMissingCode(S) ? sums.differences / sums.squares : kMissingValue;
  mPutText("Durbin-Watson statistic = ");
  OUTREAL(dw, 0, 2);
  OUTLINE();
}

}  // namespace

void REGDIAG(const RegressState& s, WorkArea& WORK) {
  const bool diagnostics = s.brief >= 2 || s.sresColumn || s.tresColumn || s.hiColumn || s.cookColumn || s.dfitColumn;
  if (!diagnostics && !s.fitsColumn && !s.resiColumn && !s.dw) return;
  const DiagnosticColumns cols = Columns(s, WORK);
  const bool listing = s.brief >= 2;
  Listing list = listing ? ListingLayout(s, cols) : Listing{};
  std::vector<double> row(static_cast<size_t>(s.coefCount)), z(static_cast<size_t>(s.coefCount));
  DurbinWatsonSums sums;
  for (INT4 r = 1; r <= s.rowCount; ++r) {
    const RowFit f = FitRow(s, cols, r, diagnostics, row, z);
    if (f.counts && !regress::IsMissingCode(f.res)) sums.Add(f.res);
    if (listing) ListRow(s, cols, r, f, list, WORK);
    StoreRow(s, cols, r, f);
  }
  if (listing) ListingNotes(list);
  if (s.dw) PrintDurbinWatson(sums, s.solution.sigma);
}

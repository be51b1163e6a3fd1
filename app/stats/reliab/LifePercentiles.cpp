// The percentile and survival-probability tables of a life-data fit and their
// storage (see LifeTables.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/LifeTables.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Evaluates percentiles and survival probabilities of a fitted life distribution, with standard
// errors and normal confidence limits, and prints or stores them as tables. PCTROW and SURVROW
// compute one entry for a row of predictors; PCTEST and SURVEST call them with the constant alone.
// PERCTABLE and SURVTABLE prepare their storage columns first, then compute, store and, from brief
// 2 on, print row by row. Column or matrix number 0 means that nothing is stored. Failed() is
// tested after an allocation, before its address is used.
constexpr double kM = kMissingValue;

// leading places the interval heading above the Lower and Upper columns of the caller's table, so
// it must change together with the heading text there.
void Header(const char* title, INT4 leading, bool percentiles, double confLevel) {
  mPutText(title);
  OUTLINE();
  OUTSKIP(leading);
  if (percentiles) {
    mPutText("Standard");
    OUTSKIP(7);
  }
  OUTSKIP(1);
  OUTREAL(confLevel, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
}

void Store(INT4 c, INT4 i, double v, WorkArea& WORK) {
  // The data start one word after the column's address and i counts from 0. The column must
  // already have been allocated by Prepare with more than i rows.
  if (c != 0) *WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1 + i) = v;
}

void Prepare(INT4 c, INT4 n, WorkArea& WORK) {
  if (c == 0 || Failed()) return;
  COLALC(n, c, 0, 0, WORK);
  // Filling with missing values gives each row a defined content before the first Store.
  if (!Failed()) WORK.FillWords(mFGetRCAddress(VT_COL, c, 0) + 1, n, kM);
}

bool AnyMissing(const MLEstimate& e, INT4 n) {
  for (INT4 j = 0; j < n; ++j)
    if (!mWithinMissingSize(e.theta[j])) return true;
  return false;
}

}  // namespace

LifeEstimate PCTROW(INT4 dist, const MLEstimate& e, INT4 n, INT4 scaleFlag, double zc, double p, const double* x) {
  LifeEstimate r;
  // With a missing estimate the default-built entry is returned and no distribution routine is
  // called.
  if (AnyMissing(e, n)) return r;
  // theta holds k linear coefficients and, when scaleFlag is 1, the scale as its last element: n =
  // 2 with a scale leaves k = 1 and sigma = theta[1].
  const INT4 k = n - scaleFlag;
  const double sigma = scaleFlag == 1 ? e.theta[static_cast<size_t>(n - 1)] : 1.0;
  LDPCTL(dist, LINPRED(scaleFlag, n, x, e.theta.data()), sigma, p, r.value);
  std::vector<double> a(x, x + k), w(static_cast<size_t>(n), 0.0);
  // The predictors are padded with a zero up to n, because the standard error runs over all n
  // parameters, the scale included.
  a.resize(static_cast<size_t>(n), 0.0);
  double seLin = kM;
  LDPCTSE(dist, n, e.m, a.data(), n, e.varCov.data(), p, w.data(), r.value, r.se, seLin);
  // The limits are built from seLin, not from r.se, so LDPCTSE must run first.
  LDPCTCI(dist, zc, r.value, seLin, r.lower, r.upper);
  return r;
}

LifeEstimate SURVROW(INT4 dist, const MLEstimate& e, INT4 n, INT4 scaleFlag, double zc, double t, const double* x) {
  LifeEstimate r;
  if (AnyMissing(e, n) || !mWithinMissingSize(t)) return r;
  const INT4 k = n - scaleFlag;
  const double sigma = scaleFlag == 1 ? e.theta[static_cast<size_t>(n - 1)] : 1.0;
  double y = 0.0, z = 0.0;
  // The steps feed each other: the transformed time y gives z and the probability, z gives the
  // standard error, and both give the limits.
  LDTRANS(dist, t, y);
  LDSURV(dist, y, LINPRED(scaleFlag, n, x, e.theta.data()), scaleFlag, sigma, z, r.value);
  std::vector<double> a(x, x + k), w(static_cast<size_t>(n), 0.0);
  a.resize(static_cast<size_t>(n), 0.0);
  LDZSE(dist, n, e.m, a.data(), n, e.varCov.data(), z, scaleFlag, sigma, w.data(), r.se);
  LDSURCI(dist, zc, z, r.se, r.lower, r.upper);
  return r;
}

LifeEstimate PCTEST(INT4 dist, const MLEstimate& e, INT4 n, double zc, double p) {
  const double one = 1.0;
  // n - 1 serves as the scale flag, so n must be 1 (no scale) or 2 (constant and scale).
  return PCTROW(dist, e, n, n - 1, zc, p, &one);
}

LifeEstimate SURVEST(INT4 dist, const MLEstimate& e, INT4 n, double zc, double t) {
  INT4 scaleFlag = 0;
  // Here the flag comes from the distribution, not from n.
  LDSCALEF(dist, scaleFlag);
  const double one = 1.0;
  return SURVROW(dist, e, n, scaleFlag, zc, t, &one);
}

INT4 PCTDECS(const std::vector<double>& p, double c) {
  INT4 d = 0;
  for (double pi : p) {
    const double x = (1.0 - c) * pi + c;
    INT4 found = 0;
    for (INT4 k = 1; k <= 7 && found == 0; ++k) {
      const double scaled = x * std::pow(10.0, k);
      // The tolerance grows with the power of ten, so it amounts to 1e-12 in x itself at each k.
      if (std::fabs(scaled - std::round(scaled)) < 1e-12 * std::pow(10.0, k)) found = k;
    }
    if (found == 0) return 5;
    // A percent needs two decimals fewer than its fraction: 0.025 first becomes whole at k = 3 and
    // gets 1 decimal (2.5), while 0.5 gives -1, raised to 0.
    d = std::max(d, std::max(found - 2, 0));
  }
  return d;
}

std::vector<double> PCTUNIQ(std::vector<double> p) {
  std::sort(p.begin(), p.end());
  std::vector<double> out;
  // After sorting, equal values are neighbours. Each is compared with the last one kept, so the
  // gaps in the result are at least 1e-14.
  for (double v : p)
    if (out.empty() || v - out.back() >= 1e-14) out.push_back(v);
  return out;
}

void mLifeStoreColumn(INT4 c, std::span<const double> values, WorkArea& WORK) {
  if (c == 0 || Failed()) return;
  const INT4 n = static_cast<INT4>(values.size());
  COLALC(n, c, 0, 0, WORK);
  // An empty list still reaches the allocation with length 0; only the copy is skipped.
  if (Failed() || n == 0) return;
  std::copy(values.begin(), values.end(), WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1));
}

void STOREVCOV(INT4 m, INT4 size, const std::vector<double>& packed, WorkArea& WORK) {
  if (m == 0 || Failed()) return;
  MATALC(size, size, m, 0, 0, WORK);
  if (Failed()) return;
  double* a = WORK.Words(mFGetRCAddress(VT_MAT, m, 0) + 1);
  for (INT4 i = 1; i <= size; ++i)
    for (INT4 j = 1; j <= size; ++j) {  // UNPACKSYM
      // The packed form holds one triangle, so (i, j) and (j, i) read the same element: row 3,
      // column 2 gives 3 * 2 / 2 + 2 - 1 = 4. The matrix itself is filled by columns.
      const INT4 lo = std::min(i, j), hi = std::max(i, j);
      a[(j - 1) * size + (i - 1)] = packed[static_cast<size_t>(hi * (hi - 1) / 2 + lo - 1)];
    }
}

void PERCTABLE(INT4 brief, INT4 dist, const MLEstimate& e, INT4 n, double confLevel, double zc,
               const std::vector<double>& percents, const LifeTableStorage& store, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(percents.size());
  // All columns are allocated before anything is printed, so a failure leaves no half-finished
  // table.
  for (INT4 c : {store.perc, store.sepe, store.clpeLow, store.clpeHigh}) Prepare(c, count, WORK);
  if (Failed()) return;
  INT4 decimals = 0;
  if (brief >= 2) {
    Header("Table of Percentiles", 24, true, confLevel);
    mPutText(" Percent  Percentile       Error       Lower       Upper");
    OUTLINE();
    // One number of decimals for the whole column keeps the points aligned.
    decimals = PCTDECS(percents, 0.0);
  }
  for (INT4 i = 0; i < count; ++i) {
    const double p = percents[i];
    const LifeEstimate est = PCTEST(dist, e, n, zc, p);
    const double t = est.value, se = est.se, lower = est.lower, upper = est.upper;
    Store(store.perc, i, t, WORK);
    Store(store.sepe, i, se, WORK);
    Store(store.clpeLow, i, lower, WORK);
    Store(store.clpeHigh, i, upper, WORK);
    // Storing comes before this test, so the columns are filled even when printing is off.
    if (brief < 2) continue;
    const double percent = 100.0 * p;
    // Percents below 0.00001 would show as zero with the column's at most 5 decimals, so they get
    // their own count. The 1e-12 keeps 0.00001 itself in the common format.
    if (percent < 1e-5 - 1e-12) {  // PCTPRINT
      INT4 before = 0, after = 0;
      OUTDIGITS(percent, 6, before, after);
      OUTREAL(percent, 8, after);
    } else {
      OUTREAL(percent, 8, decimals);
    }
    OUTSKIP(2);
    mLifeValue(t);
    for (double v : {se, lower, upper}) {
      OUTSKIP(2);
      mLifeValue(v);
    }
    OUTLINE();
  }
  if (brief >= 2) OUTLINE();
}

void SURVTABLE(INT4 brief, INT4 dist, const MLEstimate& e, INT4 n, double confLevel, double zc,
               const std::vector<double>& times, const LifeTableStorage& store, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(times.size());
  for (INT4 c : {store.surv, store.clsuLow, store.clsuHigh}) Prepare(c, count, WORK);
  if (Failed()) return;
  if (brief >= 2) {
    Header("Table of Survival Probabilities", 30, false, confLevel);
    mPutText("      Time  Probability       Lower       Upper");
    OUTLINE();
  }
  for (INT4 i = 0; i < count; ++i) {
    const double t = times[i];
    const LifeEstimate est = SURVEST(dist, e, n, zc, t);
    // The entry's standard error is neither stored nor printed in this table.
    const double s = est.value, lower = est.lower, upper = est.upper;
    Store(store.surv, i, s, WORK);
    Store(store.clsuLow, i, lower, WORK);
    Store(store.clsuHigh, i, upper, WORK);
    if (brief < 2) continue;
    mLifeValue(t);
    OUTSKIP(3);
    OUTREAL(s, 10, 4);
    OUTSKIP(2);
    OUTREAL(lower, 10, 4);
    OUTSKIP(2);
    OUTREAL(upper, 10, 4);
    OUTLINE();
  }
  if (brief >= 2) OUTLINE();
}

// ACF and PACF, and the correlation kernels they share with ARIMA (see
// TimeSeries.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "stats/quality/TimeSeries.h"
#include "stats/quality/TimeSeriesSupport.h"
#include "worksheet/RowMask.h"

using namespace tseries;

namespace {


// One ACF or PACF command: the series is rows first .. first + n - 1 of the column.
struct AcfSetup {
  INT4 column = 0;
  INT4 store = 0;  // the storage column, 0 for none
  INT4 K = 0;
  INT4 n = 0;
  INT4 first = 0;
  double mean = 0.0;
  double SS = 0.0;
};

// The arguments: [K] C [C]. Result false after a message.
bool ReadArguments(AcfSetup& s, INT4& position, WorkArea& WORK) {
  const INT4 args = mArgCount();
  SetStoringMark(false);
  if (args == 0) return !Report(msg::kIllegalArgumentCount, sev::kError);
  if (mArgKind(1) == kColumn) {
    position = 1;
  } else {
    if (args < 2 || mArgKind(2) != kColumn) return !Report(msg::kColumnExpected, sev::kError);
    s.K = ARGINT(1, WORK);
    if (Failed()) return false;
    if (s.K < 1) return !Report(msg::kIllegalArgument, sev::kError);
    position = 2;
  }
  s.column = mArgRef(position);
  if (args > position) {
    if (mArgKind(position + 1) != kColumn) return !Report(msg::kColumnExpected, sev::kError);
    if (args > position + 1) return !Report(msg::kIllegalArgumentCount, sev::kError);
    s.store = mArgRef(position + 1);
    SetStoringMark(true);
  }
  return true;
}

// The run of n selected, non-missing rows that begins at the first such row.
bool LocateSeries(AcfSetup& s, WorkArea& WORK) {
  const INT4 rows = Rows(s.column);
  const double* x = rows > 0 ? ColumnValues(s.column, WORK) : nullptr;
  s.first = 0;
  for (INT4 r = 1; r <= rows && s.first == 0; ++r)
    if (mRowMaskTest(r) && !mIsMissingValue(x[r - 1])) s.first = r;
  for (INT4 r = s.first; r < s.first + s.n; ++r)
    if (r > rows || !mRowMaskTest(r) || mIsMissingValue(x[r - 1])) return !Report(msg::kImproperMissingData, sev::kError);
  double sum = 0.0;
  for (INT4 r = s.first; r < s.first + s.n; ++r) sum += x[r - 1];
  s.mean = sum / s.n;
  double ss = 0.0;
  for (INT4 r = s.first; r < s.first + s.n; ++r) ss += (x[r - 1] - s.mean) * (x[r - 1] - s.mean);
  s.SS = ss;
  if (s.SS == 0.0) return !Report(msg::kAllValuesIdentical, sev::kSevere);
  return true;
}

bool ACFSETUP(AcfSetup& s, bool partial, WorkArea& WORK) {
  INT4 position = 0;
  if (!ReadArguments(s, position, WORK)) return false;
  INT4 missing = 0;
  mFGetColStorage(kColumn, s.column, s.n, missing);
  if (s.n < 2) return !Report(msg::kNotEnoughData, sev::kError);
  ACFNLAGS(s.n, position, s.K);
  if (!LocateSeries(s, WORK)) return false;
  WRKCHK(partial ? 4 * s.K : s.K, WORK);
  return !Failed();
}

}  // namespace

void ACFNLAGS(const INT4& n, const INT4& position, INT4& K) {
  if (position == 1) {
    if (n <= 240)
      K = static_cast<INT4>(std::max(1.0f, static_cast<float>(n) * 0.25f + 0.4999f));
    else
      K = static_cast<INT4>(std::sqrt(static_cast<double>(n)) + 45.0);
  }
  K = std::min(K, n - 1);
}

void ACFCOMP(std::span<const double> x, double mean, double SS, std::span<double> r) {
  const size_t n = x.size(), K = r.size();
  // Eight lags a pass over the series: each lag's sum still adds its products in
  // the order of t, so every sum is the one lag by lag gives, but the eight sums
  // are independent of each other (they run side by side instead of each waiting
  // for the last addition) and the series is read once for eight lags. The
  // deviations from the mean are formed where they are used (each is the same
  // value every time): no copy of the series is made.
  constexpr size_t kLagsAPass = 8;
  const double* v = x.data();
  for (size_t k0 = 1; k0 <= K; k0 += kLagsAPass) {
    const size_t lags = std::min(kLagsAPass, K - k0 + 1);
    double sum[kLagsAPass] = {};
    // Every lag of the pass has a product at t below n - (k0 + lags - 1).
    const size_t common = n > k0 + lags - 1 ? n - (k0 + lags - 1) : 0;
    if (lags == kLagsAPass) {
      for (size_t t = 0; t < common; ++t) {
        const double dt = v[t] - mean;
        const double* ahead = v + t + k0;
        for (size_t j = 0; j < kLagsAPass; ++j) sum[j] += (ahead[j] - mean) * dt;
      }
    } else {
      for (size_t t = 0; t < common; ++t)
        for (size_t j = 0; j < lags; ++j) sum[j] += (v[t + k0 + j] - mean) * (v[t] - mean);
    }
    for (size_t j = 0; j < lags; ++j) {
      const size_t k = k0 + j;
      for (size_t t = common; t + k < n; ++t) sum[j] += (v[t + k] - mean) * (v[t] - mean);
      r[k - 1] = sum[j] / SS;
    }
  }
}

void PACFCOMP(std::span<const double> r, std::span<double> p) {
  const size_t K = r.size();
  if (K == 0) return;
  std::vector<double> phi(K + 1), psi(K + 1);
  p[0] = r[0];
  phi[1] = r[0];
  for (size_t k = 2; k <= K; ++k) {
    double num = 0.0, den = 0.0;
    for (size_t j = 1; j < k; ++j) {
      num += r[k - j - 1] * phi[j];
      den += phi[j] * r[j - 1];
    }
    if (1.0 - den == 0.0) {
      std::fill(p.begin() + static_cast<std::ptrdiff_t>(k - 1), p.end(), kMissingValue);
      return;
    }
    const double pk = (r[k - 1] - num) / (1.0 - den);
    p[k - 1] = pk;
    for (size_t j = 1; j < k; ++j) psi[j] = phi[j] - pk * phi[k - j];
    for (size_t j = 1; j < k; ++j) phi[j] = psi[j];
    phi[k] = pk;
  }
}

void ACFCMD(WorkArea& WORK) {
  const bool partial = std::memcmp(mParsedCommand().CommandWord.data(), "PACF", 4) == 0;
  AcfSetup s;
  if (!ACFSETUP(s, partial, WORK)) return;
  SHOWSESS();
  std::vector<double> r(static_cast<size_t>(s.K));
  const double* x = ColumnValues(s.column, WORK) + (s.first - 1);
  ACFCOMP(std::span<const double>(x, static_cast<size_t>(s.n)), s.mean, s.SS, r);
  std::vector<double> out = r;
  if (partial) PACFCOMP(r, out);
  if (s.store != 0) {
    if (!PrepareColumn(s.K, s.store, WORK)) return;
    std::copy(out.begin(), out.end(), ColumnValues(s.store, WORK));
  }
  CORRGRAPH(out, partial ? kGraphPacf : s.n, s.column, 0, WORK);
}

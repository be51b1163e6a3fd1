// ARIMA set-up: the model's checks, the series, the forecast origin and the start
// values; the working series by differencing and centring; the parameter vector
// with its lags and the term lists of the two operators (see Arima.h).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

// The first limit holds for p, P, q and Q separately, the second for the largest lag once the
// regular and seasonal factors are multiplied out: q = 5, Q = 2, S = 12 gives 5 + 24 = 29.
constexpr INT4 kMostOrder = 5;
constexpr INT4 kMostDegree = 100;
constexpr double kDefaultStart = 0.1;

bool Fail(INT4 message) { return !Report(message, sev::kSevere); }

bool ErrorLine(const char* text) {
  mPutError(text);
  return false;
}

// Besides checking, this sets m.npar and m.constant, which the data checks, CheckRoom and
// StartValues rely on, so it has to come first in ARIMASETUP.
bool CheckOrders(const ArimaOptions& o, ArimaModel& m) {
  for (const INT4 order : {o.p, o.P, o.q, o.Q})
    if (order < 0 || order > kMostOrder) return Fail(msg::kIllegalArgument);
  if (o.d < 0 || o.D < 0 || (o.D > 0 && o.S < 2)) return Fail(msg::kIllegalArgument);
  // Seasonal terms need a season of at least 2: S = 1 would repeat the regular lags
  // and S = 0 make a term of lag 0.
  if ((o.P > 0 || o.Q > 0) && o.S < 2) return Fail(msg::kIllegalArgument);
  if (o.forecast && o.forecasts < 1) return Fail(msg::kIllegalArgument);
  if (o.p + o.P + o.q + o.Q == 0) return ErrorLine("Model contains no autoregressive or moving average term");
  m.npar = o.p + o.P + o.q + o.Q + (o.constant ? 1 : 0);
  if (m.npar > kArimaMaxParameters) return Fail(msg::kIllegalArgument);
  m.constant = o.constant;
  return true;
}

// The series: n non-missing values in consecutive rows from the subset's first
// value on.
bool LocateSeries(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK) {
  INT4 first = 0, last = 0;
  if (!ConsecutiveRows(o.series, first, last)) return false;
  INT4 missing = 0;
  mFGetColStorage(kColumn, o.series, m.n, missing);
  m.rows = Rows(o.series);
  if (m.n == 0) return Fail(msg::kNotEnoughData);
  const double* x = ColumnValues(o.series, WORK);
  // At most `missing` rows can stand before the first value, which bounds the search.
  INT4 row = first;
  while (row <= m.rows && row <= first + missing && mIsMissingValue(x[row - 1])) ++row;
  // The column was counted as holding values, so finding none here is an internal contradiction
  // and raises an assertion instead of a user message.
  if (row > m.rows || mIsMissingValue(x[row - 1])) {
    char module[] = "TSERIES ", location[] = "128800";
    OUTASSERT(FSTRING{module, 8}, 8, FSTRING{location, 6}, 6);
    return false;
  }
  // Rows before the first value: value i stands in row offset + i, so a series starting in row 4
  // has offset 3.
  m.offset = row - 1;
  // The n values must fill n rows without a hole. Missing rows after the last value are not looked
  // at and do no harm.
  for (INT4 i = 1; i <= m.n; ++i)
    if (m.offset + i > last || mIsMissingValue(x[m.offset + i - 1])) return Fail(msg::kImproperMissingData);
  return true;
}

// The forecast origin, tested only when forecasts are asked for.
bool CheckOrigin(const ArimaOptions& o, ArimaModel& m) {
  m.nf = o.forecast ? o.forecasts : 1;
  m.origin = o.origin == 0 ? m.offset + m.n : o.origin;
  if (!o.forecast) return true;
  // The origin is a worksheet row and must leave enough values after differencing. With p = 1, d =
  // 1, P = 0, D = 1, S = 12, offset 0 and n = 100, lost is 13 and the second test asks for at
  // least 12 + 1 + 1 + 1 = 15, so rows 15 to 100 are accepted.
  const INT4 lost = o.d + o.D * o.S;
  const bool inside = m.offset + lost < m.origin && m.origin <= m.offset + m.n;
  if (!inside || m.origin - m.offset < (o.D + o.P) * o.S + o.d + o.p + 1) return ErrorLine("Illegal forecast origin.");
  return true;
}

// Room for the work block of the run.
bool CheckRoom(const ArimaOptions& o, const ArimaModel& m, WorkArea& WORK) {
  // The sizes are worked out in 64 bits so that the product with npar cannot wrap before it is
  // compared with the limit; only an accepted size is narrowed for WRKCHK.
  const int64_t extended = static_cast<int64_t>(m.n) + kBackPlaces;
  const int64_t storage[] = {0, m.rows, 2 * static_cast<int64_t>(m.rows), 2 * static_cast<int64_t>(m.rows) + m.npar};
  const int64_t s = storage[std::clamp(o.storageCount, 0, 3)];
  const int64_t words = 3 * extended + std::max(s + 5 * m.nf + 574, extended * m.npar) + 121;
  if (words > kWorkIndexLimit) return Fail(msg::kInsufficientStorage);
  WRKCHK(static_cast<INT4>(words), WORK);
  return !Failed();
}

// Coefficients start at 0.1 unless START gives a column, read in the order p, P, q, Q with the
// constant as entry npar. A column that is too short only sets a flag and keeps the defaults;
// further rows of a longer one are ignored.
void StartValues(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK) {
  const INT4 coefficients = o.p + o.P + o.q + o.Q;
  m.start.assign(static_cast<size_t>(coefficients), kDefaultStart);
  m.startConstantGiven = false;
  if (!o.start) return;
  if (Rows(o.startColumn) < m.npar) {
    m.tooFewStartValues = true;
    return;
  }
  const double* v = ColumnValues(o.startColumn, WORK);
  for (INT4 j = 0; j < coefficients; ++j) m.start[static_cast<size_t>(j)] = v[j];
  if (m.constant) {
    m.startConstant = v[m.npar - 1];
    m.startConstantGiven = true;
  }
}

// The product terms (lag i + jS) follow the simple ones when both kinds exist.
void BuildTerms(INT4 regular, INT4 seasonal, INT4 S, INT4 base, std::vector<ArimaTerm>& terms, INT4& degree) {
  // The second and third members are places in beta counted from 0, with -1 for no second factor.
  // For regular = 1, seasonal = 1, S = 12 and base = 0 the terms are lag 1 {0, -1}, lag 12 {1, -1}
  // and lag 13 {0, 1}; the last one's coefficient is minus the product of the two parameters.
  terms.clear();
  for (INT4 i = 1; i <= regular; ++i) terms.push_back({i, base + i - 1, -1});
  for (INT4 j = 1; j <= seasonal; ++j) terms.push_back({j * S, base + regular + j - 1, -1});
  if (regular > 0 && seasonal > 0)
    for (INT4 i = 1; i <= regular; ++i)
      for (INT4 j = 1; j <= seasonal; ++j) terms.push_back({i + j * S, base + i - 1, base + regular + j - 1});
  // The last term pushed has the largest lag, whichever kinds exist, so the order of the loops
  // above matters.
  degree = terms.empty() ? 0 : terms.back().lag;
}

// Appends a block of parameters with their lags, sorted by lag; two equal lags are
// message 24.
bool AddTerms(std::vector<double> values, std::vector<INT4> lags, ArimaModel& m) {
  // Values are swapped along with their lags so that each parameter keeps its own. j stays at 1 or
  // above, so the unsigned index cannot wrap.
  for (size_t i = 1; i < lags.size(); ++i)
    for (size_t j = lags.size() - 1; j >= i; --j)
      if (lags[j - 1] > lags[j]) {
        std::swap(lags[j - 1], lags[j]);
        std::swap(values[j - 1], values[j]);
      }
  for (size_t i = 1; i < lags.size(); ++i)
    if (lags[i] == lags[i - 1]) return Fail(msg::kImpossible);
  m.beta.insert(m.beta.end(), values.begin(), values.end());
  m.lags.insert(m.lags.end(), lags.begin(), lags.end());
  return true;
}

// The autoregressive operator with all lags set to 1, which ties the constant to the mean:
// coefficients 0.5 and 0.2 give 0.5 * 0.8 = 0.4, so a mean of 10 goes with a constant of 4.
double AutoregressiveFactor(const std::vector<double>& beta, const ArimaOptions& o) {
  double regular = 0.0, seasonal = 0.0;
  for (INT4 i = 0; i < o.p; ++i) regular += beta[static_cast<size_t>(i)];
  for (INT4 j = 0; j < o.P; ++j) seasonal += beta[static_cast<size_t>(o.p + j)];
  return (1.0 - regular) * (1.0 - seasonal);
}

}  // namespace

bool ARIMASETUP(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK) {
  if (!CheckOrders(o, m)) return false;
  if (!LocateSeries(o, m, WORK)) return false;
  // At least 4 values must be left after differencing.
  if (m.n <= o.D * o.S + o.d + 3) return Fail(msg::kNotEnoughData);
  // MS and the degrees of freedom need more working values than parameters.
  if (m.n - o.D * o.S - o.d <= m.npar) return Fail(msg::kNotEnoughData);
  if (!CheckOrigin(o, m) || !CheckRoom(o, m, WORK)) return false;
  StartValues(o, m, WORK);
  return true;
}

void ARIMACOPY(const double* x, ArimaModel& m) {
  // kBackPlaces zeros go in front for the back forecasts, plus one unused place because working
  // values count from 1.
  m.w.assign(static_cast<size_t>(m.n) + kBackPlaces + 1, 0.0);
  std::copy(x, x + m.n, m.w.begin() + kBackPlaces + 1);
}

// Works in place and upwards, which is possible because w[t] is computed from itself and a later
// value not yet overwritten. With d = 1 the values 3, 5, 9, 4 become 2, 4, -5 and nw drops to 3;
// places beyond nw keep old values and must not be used.
void ARIMADIFF(const ArimaOptions& o, ArimaModel& m) {
  double* w = m.w.data() + kBackPlaces;  // w[t] is working value t
  INT4 nw = m.n;
  for (INT4 k = 0; k < o.D; ++k) {
    nw -= o.S;
    for (INT4 t = 1; t <= nw; ++t) w[t] = w[t + o.S] - w[t];
  }
  for (INT4 k = 0; k < o.d; ++k) {
    nw -= 1;
    for (INT4 t = 1; t <= nw; ++t) w[t] = w[t + 1] - w[t];
  }
  m.nw = nw;
}

// Needs nw from ARIMADIFF and, with a constant, m.wbar already set. It lays beta out as p, P, q, Q
// and the constant last, the order that BuildTerms, AutoregressiveFactor and ARIMARESID index by.
bool ARIMAPARAMS(const ArimaOptions& o, ArimaModel& m) {
  m.beta.clear();
  m.lags.clear();
  const auto block = [&m](INT4 first, INT4 count, INT4 step) {
    std::vector<double> values;
    std::vector<INT4> lags;
    for (INT4 i = 1; i <= count; ++i) {
      values.push_back(m.start[static_cast<size_t>(first + i - 1)]);
      lags.push_back(i * step);
    }
    return AddTerms(values, lags, m);
  };
  if (!block(0, o.p, 1) || !block(o.p, o.P, o.S) || !block(o.p + o.P, o.q, 1) || !block(o.p + o.P + o.q, o.Q, o.S))
    return false;
  double* w = m.w.data() + kBackPlaces;
  if (m.constant) {
    // The series is centred here, so the last parameter is a deviation from wbar and 0 is its
    // natural start. A constant given by the user is first turned into a mean, which needs the
    // autoregressive values already in beta.
    for (INT4 t = 1; t <= m.nw; ++t) w[t] -= m.wbar;
    double start = 0.0;
    if (m.startConstantGiven) {
      double mean = 0.0;
      if (!ARIMAMEAN(m.startConstant, m.beta, o, mean)) return false;
      start = mean - m.wbar;
    }
    m.beta.push_back(start);
    m.lags.push_back(0);
  }
  BuildTerms(o.p, o.P, o.S, 0, m.ar, m.arDegree);
  BuildTerms(o.q, o.Q, o.S, o.p + o.P, m.ma, m.maDegree);
  m.maxdeg = std::max(m.arDegree, m.maDegree);
  if (m.maxdeg > kMostDegree) {
    ErrorLine("Too many parameters or differences in model");
    return Fail(msg::kImpossible);
  }
  m.F = 1;
  m.E = m.nw + kBackPlaces;
  // The last place from which the backward pass can look maxdeg places ahead without leaving the
  // series: E = 200 and maxdeg = 13 give 187.
  m.T0 = m.E - m.maxdeg;
  std::fill(m.w.begin(), m.w.begin() + kBackPlaces + 1, 0.0);
  m.e.assign(static_cast<size_t>(m.E) + 1, 0.0);
  m.a.assign(static_cast<size_t>(m.E) + 1, 0.0);
  // Makes the next ARIMARESID call run the backward pass before it computes residuals.
  m.current = false;
  m.notDyingOut = false;
  return true;
}

bool ARIMAMEAN(double constant, const std::vector<double>& beta, const ArimaOptions& o, double& mean) {
  const double factor = AutoregressiveFactor(beta, o);
  if (factor == 0.0) {
    ErrorLine("Illegal start values. Sum of autoregressive");
    OUTSKIP(10);
    mPutText("parameters is equal to one.");
    OUTFLUSH();
    return false;
  }
  mean = constant / factor;
  return true;
}

// The inverse of ARIMAMEAN; it needs no test because a factor of 0 is only a problem when
// dividing.
double ARIMACONST(double mean, const std::vector<double>& beta, const ArimaOptions& o) {
  return mean * AutoregressiveFactor(beta, o);
}

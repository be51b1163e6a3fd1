// The ARIMA run sequence (see Arima.h): the working series, the estimation, the
// covariance of the estimates, the forecasts, the storage, the printed results and
// the graphs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeries.h"
#include "stats/quality/TimeSeriesGraphs.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

constexpr INT4 kHighResolution = 1;
constexpr INT4 kRegularResiduals = 1;

// Matrices are stored by column with kCrossDim as the column length whatever npar is, the same
// layout that GJINVERT is told of through its ld argument. A matrix passed here must therefore
// hold kCrossDim * kCrossDim values.
double& At(std::vector<double>& matrix, INT4 i, INT4 j) { return matrix[static_cast<size_t>(j * kCrossDim + i)]; }

// The cross products of the derivatives of the nw residuals with the back
// forecasts held fixed; false after the model failure.
bool ARIMACOVAR(ArimaModel& m, std::vector<double>& A) {
  // The derivatives are central differences, two residual runs per parameter. The callee works on
  // m.beta itself, so each parameter is moved in place and put back before the next one is
  // touched. Unlike Derivatives in the fit, m.current is not cleared between the runs.
  const INT4 npar = m.npar;
  const size_t nw = static_cast<size_t>(m.nw);
  ScratchVector<double> columns(static_cast<size_t>(npar) * nw);
  std::vector<double> step(static_cast<size_t>(npar));
  for (INT4 j = 0; j < npar; ++j) {
    double& b = m.beta[static_cast<size_t>(j)];
    const double keep = b;
    // The step is 5 percent of the estimate: for 0.4 the residuals are taken at 0.42 and 0.38.
    const double delta = 0.05 * keep;
    step[static_cast<size_t>(j)] = delta;
    double* column = columns.data() + static_cast<size_t>(j) * nw;
    b = keep + delta;
    if (!ARIMARESID(m, m.beta)) return false;
    // Working residual 1 sits at index kBackPlaces + 1; the places before it belong to the back
    // forecasts and are left out of the covariance.
    std::copy(m.e.begin() + kBackPlaces + 1, m.e.begin() + kBackPlaces + 1 + m.nw, column);
    b = keep - delta;
    if (!ARIMARESID(m, m.beta)) return false;
    // The column becomes e(b - delta) - e(b + delta), minus the derivative times 2 delta. The sign
    // cancels because the columns are only used in products of two.
    for (size_t t = 0; t < nw; ++t) column[t] = m.e[t + kBackPlaces + 1] - column[t];
    b = keep;
  }
  // The last run above was at a shifted parameter, so the residuals are formed again at the
  // estimates; the sums of squares, stored residuals, fits and forecasts all read m.e after this.
  if (!ARIMARESID(m, m.beta)) return false;
  A.assign(kCrossDim * kCrossDim, 0.0);
  for (INT4 j = 0; j < npar; ++j)
    for (INT4 k = 0; k <= j; ++k) {
      const double* cj = columns.data() + static_cast<size_t>(j) * nw;
      const double* ck = columns.data() + static_cast<size_t>(k) * nw;
      double sum = 0.0;
      for (size_t t = 0; t < nw; ++t) sum += cj[t] * ck[t];
      // Each column carries a factor of 2 step, hence the 4 in the divisor. Both triangles are
      // filled because the inversion reads the full matrix.
      At(A, j, k) = At(A, k, j) = sum / (4.0 * step[static_cast<size_t>(j)] * step[static_cast<size_t>(k)]);
    }
  return true;
}

// A column of rows values: the nw values of `values` from row offset + d + D S + 1
// on, every other row missing.
bool StoreLaidOut(INT4 column, const ArimaModel& m, const std::vector<double>& values, WorkArea& WORK) {
  if (!PrepareColumn(m.rows, column, WORK)) return false;
  double* y = ColumnValues(column, WORK);
  std::fill(y, y + m.rows, kMissingValue);
  // With offset 0, n = 100 and nw = 87 (one regular and one seasonal difference of length 12), the
  // first 13 rows stay missing and the first value goes to row 14.
  const INT4 first = m.offset + (m.n - m.nw);
  for (INT4 t = 0; t < m.nw && first + t < m.rows; ++t) y[first + t] = PRINTABLE(values[static_cast<size_t>(t)]);
  return true;
}

bool StoreValues(INT4 column, const std::vector<double>& values, WorkArea& WORK) {
  if (!PrepareColumn(static_cast<INT4>(values.size()), column, WORK)) return false;
  double* y = ColumnValues(column, WORK);
  for (size_t i = 0; i < values.size(); ++i) y[i] = PRINTABLE(values[i]);
  return true;
}

std::vector<double> Residuals(const ArimaModel& m) {
  return std::vector<double>(m.e.begin() + kBackPlaces + 1, m.e.begin() + kBackPlaces + 1 + m.nw);
}

// fit = the value of the series minus its residual.
std::vector<double> Fits(const ArimaModel& m, const double* x) {
  std::vector<double> fits(static_cast<size_t>(m.nw));
  const INT4 lost = m.n - m.nw;
  // The residual of the differenced series is also the one-step error of the series itself, since
  // the differences subtract only earlier, known values. The fit therefore comes out in the units
  // of the original data.
  for (INT4 t = 0; t < m.nw; ++t) fits[static_cast<size_t>(t)] = x[t + lost] - m.e[static_cast<size_t>(t + kBackPlaces + 1)];
  return fits;
}

// Stores in the order residuals, fits, coefficients, forecasts, limits, and stops at the first
// column that cannot be prepared, leaving the later ones untouched.
void ARIMASTORE(const ArimaOptions& o, const ArimaModel& m, const ArimaResults& r, const ArimaForecasts& f,
                const double* x, WorkArea& WORK) {
  // The fits are formed before any column changes: the series may be a storage column.
  const std::vector<double> fits = o.storageCount >= 2 ? Fits(m, x) : std::vector<double>{};
  if (o.storageCount >= 1 && !StoreLaidOut(o.residualColumn, m, Residuals(m), WORK)) return;
  if (o.storageCount >= 2 && !StoreLaidOut(o.fitsColumn, m, fits, WORK)) return;
  if (o.storageCount >= 3) {
    std::vector<double> coefficients = m.beta;
    // The last element of beta is the mean as a deviation from wbar, so the constant term of the
    // model replaces it in the stored copy; m.beta keeps the deviation for later use.
    if (m.constant) coefficients.back() = r.constant;
    if (!StoreValues(o.coefficientColumn, coefficients, WORK)) return;
  }
  // When forecasts were not asked for or were refused, f is empty and the forecast columns are
  // left as they were.
  if (!f.made) return;
  if (o.forecastStorage >= 1 && !StoreValues(o.forecastColumns[0], f.forecast, WORK)) return;
  if (o.forecastStorage >= 3 && StoreValues(o.forecastColumns[1], f.lower, WORK))
    StoreValues(o.forecastColumns[2], f.upper, WORK);
}

// GACF and GPAC: the correlations of the residuals; false when they are all zero.
bool ResidualCorrelationGraphs(const ArimaOptions& o, const ArimaModel& m) {
  const std::vector<double> e = Residuals(m);
  const double mean = [&e] {
    double sum = 0.0;
    for (const double v : e) sum += v;
    return sum / static_cast<double>(e.size());
  }();
  double ss = 0.0;
  for (const double v : e) ss += (v - mean) * (v - mean);
  // A zero sum of squares would be the divisor of the correlations. Returning false also makes
  // Graphs skip the other residual graphs.
  if (ss == 0.0) {
    if (o.brief >= 1) {
      mPutText(" * Residuals all zero");
      OUTLINE();
    }
    return false;
  }
  const INT4 nr = m.nw;
  INT4 K = 0;
  ACFNLAGS(nr, 1, K);
  std::vector<double> r(static_cast<size_t>(std::max(K, 0)));
  ACFCOMP(e, mean, ss, r);
  TimeSeriesGraphRequest request;
  request.seriesColumn = o.series;
  request.season = o.S;
  request.residualCount = nr;
  if (o.gacf) {
    request.kind = kResidualAcfGraph;
    request.correlations = r;
    TSGRAPH(request);
  }
  if (o.gpac) {
    request.kind = kResidualPacfGraph;
    request.correlations.assign(r.size(), 0.0);
    // The partial correlations are computed from r, which is still intact because the first graph
    // received a copy. The same request then serves for both graphs, with only its kind and
    // correlations changed.
    PACFCOMP(r, request.correlations);
    TSGRAPH(request);
  }
  return true;
}

// The series graph comes first, so that it is drawn even when the residuals are all zero. The
// plain residual graphs are given column numbers instead of values, which is why this runs after
// ARIMASTORE.
void Graphs(const ArimaOptions& o, const ArimaModel& m, const ArimaForecasts& f, WorkArea& WORK) {
  if (o.gser) {
    TimeSeriesGraphRequest request;
    request.kind = kSeriesGraph;
    request.seriesColumn = o.series;
    request.season = o.S;
    request.withForecasts = o.forecast && f.made;
    request.origin = m.origin;
    request.forecasts = f.forecast;
    request.lower = f.lower;
    request.upper = f.upper;
    TSGRAPH(request);
  }
  if ((o.gacf || o.gpac) && !ResidualCorrelationGraphs(o, m)) return;
  const INT4 kind = kHighResolution, type = kRegularResiduals;
  if (o.ghis) RESHIST(kind, o.residualColumn, o.series, type, WORK);
  if (o.gnor) RESNORM(kind, o.residualColumn, o.series, type, WORK);
  if (o.gfit) RESFITS(kind, o.residualColumn, o.fitsColumn, o.series, type, WORK);
  if (o.gord) RESORDER(kind, o.residualColumn, o.series, type, 0, WORK);
  if (o.gvar) {
    const INT4 count = static_cast<INT4>(o.gvarColumns.size());
    RESVAR(kind, o.residualColumn, o.series, count, o.gvarColumns.data(), type, WORK);
  }
}

}  // namespace

// Runs the whole command for one series. Each stage relies on what the one before left in m: the
// differenced series, its mean, the estimates, then the residuals at those estimates. A stage that
// returns false ends the run at once.
void ARIMADRIVER(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK) {
  if (o.brief >= 1) OUTLINE();
  const double* x = ColumnValues(o.series, WORK) + m.offset;
  ARIMACOPY(x, m);
  ARIMADIFF(o, m);
  double sum = 0.0;
  for (INT4 t = 1; t <= m.nw; ++t) sum += m.w[static_cast<size_t>(t + kBackPlaces)];
  // The mean of the differenced series is kept apart, and the constant's parameter is estimated as
  // a deviation from it; wbar is added back wherever the mean is needed.
  m.wbar = sum / m.nw;
  if (!ARIMAPARAMS(o, m)) return;
  m.current = false;
  PUTTITLE();
  if (m.tooFewStartValues) {
    mPutText("* Too few start values. Start column ignored.");
    OUTFLUSH();
    OUTFLUSH();
  }
  ArimaResults r;
  if (!ARIMAFIT(o, m, r.SSE, WORK)) return;
  double sse = 0.0;
  // The fit may end on a rejected trial step, which leaves m holding the state of that trial. This
  // call brings m back to the final estimates before ARIMACOVAR holds the back forecasts fixed.
  if (!ARIMASSE(m, m.beta, sse)) return;
  std::vector<double> A;
  if (!ARIMACOVAR(m, A)) return;
  // Only working times 1 to nw are summed, so SS leaves out the back forecast residuals that the
  // minimised r.SSE includes.
  for (INT4 t = 1; t <= m.nw; ++t) r.SS += m.e[static_cast<size_t>(t + kBackPlaces)] * m.e[static_cast<size_t>(t + kBackPlaces)];
  r.DF = m.nw - m.npar;
  r.MS = r.SS / r.DF;
  r.constant = m.constant ? ARIMACONST(m.beta.back() + m.wbar, m.beta, o) : 0.0;
  INT4 rank = 0;
  GJINVERT(A.data(), m.npar, 1e-8, rank, kCrossDim);
  // A rank below npar means that some combination of the parameters has almost no effect on the
  // residuals, so no standard errors exist.
  if (rank < m.npar) return mPutError("Model cannot be estimated with these data");
  // This is the inverse before scaling by MS; ARIMAOUT applies that factor.
  r.C = A;
  ArimaForecasts f;
  bool forecastsRefused = false;
  if (o.forecast) {
    std::vector<double> pi, theta;
    INT4 g = 0, h = 0;
    if (ARIMAFCPOLY(o, m, pi, theta, g, h))
      ARIMAFCAST(m, x, r, pi, theta, g, h, f);
    else
      forecastsRefused = true;
  }
  // The forecasts are computed before anything is stored, because ARIMAFCAST reads x and a storage
  // column may be the series itself.
  if (o.storageCount > 0 || o.forecastStorage > 0) ARIMASTORE(o, m, r, f, x, WORK);
  // ARIMASTORE returns no status, so a failure is looked for here, before printing and graphs.
  if (Failed()) return;
  if (o.brief >= 1) {
    ARIMAOUT(o, m, r, WORK);
    if (f.made) ARIMAFORE(o, m, f);
    OUTLINE();
  }
  // The estimates stand when the forecast operators cannot be formed: only the
  // forecasts are left out, and the error follows the results.
  if (forecastsRefused) {
    mPutError("Forecasts not possible for this model");
    REPERR(msg::kImpossible, sev::kSevere);
  }
  Graphs(o, m, f, WORK);
}

// ARIMA residuals by back-forecasting (see Arima.h): the working series is run
// backwards through the model to forecast the values before its start until the
// back forecasts die out (at most 100 of them), then forwards from the earliest
// back forecast to give the residuals.
#include <cmath>
#include <cstring>

#include "interp/OutputLine.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

constexpr double kDiedOut = 0.001;
constexpr double kSumLimit = 1e20;

bool TooLarge(double v) { return !(std::fabs(v) <= kArimaBig); }

bool ModelFailure() {
  const char text[] = "Fitted model may be nonstationary or noninvertible.";
  mPutError(text);
  OUTSKIP(10);
  mPutText("Completion of computation impossible.");
  OUTFLUSH();
  return false;
}

double Coefficient(const ArimaTerm& term, const std::vector<double>& beta) {
  const double first = beta[static_cast<size_t>(term.first)];
  return term.second < 0 ? first : -first * beta[static_cast<size_t>(term.second)];
}

void Coefficients(const std::vector<ArimaTerm>& terms, const std::vector<double>& beta, std::vector<double>& coef) {
  coef.resize(terms.size());
  for (size_t k = 0; k < terms.size(); ++k) coef[k] = Coefficient(terms[k], beta);
}

// The backward pass: backward residuals and back forecasts on the centred scale
// (mu subtracted); sets F. False after the model failure.
bool BackForecast(ArimaModel& m, double mu) {
  double* w = m.w.data();
  double* a = m.a.data();
  const size_t nar = m.ar.size(), nma = m.ma.size();
  m.current = true;
  m.notDyingOut = false;
  for (INT4 t = m.T0; t >= 1; --t) {
    double v = t > kBackPlaces ? w[t] - mu : 0.0;
    for (size_t k = 0; k < nar; ++k) v -= m.arCoef[k] * (w[t + m.ar[k].lag] - mu);
    for (size_t k = 0; k < nma; ++k) v += m.maCoef[k] * a[t + m.ma[k].lag];
    if (t <= kBackPlaces) {
      if (TooLarge(v)) return ModelFailure();
      w[t] = -v + mu;
      if (std::fabs(v) < kDiedOut) {
        m.F = t;
        return true;
      }
    } else {
      if (TooLarge(v)) return ModelFailure();
      a[t] = v;
    }
  }
  m.notDyingOut = true;
  m.F = 1;
  return true;
}

}  // namespace

double PRINTABLE(double x) { return std::fabs(x) >= kArimaBig ? kMissingValue : x; }

bool ARIMARESID(ArimaModel& m, const std::vector<double>& beta) {
  Coefficients(m.ar, beta, m.arCoef);
  Coefficients(m.ma, beta, m.maCoef);
  const double mu = m.constant ? beta.back() : 0.0;
  if (!m.current) {
    if (!BackForecast(m, mu)) return false;
    std::fill(m.e.begin() + 1, m.e.begin() + m.F, 0.0);
    std::fill(m.w.begin() + 1, m.w.begin() + m.F, mu);
    m.F = std::max(m.maxdeg + 1, m.F);
  }
  // Back-forecast places before F hold no back forecast: their centred value is 0.
  const double* w = m.w.data();
  double* e = m.e.data();
  const size_t nar = m.ar.size(), nma = m.ma.size();
  for (INT4 t = m.F; t <= m.E; ++t) {
    double v = w[t] - mu;
    for (size_t k = 0; k < nar; ++k) v -= m.arCoef[k] * (w[t - m.ar[k].lag] - mu);
    for (size_t k = 0; k < nma; ++k) v += m.maCoef[k] * e[t - m.ma[k].lag];
    if (TooLarge(v)) return ModelFailure();
    e[t] = v;
  }
  return true;
}

bool ARIMASSE(ArimaModel& m, const std::vector<double>& beta, double& SSE) {
  m.current = false;
  if (!ARIMARESID(m, beta)) return false;
  double sum = 0.0;
  for (INT4 t = m.F; t <= m.E && sum <= kSumLimit; ++t) sum += m.e[static_cast<size_t>(t)] * m.e[static_cast<size_t>(t)];
  SSE = sum;
  return true;
}

// The probit model's likelihood, score and observed information (see
// ProbitModel.h).
#include "stats/reliab/ProbitModel.h"

#include <cmath>
#include <numbers>

#include "kernels/GuardedMath.h"
#include "qvxconsts.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"

namespace {

// The loop stops at d.p, so the natural response c stored at theta[d.p] never enters the linear
// predictor.
double Eta(const ProbitRows& d, INT4 i, const double* theta) {
  const double* x = d.x.data() + static_cast<size_t>(i) * static_cast<size_t>(d.p);
  double eta = 0.0;
  for (INT4 j = 0; j < d.p; ++j) eta += x[j] * theta[j];
  return eta;
}

}  // namespace

void LINKCDF(const INT4& link, const double& eta, double& p) {
  // The negated comparison also catches NaN, for which every ordering test is false, so it comes
  // out as the missing value too.
  if (!(std::fabs(eta) < kMissingValue)) {
    p = kMissingValue;
    return;
  }
  switch (link) {
    case 1: p = 1.0 / (1.0 + std::exp(-eta)); break;
    case 2: p = 0.5 * std::erfc(-eta / std::numbers::sqrt2); break;
    // expm1 keeps small probabilities: at eta = -40, 1 - exp(-exp(eta)) would round to 0, while
    // this gives about 4e-18.
    case 3: p = -std::expm1(-std::exp(eta)); break;
    default: mLifeProbitAssert("195850"); p = kMissingValue;
  }
}

double mProbitDensity(INT4 link, double eta) {
  switch (link) {
    case 1: {
      // The logistic density is symmetric, so |eta| may stand for eta; it keeps the exponential at
      // or below 1, where a large negative eta would otherwise give infinity over infinity.
      const double e = std::exp(-std::fabs(eta));
      return e / ((1.0 + e) * (1.0 + e));
    }
    case 2: return std::exp(-eta * eta / 2.0) / std::sqrt(2.0 * std::numbers::pi);
    // exp(eta) overflows a little above 709, and the density has underflowed to 0 long before
    // that.
    default: return eta > 700.0 ? 0.0 : std::exp(eta - std::exp(eta));
  }
}

double mProbitDensitySlope(INT4 link, double eta) {
  const double f = mProbitDensity(link, eta);
  switch (link) {
    case 1: {
      double F = 0.0;
      LINKCDF(1, eta, F);
      return f * (1.0 - 2.0 * F);
    }
    case 2: return -eta * f;
    // The cap keeps exp finite. Above 700 f is 0, and 0 times infinity would be NaN instead of 0.
    default: return f * (1.0 - std::exp(std::fmin(eta, 700.0)));
  }
}

double PROBCATP(const ProbitRows& d, INT4 i, const double* theta) {
  double F = 0.0;
  LINKCDF(d.link, Eta(d, i, theta), F);
  const double c = theta[d.p];
  // With c = 0.1 and F = 0.5, P = 0.1 + 0.9 * 0.5 = 0.55.
  double P = c + (1.0 - c) * F;
  PCLAMP(P);
  return P;
}

double PROBLLIK(const ProbitRows& d, const double* theta) {
  double l = 0.0;
  for (INT4 i = 0; i < d.Rows(); ++i) {
    const double P = PROBCATP(d, i, theta);
    const double y = d.responders[i], f = d.trials[i] - y;
    // A zero count skips its logarithm, so a row where nobody responded adds only its
    // non-responder term.
    if (y > 0.0) l += y * SAFELOG(P);
    if (f > 0.0) l += f * SAFELOG(1.0 - P);
  }
  return l;
}

void PROBDERIV(const ProbitRows& d, const double* theta, double* score, double* info) {
  const INT4 n = d.p + 1;
  for (INT4 j = 0; j < n; ++j) score[j] = 0.0;
  for (INT4 j = 0; j < n * (n + 1) / 2; ++j) info[j] = 0.0;
  const double c = theta[d.p];
  // Column j of the packed triangle starts at j(j + 1)/2: with p = 2, c's column starts at 3 and
  // fills 3 to 5.
  double* infoC = info + static_cast<size_t>(d.p) * static_cast<size_t>(d.p + 1) / 2;  // c's column
  for (INT4 i = 0; i < d.Rows(); ++i) {
    const double* x = d.x.data() + static_cast<size_t>(i) * static_cast<size_t>(d.p);
    const double eta = Eta(d, i, theta);
    double F = 0.0;
    LINKCDF(d.link, eta, F);
    const double f = mProbitDensity(d.link, eta), fp = mProbitDensitySlope(d.link, eta);
    const double P = PROBCATP(d, i, theta), Q = 1.0 - P;
    const double y = d.responders[i], z = d.trials[i] - y;
    const double r = y / P - z / Q;              // dl/dP
    const double w = y / (P * P) + z / (Q * Q);  // -d2l/dP2
    // dP/db = a x and dP/dc = e; the second derivatives of P are (1 - c) f' x x'
    // over the coefficients, -f x between a coefficient and c, 0 for c itself.
    const double a = (1.0 - c) * f, e = 1.0 - F;
    // Both are negated second derivatives of l. The r terms make the information observed, not
    // expected; cross adds r f because the mixed derivative of P is -f x.
    const double pair = w * a * a - r * (1.0 - c) * fp, cross = w * a * e + r * f;
    for (INT4 j = 0; j < d.p; ++j) {
      score[j] += r * a * x[j];
      double* col = info + static_cast<size_t>(j) * static_cast<size_t>(j + 1) / 2;
      const double v = pair * x[j];
      for (INT4 k = 0; k <= j; ++k) col[k] += v * x[k];
      infoC[j] += cross * x[j];
    }
    score[d.p] += r * e;
    infoC[d.p] += w * e * e;
  }
}

void PROBSIZES(const INT4& n, const INT4& estimated, INT4& m, INT4& mPacked) {
  m = estimated != 0 ? n : n - 1;
  mPacked = m * (m + 1) / 2;
}

void UNITROW2(const INT4& n, const INT4& k, std::vector<double>& v) {
  v.assign(static_cast<size_t>(n), 0.0);
  v[0] = 1.0;
  v[static_cast<size_t>(k - 1)] = 1.0;
}

void SHRINKTO1(INT4 n, std::vector<double>& thetaNew, const std::vector<double>& thetaPrev,
               std::vector<double>& step) {
  // The whole step is scaled, so its direction stays. From 0.6 with a step of 0.8 the factor is
  // 0.5 * 0.4 / 0.8 = 0.25, and the parameter lands on 0.8. The last step element must not be 0.
  const double factor = 0.5 * std::fabs((1.0 - thetaPrev[n - 1]) / step[n - 1]);
  for (INT4 j = 0; j < n; ++j) {
    step[j] *= factor;
    thetaNew[j] = thetaPrev[j] + step[j];
  }
}

void PROBCGUARD(INT4 estimated, INT4 m, std::vector<double>& thetaNew, const std::vector<double>& thetaPrev,
                std::vector<double>& step, INT4& hitZero, INT4& atZero) {
  hitZero = atZero = 0;
  if (estimated == 0) return;
  const double old = thetaPrev[m - 1];
  // Tested on the value before the step, so atZero and hitZero can both be set in one call.
  if (std::fabs(old) <= 1e-14) atZero = 1;
  if (thetaNew[m - 1] < 0.0) {
    hitZero = 1;
    // From 0.2 with a step of -0.8 the factor is 0.125 and c lands on 0.1. If old is exactly 0 the
    // factor is 0, so the whole step vanishes and thetaNew equals thetaPrev.
    const double factor = 0.5 * std::fabs(old / step[m - 1]);  // SHRINKTO0
    for (INT4 j = 0; j < m; ++j) {
      step[j] *= factor;
      thetaNew[j] = thetaPrev[j] + step[j];
    }
  } else if (thetaNew[m - 1] >= 1.0) {
    SHRINKTO1(m, thetaNew, thetaPrev, step);
  }
}

// Incomplete gamma and beta ratios, central and noncentral (see IncompleteRatios.h).
#include "kernels/IncompleteRatios.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace distrib {
namespace {

constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;  // ln sqrt(2 pi)
constexpr double kLn2Pi = 1.837877066409345483560659472811;      // ln (2 pi)
constexpr double kTiny = 1.0e-300;     // keeps the Lentz recurrences away from zero
constexpr double kSettled = 1.0e-16;   // relative size of a last term or correction
constexpr int kMaxTerms = 1000000;     // no series or fraction here needs near this many

// ln Gamma(n + 1) - (n + 1/2) ln n + n - ln sqrt(2 pi), the error of Stirling's
// formula. Above 15 its asymptotic series (coefficients 1/12, 1/360, 1/1260,
// 1/1680, 1/1188) is exact to rounding; below, the value is small and the direct
// difference loses only a few units of 1.0E-16 in absolute terms.
double StirlingError(double n) {
  if (n <= 15.0) return std::lgamma(n + 1.0) - (n + 0.5) * std::log(n) + n - kLnSqrt2Pi;
  constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
  const double nn = n * n;
  if (n > 500) return (s0 - s1 / nn) / n;
  if (n > 80) return (s0 - (s1 - s2 / nn) / nn) / n;
  if (n > 35) return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
  return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x ln(x / m) + m - x, without cancellation when x is close to m.
double Deviance(double x, double m) {
  if (x == 0.0) return m;
  if (std::fabs(x - m) < 0.1 * (x + m)) {
    double v = (x - m) / (x + m);
    double sum = (x - m) * v;
    double term = 2.0 * x * v;
    const double v2 = v * v;
    for (int j = 1; j < 1000; ++j) {
      term *= v2;
      const double next = sum + term / (2 * j + 1);
      if (next == sum) return next;
      sum = next;
    }
    return sum;
  }
  return x * std::log(x / m) + m - x;
}

// x^a y^b / (a B(a, b)) for a, b > 0 and 0 < x < 1, y = 1 - x.
double BetaFront(double a, double b, double x, double y) {
  const double n = a + b;
  const double lc = StirlingError(n) - StirlingError(a) - StirlingError(b) - Deviance(a, n * x) -
                    Deviance(b, n * y);
  const double lf = kLn2Pi + std::log(a) + std::log(b) - std::log(n);
  return b / n * std::exp(lc - 0.5 * lf);
}

// The continued fraction of I_x(a, b) / (x^a y^b / (a B(a, b))), by the modified
// Lentz method; converges quickly for x below (a + 1) / (a + b + 2). Its first
// denominator 1 - (a + b) x / (a + 1) is formed from y when x is close to 1, where
// the subtraction would lose the digits that y still holds.
bool BetaFraction(double a, double b, double x, double y, double& h) {
  const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
  double c = 1.0;
  double d = x > 0.5 ? (1.0 - b + qab * y) / qap : 1.0 - qab * x / qap;
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  h = d;
  for (int m = 1; m <= kMaxTerms; ++m) {
    const double m2 = 2.0 * m;
    for (int half = 0; half < 2; ++half) {
      const double aa = half == 0 ? m * (b - m) * x / ((qam + m2) * (a + m2))
                                  : -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
      d = 1.0 + aa * d;
      if (std::fabs(d) < kTiny) d = kTiny;
      c = 1.0 + aa / c;
      if (std::fabs(c) < kTiny) c = kTiny;
      d = 1.0 / d;
      const double del = d * c;
      h *= del;
      if (half == 1 && std::fabs(del - 1.0) < kSettled) return true;
    }
  }
  return false;
}

// Sums weight(j) * term(j) over the Poisson(mu) weights, from the mode outward in
// both directions until the weights left are negligible.
bool PoissonMixture(double mu, const std::function<bool(int, double&)>& term, double& result) {
  if (!(mu <= 1.0e9)) return false;  // beyond any noncentrality a command meets
  const int mode = static_cast<int>(std::floor(mu));
  const double modeWeight = PoissonTerm(mode, mu);
  double sum = 0.0;
  double w = modeWeight;
  for (int j = mode; j >= 0; --j) {  // downward from the mode
    double t = 0.0;
    if (!term(j, t)) return false;
    sum += w * t;
    w *= j / mu;
    if (w < 1.0e-18) break;
  }
  w = modeWeight;
  for (int j = mode + 1; j <= mode + kMaxTerms; ++j) {  // upward from the mode
    w *= mu / j;
    if (w < 1.0e-18) break;
    double t = 0.0;
    if (!term(j, t)) return false;
    sum += w * t;
  }
  result = sum;
  return true;
}

}  // namespace

double PoissonTerm(double a, double x) {
  if (x == 0.0) return a == 0.0 ? 1.0 : 0.0;
  if (a == 0.0) return std::exp(-x);
  if (std::isinf(x)) return 0.0;
  return std::exp(-StirlingError(a) - Deviance(a, x)) / std::sqrt(2.0 * std::numbers::pi * a);
}

bool GammaRatio(double a, double x, double& p, double& q) {
  if (x <= 0.0) {
    p = 0.0;
    q = 1.0;
    return true;
  }
  if (std::isinf(x)) {
    p = 1.0;
    q = 0.0;
    return true;
  }
  const double front = PoissonTerm(a, x);  // x^a e^-x / Gamma(a + 1)
  if (x < a + 1.0) {
    // P = front * (1 + x/(a+1) + x^2/((a+1)(a+2)) + ...)
    double sum = 1.0, term = 1.0;
    for (int n = 1;; ++n) {
      if (n > kMaxTerms) return false;
      term *= x / (a + n);
      sum += term;
      if (term < sum * kSettled) break;
    }
    p = front * sum;
    q = 1.0 - p;
    return true;
  }
  // Q = a * front * 1/(x+1-a- 1(1-a)/(x+3-a- 2(2-a)/(x+5-a- ...)))
  double b = x + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int i = 1;; ++i) {
    if (i > kMaxTerms) return false;
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < kSettled) break;
  }
  q = a * front * h;
  p = 1.0 - q;
  return true;
}

bool BetaRatio(double a, double b, double x, double y, double& w, double& w1) {
  double h = 0.0;
  if (x <= (a + 1.0) / (a + b + 2.0)) {
    if (!BetaFraction(a, b, x, y, h)) return false;
    w = BetaFront(a, b, x, y) * h;
    w1 = 1.0 - w;
  } else {
    if (!BetaFraction(b, a, y, x, h)) return false;
    w1 = BetaFront(b, a, y, x) * h;
    w = 1.0 - w1;
  }
  return true;
}

bool NoncentralChiSquare(double x, double df, double lambda, double& result) {
  return PoissonMixture(
      0.5 * lambda,
      [&](int j, double& t) {
        double q = 0.0;
        return GammaRatio(0.5 * df + j, 0.5 * x, t, q);
      },
      result);
}

bool NoncentralF(double y, double yc, double df1, double df2, double lambda, double& result) {
  return PoissonMixture(
      0.5 * lambda,
      [&](int j, double& t) {
        double complement = 0.0;
        return BetaRatio(0.5 * df1 + j, 0.5 * df2, y, yc, t, complement);
      },
      result);
}

}  // namespace distrib

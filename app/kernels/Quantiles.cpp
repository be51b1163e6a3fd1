// Normal, t and chi-square quantiles (see Quantiles.h).
#include "kernels/Quantiles.h"

#include <cmath>
#include <numbers>

#include "kernels/KernelReports.h"
#include "kernels/SpecialFunctions.h"
#include "qvxmessages.h"
#include "qvxseverities.h"

#include "kernels/NormalQuantile.h"
#include "kernels/TailQuantile.h"
#include "qvxconsts.h"

namespace {

// Turns probabilities into normal, t and chi-square values. For whole degrees of freedom, TCRIT
// and TQUANT convert their own tail convention to a two-tailed probability and pass it to TCRIT2,
// which has closed forms for 1 and 2 and an expansion beyond; mCentralTQuantile takes fractional
// degrees and inverts a beta ratio instead. CHIQUANT picks a starting value by region, then
// refines it with Taylor steps against the incomplete gamma function. POLYEV supplies the normal
// deviate to both the t expansion and one chi-square start, while PINV goes through INVNORMAL.
constexpr double kPi = std::numbers::pi;

// ACM 396's expansion for three or more degrees of freedom.
double TCrit2General(double P, INT4 N) {
  const double n = N;
  const double a = 1.0 / (n - 0.5);
  const double b = 48.0 / (a * a);
  double c = ((20700.0 * a / b - 98.0) * a - 16.0) * a + 96.36;
  const double d = ((94.5 / (b + c) - 3.0) / b + 1.0) * std::sqrt(a * kPi / 2.0) * n;
  double y = std::pow(d * P, 2.0 / n);
  const double half = 0.5 * P;
  INT4 fault = 0;
  const double x = POLYEV(half, fault);
  // y is small far out in the tail, where the other branch's expansion in y applies. With n = 10
  // and P = 0.05, y is about 0.73 against a limit of 0.155, so the normal expansion is used; with
  // n = 3 and P = 0.001 it is about 0.018 against 0.45.
  if (y > a + 0.05) {
    // Asymptotic expansion about the normal deviate.
    y = x * x;
    if (N < 5) c += 0.3 * (n - 4.5) * (x + 0.6);
    c = (((0.05 * d * x - 5.0) * x - 7.0) * x - 2.0) * x + b + c;
    y = (((((0.4 * y + 6.3) * y + 36.0) * y + 94.5) / c - y - 3.0) / b + 1.0) * x;
    // Squaring drops the sign of x, which is at or below 0 because it is the lower deviate of P /
    // 2. From here on y stands for t^2 / n.
    y = a * y * y;
    // For small y the two-term series avoids the cancellation in exp(y) - 1.
    y = y > 0.002 ? std::exp(y) - 1.0 : (0.5 * y + 1.0) * y;
  } else {
    y = ((1.0 / (((n + 6.0) / (n * y) - 0.089 * d - 0.822) * (n + 2.0) * 3.0) + 0.5 / (n + 4.0)) * y -
         1.0) * (n + 1.0) / (n + 2.0) +
        1.0 / y;
  }
  return std::sqrt(n * y);
}

// AS 91 caps each of its iterations at this many steps; they settle in a handful.
constexpr int kChiquantMaxIterations = 1000;
constexpr double kChiquantE = 5.0E-7;
constexpr double kLn2 = 0.6931471805;

// Starting value for V <= 0.32 (and not a small chi-square): Newton steps on the
// approximation of the upper tail, to 1% relative. False when it did not settle.
bool SmallDfStart(double P, double g, double c, double& ch) {
  ch = 0.4;
  const double a = std::log(1.0 - P);
  for (int i = 0; i < kChiquantMaxIterations; ++i) {
    const double q = ch;
    const double p1 = 1.0 + ch * (4.67 + ch);
    const double p2 = ch * (6.73 + ch * (6.66 + ch));
    const double t = -0.5 + (4.67 + 2.0 * ch) / p1 - (6.73 + ch * (13.32 + 3.0 * ch)) / p2;
    ch -= (1.0 - std::exp(a + g + 0.5 * ch + c * kLn2) * p2 / p1) / t;
    if (!(std::fabs(q / ch - 1.0) > 0.01)) return true;
  }
  return false;
}

// One seven-term Taylor step of AS 91; false when the incomplete gamma faulted.
bool TaylorStep(double P, double xx, double c, double g, double& ch) {
  const double p1 = 0.5 * ch;
  INT4 fault = 0;
  const double p2 = P - GAMINC(p1, xx, fault);
  if (fault != 0) return false;
  // t is the Newton step: the probability still missing divided by the chi-square density at ch.
  // The terms s1 to s6 correct it for the density's curvature.
  const double t = p2 * std::exp(xx * kLn2 + g + p1 - c * std::log(ch));
  const double b = t / ch;
  const double a = 0.5 * t - b * c;
  const double s1 = (210.0 + a * (140.0 + a * (105.0 + a * (84.0 + a * (70.0 + 60.0 * a))))) * (1.0 / 420.0);
  const double s2 = (420.0 + a * (735.0 + a * (966.0 + a * (1141.0 + 1278.0 * a)))) * (1.0 / 2520.0);
  const double s3 = (210.0 + a * (462.0 + a * (707.0 + 932.0 * a))) * (1.0 / 2520.0);
  const double s4 =
      (252.0 + a * (672.0 + 1182.0 * a) + c * (294.0 + a * (889.0 + 1740.0 * a))) * (1.0 / 5040.0);
  const double s5 = (84.0 + 264.0 * a + c * (175.0 + 606.0 * a)) * (1.0 / 2520.0);
  const double s6 = (120.0 + c * (346.0 + 127.0 * c)) * (1.0 / 5040.0);
  ch += t * (1.0 + 0.5 * t * s1 - b * c * (s1 - b * (s2 - b * (s3 - b * (s4 - b * (s5 - b * s6))))));
  return true;
}

}  // namespace

double POLYEV(const double& P, INT4& fault) {
  constexpr double p0 = -0.322232431088, p1 = -1.0, p2 = -0.342242088547, p3 = -0.0204231210245,
                   p4 = -0.453642210148E-4;
  constexpr double q0 = 0.099348462606, q1 = 0.588581570495, q2 = 0.531103462366, q3 = 0.10353775285,
                   q4 = 0.0038560700634;
  fault = 0;
  // Works on the smaller tail and restores the sign at the end, so P and 1 - P give opposite
  // deviates.
  const double ps = P > 0.5 ? 1.0 - P : P;
  if (ps < 1.0E-20) {
    fault = 1;
    return P <= 0.5 ? -1.0E+35 : 1.0E+35;
  }
  // The rational approximation need not give exactly 0 at the median, so it is set here.
  if (ps == 0.5) return 0.0;
  const double y = std::sqrt(std::log(1.0 / (ps * ps)));
  const double z = y + ((((y * p4 + p3) * y + p2) * y + p1) * y + p0) /
                           ((((y * q4 + q3) * y + q2) * y + q1) * y + q0);
  return P <= 0.5 ? -z : z;
}

double PINV(const double& p) {
  if (!(p > 0.0 && p < 1.0)) {
    mKernelReports().message(msg::kSystemError, sev::kSevere);
    return kMissingValue;
  }
  double x = 0.0;
  INVNORMAL(p, x);
  // Written as a negated comparison so that a NaN is reported as well as a missing value.
  if (!(x < kMissingValue)) mKernelReports().message(msg::kSystemError, sev::kSevere);
  return x;
}

// P is the two-tailed probability P(|T| > t), so the result is not negative. For N = 2 and P =
// 0.05 the closed form gives sqrt(2 / 0.0975 - 2), about 4.303.
double TCRIT2(const double& P, const INT4& N) {
  if (N == 2) return std::sqrt(2.0 / (P * (2.0 - P)) - 2.0);
  if (N == 1) return std::cos(P * kPi / 2.0) / std::sin(P * kPi / 2.0);
  return TCrit2General(P, N);
}

void TCRIT(const double& p, const INT4& df, const INT4& tails, double& result) {
  if (df < 1 || p >= 1.0 || p <= 0.0) {
    mKernelReports().message(msg::kImpossible, sev::kSevere);
    result = 0.0;
    return;
  }
  if (tails == 1) {
    // P(T > t) = p. Above 0.5 the critical value lies below 0.
    if (p < 0.5) result = TCRIT2(2.0 * p, df);
    else if (p == 0.5) result = 0.0;
    else result = -TCRIT2(2.0 * (1.0 - p), df);
  } else if (tails == 2) {
    result = TCRIT2(p, df);
  } else {
    // result is left unassigned on this path.
    MathUtilInternalError("070200");
  }
}

// p is the lower-tail probability, so the sign is the reverse of TCRIT's one-tailed result: p =
// 0.975 with df = 1 becomes TCRIT2(0.05, 1), about 12.71.
double TQUANT(const double& p, const INT4& df) {
  if (p < 0.5) return -TCRIT2(2.0 * p, df);
  if (p == 0.5) return 0.0;
  return TCRIT2(2.0 * (1.0 - p), df);
}

// For t >= 0, P(|T| > t) = I_y(df/2, 1/2) with y = df / (df + t^2), and
// 1 - P(|T| > t) = I_x(1/2, df/2) with x = 1 - y.
double mCentralTQuantile(double p, double df) {
  const double w = 2.0 * (p < 0.5 ? p : 1.0 - p);
  const double half = df / 2.0;
  const double logBeta = LNGAMMA(half) + LNGAMMA(0.5) - LNGAMMA(half + 0.5);
  double v = 0.0, miss = 0.0, t = 0.0;
  // Solves for whichever of the two complementary probabilities is below or at one half. Near the
  // centre v is then small and t is formed from it directly, without subtracting from 1.
  if (w < 0.5) {
    if (mBetaRatioQuantile(w, half, 0.5, logBeta, v, miss) == TailQuantileStatus::kFailed) return kMissingValue;
    t = std::sqrt(df) * std::sqrt(0.5 + (0.5 - v)) / std::sqrt(v);
  } else {
    if (mBetaRatioQuantile(1.0 - w, 0.5, half, logBeta, v, miss) == TailQuantileStatus::kFailed)
      return kMissingValue;
    t = std::sqrt(df) * std::sqrt(v) / std::sqrt(0.5 + (0.5 - v));
  }
  return p < 0.5 ? -t : t;
}

double CHIQUANT(const double& P, const double& V, INT4& fault) {
  // fault is set before each test so that an early return carries its code: 1 for P out of range,
  // 2 for V not positive; later 3 means the incomplete gamma faulted and 4 no convergence.
  fault = 1;
  if (P < 0.000002 || P > 0.999998) return -1.0;
  fault = 2;
  if (V <= 0.0) return -1.0;
  fault = 0;
  const double xx = 0.5 * V;
  const double c = xx - 1.0;
  const double g = LNGAMMA(xx);
  double ch = 0.0;
  if (V < -1.24 * std::log(P)) {
    // Inverts the leading term of the lower tail's series, P = (ch/2)^xx / Gamma(xx + 1). For V =
    // 2 and P = 0.01 it gives 0.02; the exact value is 0.0201.
    ch = std::pow(P * xx * std::exp(g + xx * kLn2), 1.0 / xx);
    if (ch < kChiquantE) return ch;
  } else if (V <= 0.32) {
    // The preceding test leaves only P above about 0.77 for this branch.
    if (!SmallDfStart(P, g, c, ch)) {
      MathUtilNoConvergence();
      fault = 4;
      return -1.0;
    }
  } else {
    INT4 normalFault = 0;
    const double x = POLYEV(P, normalFault);
    const double p1 = 0.222222 / V;
    // Wilson-Hilferty cube approximation, 0.222222 / V being 2 / (9 V). POLYEV cannot fault here,
    // since P has been held to 0.000002 through 0.999998.
    ch = V * std::pow(x * std::sqrt(p1) + 1.0 - p1, 3);
    // Far in the upper tail the start comes instead from the leading term of 1 - P, with the cube
    // value inside the logarithm.
    if (ch > 2.2 * V + 6.0) ch = -2.0 * (std::log(1.0 - P) - c * std::log(0.5 * ch) + g);
  }
  for (int i = 0; i < kChiquantMaxIterations; ++i) {
    const double q = ch;
    if (!TaylorStep(P, xx, c, g, ch)) {
      fault = 3;
      return -1.0;
    }
    if (!(std::fabs(q / ch - 1.0) > kChiquantE)) return ch;
  }
  MathUtilNoConvergence();
  fault = 4;
  return -1.0;
}

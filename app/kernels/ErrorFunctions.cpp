// Gamma function, error functions and exponential auxiliaries (see
// ErrorFunctions.h). Coefficients from ACM TOMS 708.
#include "kernels/ErrorFunctions.h"

#include <cmath>

#include "kernels/LogRational.h"
#include "kernels/MachineConstants.h"

namespace cdflib {

namespace {

// Enters just the reflection formula of GAMMAFN, for arguments of -15 and below.
constexpr double kPi = 3.1415926535898;

// 1/sqrt(pi).
constexpr double kRecipSqrtPi = 0.564189583547756;

// erf(x) = x a(x^2)/b(x^2) for |x| <= 0.5.
constexpr double kA[5] = {7.7105849500132E-5, -0.00133733772997339, 0.0323076579225834, 0.0479137145607681,
                          0.128379167095513};
constexpr double kB[3] = {0.00301048631703895, 0.0538971687740286, 0.375795757275549};
// erfc(x) = e^(-x^2) p(x)/q(x) for 0.5 < x <= 4.
constexpr double kP[8] = {-1.36864857382717E-7, 0.564195517478974, 7.21175825088309, 43.1622272220567,
                          152.98928504694,      339.320816734344,  451.918953711873, 300.459261020162};
constexpr double kQ[8] = {1.0,              12.7827273196294, 77.0001529352295, 277.585444743988,
                          638.980264465631, 931.35409485061,  790.950925327898, 300.459260956983};
// erfc(x) = e^(-x^2) (1/sqrt(pi) - r(t)/(x^2 s(t)))/x with t = 1/x^2, for x > 4.
constexpr double kR[5] = {2.10144126479064, 26.2370141675169, 21.3688200555087, 4.6580782871847, 0.282094791773523};
constexpr double kS[4] = {94.153775055546, 187.11481179959, 99.0191814623914, 18.0124575948747};

double SmallRatio(double t) {
  // kA[4] holds the excess of the constant term over 1, hence the added 1.0: at t = 0 the ratio is
  // 1.128379..., which is 2/sqrt(pi), the slope of erf at 0.
  const double top = (((kA[0] * t + kA[1]) * t + kA[2]) * t + kA[3]) * t + kA[4] + 1.0;
  const double bot = ((kB[0] * t + kB[1]) * t + kB[2]) * t + 1.0;
  return top / bot;
}

// Takes |x| and yields e^(x^2) erfc(|x|); the caller multiplies by e^(-x^2) unless it wants the
// scaled value.
double MiddleRatio(double ax) {
  double top = kP[0], bot = kQ[0];
  for (int i = 1; i < 8; ++i) {
    top = top * ax + kP[i];
    bot = bot * ax + kQ[i];
  }
  return top / bot;
}

double LargeRatio(double t) {
  const double top = (((kR[0] * t + kR[1]) * t + kR[2]) * t + kR[3]) * t + kR[4];
  const double bot = (((kS[0] * t + kS[1]) * t + kS[2]) * t + kS[3]) * t + 1.0;
  return top / bot;
}

}  // namespace

double GAMMAFN(const double& a) {
  constexpr double d = 0.41893853320467274178;  // 0.5 (ln(2 pi) - 1)
  constexpr double r1 = 0.820756370353826E-3, r2 = -0.595156336428591E-3, r3 = 0.793650663183693E-3,
                   r4 = -0.277777777770481E-2, r5 = 0.833333333333333E-1;
  constexpr double p[7] = {0.539637273585445E-3, 0.261939260042690E-2, 0.204493667594920E-1, 0.730981088720487E-1,
                           0.279648642639792,    0.553413866010467,    1.0};
  constexpr double q[7] = {-0.832979206704073E-3, 0.470059485860584E-2, 0.225211131035340E-1, -0.170458969313360,
                           -0.567902761974940E-1, 0.113062953091122E+1, 1.0};
  double x = a;
  if (std::fabs(a) < 15.0) {
    // Reduce to Gamma(1 + x) with 0 <= x < 1; t collects the factors.
    double t = 1.0;
    // Truncation is towards zero, so m is -1 for 0 < a < 1 and for -1 < a <= 0; the test on a
    // below separates the two.
    int m = static_cast<int>(a) - 1;
    if (m >= 0) {
      for (int j = 1; j <= m; ++j) {
        // For a = 3.5, m is 2: t becomes 2.5 * 1.5 = 3.75 and x ends at 0.5, so the result is 3.75
        // * Gamma(1.5).
        x -= 1.0;
        t *= x;
      }
      x -= 1.0;
    } else {
      t = a;
      if (a <= 0.0) {
        m = -m - 1;
        // Climbs to the positive side: a = -2.5 gives t = (-2.5)(-1.5)(-0.5)(0.5) = -0.9375 and x
        // = 0.5, and the result is Gamma(1.5) / t. A non-positive integer meets a zero factor,
        // which is the pole reported as 0.
        for (int j = 1; j <= m; ++j) {
          x += 1.0;
          t *= x;
        }
        x = x + 0.5 + 0.5;
        t *= x;
        if (t == 0.0) return 0.0;
      }
      // Gamma(a) is 1/a to working precision here; the product test comes first so that a
      // reciprocal out of range is reported as 0.
      if (std::fabs(t) < 1.0E-30) {
        if (std::fabs(t) * MACHREAL(3) <= 1.0001) return 0.0;
        return 1.0 / t;
      }
    }
    double top = p[0], bot = q[0];
    for (int i = 1; i < 7; ++i) {
      top = p[i] + x * top;
      bot = q[i] + x * bot;
    }
    const double g = top / bot;
    return a >= 1.0 ? g * t : g / t;
  }
  if (std::fabs(a) >= 1000.0) return 0.0;
  double s = 0.0;
  if (a <= 0.0) {
    x = -a;
    const double n = std::floor(x);
    double t = x - n;
    // sin(pi t) = sin(pi (1 - t)), so the smaller argument serves just below a whole number.
    if (t > 0.9) t = 1.0 - t;
    s = std::sin(kPi * t) / kPi;
    // The sign of Gamma alternates between negative integers: a = -15.5 has n = 15, s stays
    // positive and so is the result.
    if (std::fmod(n, 2.0) == 0.0) s = -s;
    if (s == 0.0) return 0.0;
  }
  // Stirling's series.
  const double t = 1.0 / (x * x);
  double g = ((((r1 * t + r2) * t + r3) * t + r4) * t + r5) / x;
  g = d + g + (x - 0.5) * (std::log(x) - 1.0);
  // Applies to negative a too, where the huge Gamma(|a|) would stand in the denominator.
  if (g > 0.99999 * EXPLIMIT(0)) return 0.0;
  double result = std::exp(g);
  // Reflection: Gamma(-x) = 1 / (x s Gamma(x)), with the sign already in s.
  if (a < 0.0) result = 1.0 / (result * s) / x;
  return result;
}

double ERRFN(const double& x) {
  const double ax = std::fabs(x);
  // The factor x keeps the sign and the relative accuracy near 0; the other ranges work on |x| and
  // restore the sign at the end.
  if (ax <= 0.5) return x * SmallRatio(x * x);
  double result = 0.0;
  if (ax <= 4.0) {
    result = 0.5 - std::exp(-x * x) * MiddleRatio(ax) + 0.5;
  } else {
    if (ax >= 5.8) return x > 0.0 ? 1.0 : -1.0;
    const double x2 = x * x;
    const double t = 1.0 / x2;
    const double tail = (kRecipSqrtPi - LargeRatio(t) / x2) / ax;
    result = 0.5 - std::exp(-x2) * tail + 0.5;
  }
  return x < 0.0 ? -result : result;
}

double ERFCOMP(const INT4& flag, const double& x) {
  const double ax = std::fabs(x);
  if (ax <= 0.5) {
    const double t = x * x;
    double result = 0.5 - x * SmallRatio(t) + 0.5;
    if (flag != 0) result *= std::exp(t);
    return result;
  }
  double result = 0.0;
  if (ax <= 4.0) {
    result = MiddleRatio(ax);
  } else {
    // erfc is 2 to working precision this far left, so the tail is not evaluated.
    if (x <= -5.6) return flag != 0 ? 2.0 * std::exp(x * x) : 2.0;
    // The scaled form skips this cutoff because it needs no e^(-x^2), and so stays nonzero long
    // after erfc itself has vanished.
    if (flag == 0 && (x > 100.0 || x * x > -EXPLIMIT(1))) return 0.0;
    const double t = 1.0 / (x * x);
    result = (kRecipSqrtPi - t * LargeRatio(t)) / ax;
  }
  if (flag != 0) {
    // From erfc(x) = 2 - erfc(-x), multiplied through by e^(x^2).
    if (x < 0.0) result = 2.0 * std::exp(x * x) - result;
    return result;
  }
  result *= std::exp(-x * x);
  if (x < 0.0) result = 2.0 - result;
  return result;
}

double EXPMINUS1(const double& x) {
  constexpr double p1 = 9.14041914819518E-10, p2 = 0.0238082361044469;
  constexpr double q1 = -0.499999999085958, q2 = 0.107141568980644, q3 = -0.0119041179760821,
                   q4 = 5.95130811860248E-4;
  // Subtracting 1 from e^x would cancel here: at x = 1.0E-10 about six digits would survive. The
  // factor x outside the ratio avoids that.
  if (std::fabs(x) <= 0.15) {
    return x * (((p2 * x + p1) * x + 1.0) / ((((q4 * x + q3) * x + q2) * x + q1) * x + 1.0));
  }
  const double w = std::exp(x);
  // The form w (1 - 1/w) equals w - 1.
  if (x > 0.0) return w * (0.5 + (0.5 - 1.0 / w));
  return (w - 0.5) - 0.5;
}

double XM1MINLOG(const double& x) {
  if (x < 0.61 || x > 1.57) return ((x - 0.5) - 0.5) - std::log(x);
  if (x < 0.82) {
    // With x = 0.7 (1 + u), x - 1 - ln x = (u - ln(1 + u)) + (-0.3 - ln 0.7) - 0.3 u. The switch
    // points keep |u| below 0.18 here and in the next branch.
    const double u = (x - 0.7) / 0.7;
    return detail::ReducedLogForm(u, detail::kReducedLogLow - u * 0.3);
  }
  if (x > 1.18) {
    // Likewise x = (1 + u) 4/3, which leaves 1/3 - ln(4/3) + u/3 beside u - ln(1 + u).
    const double u = x * 0.75 - 1.0;
    return detail::ReducedLogForm(u, detail::kReducedLogHigh + u / 3.0);
  }
  return detail::ReducedLogForm((x - 0.5) - 0.5, 0.0);
}

}  // namespace cdflib

// Log-gamma and beta support functions (see GammaSupport.h). Coefficients are
// those of ACM TOMS 708 and, for the digamma function, of Cody, Strecok and
// Thacher (1973).
#include "kernels/GammaSupport.h"

#include <algorithm>
#include <cmath>

#include "kernels/LogRational.h"
#include "kernels/MachineConstants.h"

namespace cdflib {

namespace {

// 0.5 ln(2 pi) and 0.5 (ln(2 pi) - 1).
constexpr double kHalfLnTwoPi = 0.918938533204673;
constexpr double kHalfLnTwoPiMinusHalf = 0.418938533204673;

// The correction series of Stirling's formula in 1/x^2, shared by LGAMMAPOS,
// LBETACORR and LGAMMARATIO.
constexpr double kC0 = 0.0833333333333333, kC1 = -0.00277777777760991, kC2 = 7.9365066682539E-4,
                 kC3 = -5.9520293135187E-4, kC4 = 8.37308034031215E-4, kC5 = -0.00165322962780713;

// The partial sums s3 ... s11 of the correction series for the pair a <= b, as
// h = a/b gives them; `t` is 1/b^2. Returns the sum times c/b.
double PairCorrection(double x, double c, double b) {
  // With x = b/(a + b) and c = 1 - x, 1 - x^n = c (1 + x + ... + x^(n-1)), and s_n is that
  // bracket. The result is thus the Stirling correction of b less that of a + b, without
  // subtracting two nearly equal series. For x = 0.5, s3 = 1.75 and c s3 = 0.875 = 1 - 0.5^3.
  const double x2 = x * x;
  const double s3 = x + x2 + 1.0;
  const double s5 = x + x2 * s3 + 1.0;
  const double s7 = x + x2 * s5 + 1.0;
  const double s9 = x + x2 * s7 + 1.0;
  const double s11 = x + x2 * s9 + 1.0;
  double t = 1.0 / b;
  t *= t;
  const double w = ((((kC5 * s11 * t + kC4 * s9) * t + kC3 * s7) * t + kC2 * s5) * t + kC1 * s3) * t + kC0;
  return w * (c / b);
}

}  // namespace

// e^(mu + x). The exponents are added first when their signs differ and the sum does not fall on
// mu's side of 0: for mu = -800 and x = 801 the separate factors would be 0 and infinity, while
// the sum gives e^1. Otherwise the two exponentials are multiplied.
double EXPSUM(const INT4& mu, const double& x) {
  if (x > 0.0) {
    if (mu <= 0) {
      const double w = mu + x;
      if (w >= 0.0) return std::exp(w);
    }
  } else {
    if (mu >= 0) {
      const double w = mu + x;
      if (w <= 0.0) return std::exp(w);
    }
  }
  const double w = mu;
  return std::exp(w) * std::exp(x);
}

double LOG1P(const double& a) {
  constexpr double p1 = -1.29418923021993, p2 = 0.405303492862024, p3 = -0.0178874546012214;
  constexpr double q1 = -1.62752256355323, q2 = 0.747811014037616, q3 = -0.0845104217945565;
  if (std::fabs(a) > 0.375) return std::log(1.0 + a);
  // ln(1 + a) = ln((1 + t)/(1 - t)) = 2 t (1 + t^2/3 + ...), so the ratio w is a function of t^2
  // near 1. Forming 1 + a first would lose the low digits of a small a.
  const double t = a / (a + 2.0);
  const double t2 = t * t;
  const double w = (((p3 * t2 + p2) * t2 + p1) * t2 + 1.0) / (((q3 * t2 + q2) * t2 + q1) * t2 + 1.0);
  return 2.0 * t * w;
}

// x - ln(1 + x), the counterpart of XM1MINLOG with the argument and the switch points moved by 1.
// Passing x itself keeps digits that 1 + x would drop: for x = 1.0E-12 the result is about x^2/2,
// far below the rounding error of a direct subtraction.
double XMINLOG1P(const double& x) {
  if (x < -0.39 || x > 0.57) {
    const double w = x + 0.5 + 0.5;
    return x - std::log(w);
  }
  if (x < -0.18) {
    // 1 + x = 0.7 (1 + h); in the branch after it, 1 + x = (1 + h) 4/3.
    const double h = (x + 0.3) / 0.7;
    return detail::ReducedLogForm(h, detail::kReducedLogLow - h * 0.3);
  }
  if (x > 0.18) {
    const double h = x * 0.75 - 0.25;
    return detail::ReducedLogForm(h, detail::kReducedLogHigh + h / 3.0);
  }
  return detail::ReducedLogForm(x, 0.0);
}

// 1/Gamma(1 + a) - 1. Above a = 0.5 the argument is shifted to t = a - 1 and the result recovered
// through Gamma(1 + a) = a Gamma(a), so a from -0.5 to 1.5 keeps t within [-0.5, 0.5]. The sign of
// t selects the approximation, the sign of d the way back.
double GAMMA1M1(const double& a) {
  constexpr double p[7] = {0.577215664901533,  -0.409078193005776, -0.230975380857675, 0.0597275330452234,
                           0.0076696818164949, -0.00514889771323592, 5.89597428611429E-4};
  constexpr double q[5] = {1.0, 0.427569613095214, 0.158451672430138, 0.0261132021441447, 0.00423244297896961};
  constexpr double r[9] = {-0.422784335098468, -0.771330383816272,  -0.244757765222226,
                           0.118378989872749,  9.30357293360349E-4, -0.0118290993445146,
                           0.00223047661158249, 2.66505979058923E-4, -1.32674909766242E-4};
  constexpr double s1 = 0.273076135303957, s2 = 0.0559398236957378;
  double t = a;
  const double d = a - 0.5;
  if (d > 0.0) t = d - 0.5;
  if (t < 0.0) {
    const double top =
        (((((((r[8] * t + r[7]) * t + r[6]) * t + r[5]) * t + r[4]) * t + r[3]) * t + r[2]) * t + r[1]) * t +
        r[0];
    const double bot = (s2 * t + s1) * t + 1.0;
    const double w = top / bot;
    // Here 1/Gamma(1 + t) = 1 + t (w + 1); dividing by a = 1 + t and subtracting 1 leaves t w / a,
    // with no cancellation.
    if (d > 0.0) return t * w / a;
    return a * (w + 0.5 + 0.5);
  }
  // a = 0 and a = 1, where Gamma(1 + a) is exactly 1.
  if (t == 0.0) return 0.0;
  const double top = (((((p[6] * t + p[5]) * t + p[4]) * t + p[3]) * t + p[2]) * t + p[1]) * t + p[0];
  const double bot = (((q[4] * t + q[3]) * t + q[2]) * t + q[1]) * t + 1.0;
  const double w = top / bot;
  // For a = 1.5, t = 0.5 and w is about 0.2568, giving (0.5 / 1.5)(-0.7432) = -0.2477, which is
  // 1/Gamma(2.5) - 1.
  if (d > 0.0) return t / a * (w - 0.5 - 0.5);
  return a * w;
}

// ln Gamma(1 + a) vanishes at a = 0 and a = 1. Each branch takes the nearer root out as a factor,
// so the result keeps its relative accuracy around both.
double LGAMMA1P(const double& a) {
  constexpr double p0 = 0.577215664901533, p1 = 0.844203922187225, p2 = -0.168860593646662,
                   p3 = -0.780427615533591, p4 = -0.402055799310489, p5 = -0.0673562214325671,
                   p6 = -0.00271935708322958;
  constexpr double q1 = 2.88743195473681, q2 = 3.12755088914843, q3 = 1.56875193295039, q4 = 0.361951990101499,
                   q5 = 0.0325038868253937, q6 = 6.67465618796164E-4;
  constexpr double r0 = 0.422784335098467, r1 = 0.848044614534529, r2 = 0.565221050691933,
                   r3 = 0.156513060486551, r4 = 0.017050248402265, r5 = 4.97958207639485E-4;
  constexpr double s1 = 1.24313399877507, s2 = 0.548042109832463, s3 = 0.10155218743983, s4 = 0.00713309612391,
                   s5 = 1.16165475989616E-4;
  if (a < 0.6) {
    const double w = ((((((p6 * a + p5) * a + p4) * a + p3) * a + p2) * a + p1) * a + p0) /
                     ((((((q6 * a + q5) * a + q4) * a + q3) * a + q2) * a + q1) * a + 1.0);
    return -a * w;
  }
  const double x = a - 0.5 - 0.5;
  const double w = (((((r5 * x + r4) * x + r3) * x + r2) * x + r1) * x + r0) /
                   (((((s5 * x + s4) * x + s3) * x + s2) * x + s1) * x + 1.0);
  return x * w;
}

// ln Gamma(a) for a > 0; the first branch needs ln a. Arguments below 10 are brought by the
// recurrence into the range of LGAMMA1P, larger ones use Stirling's series.
double LGAMMAPOS(const double& a) {
  if (a <= 0.8) return LGAMMA1P(a) - std::log(a);
  if (a <= 2.25) return LGAMMA1P(a - 0.5 - 0.5);
  if (a < 10.0) {
    // Leaves t in [1.25, 2.25). For a = 5.5, n = 4, t ends at 1.5 and w = 4.5 * 3.5 * 2.5 * 1.5 =
    // 59.0625.
    const int n = static_cast<int>(a - 1.25);
    double t = a, w = 1.0;
    for (int i = 1; i <= n; ++i) {
      t -= 1.0;
      w *= t;
    }
    return LGAMMA1P(t - 1.0) + std::log(w);
  }
  const double t = 1.0 / (a * a);
  const double w = (((((kC5 * t + kC4) * t + kC3) * t + kC2) * t + kC1) * t + kC0) / a;
  // The product contributes an extra +0.5 compared with the usual Stirling form, which the smaller
  // constant takes back.
  return kHalfLnTwoPiMinusHalf + w + (a - 0.5) * (std::log(a) - 1.0);
}

// ln Gamma(a + b) = ln Gamma(x + 2) for a and b between 1 and 2, the range LOGBETA passes. Zero,
// one or two recurrence steps keep the argument of LGAMMA1P at 1.25 or less: a + b = 3.5 gives x =
// 1.5 and LGAMMA1P(0.5) + ln(3.75).
double LGAMMASUM(const double& a, const double& b) {
  const double x = a + b - 2.0;
  if (x <= 0.25) return LGAMMA1P(x + 1.0);
  if (x <= 1.25) return LGAMMA1P(x) + LOG1P(x);
  return LGAMMA1P(x - 1.0) + std::log(x * (x + 1.0));
}

// The Stirling corrections of a0 and b0 less that of their sum. The smaller argument's own series
// is added directly, so it must be large enough for powers of 1/a^2 to converge; LOGBETA calls
// this from 8 up.
double LBETACORR(const double& a0, const double& b0) {
  const double a = std::min(a0, b0);
  const double b = std::max(a0, b0);
  const double h = a / b;
  const double c = h / (h + 1.0);
  const double x = 1.0 / (h + 1.0);
  const double w = PairCorrection(x, c, b);
  double t = 1.0 / a;
  t *= t;
  return (((((kC5 * t + kC4) * t + kC3) * t + kC2) * t + kC1) * t + kC0) / a + w;
}

// ln(Gamma(b) / Gamma(a + b)) for large b, where subtracting two log-gammas would cancel. Both
// branches compute the same c = a/(a + b), x = b/(a + b) and d = a + b - 0.5, dividing the smaller
// by the larger.
double LGAMMARATIO(const double& a, const double& b) {
  double h = 0.0, c = 0.0, x = 0.0, d = 0.0;
  if (a > b) {
    h = b / a;
    c = 1.0 / (h + 1.0);
    x = h / (h + 1.0);
    d = a + (b - 0.5);
  } else {
    h = a / b;
    c = h / (h + 1.0);
    x = 1.0 / (h + 1.0);
    d = b + (a - 0.5);
  }
  const double w = PairCorrection(x, c, b);
  const double ratio = a / b;
  const double u = d * LOG1P(ratio);
  const double v = a * (std::log(b) - 1.0);
  // The smaller of the two terms is subtracted first, to limit rounding; LOGBETA does the same.
  return u > v ? (w - v) - u : (w - u) - v;
}

// ln B(a, b), symmetric in its arguments. From 8 up both use Stirling's form; a smaller a is
// paired with LGAMMARATIO if b >= 8, and otherwise both are reduced to at most 2 for LGAMMASUM.
double LOGBETA(const double& a0, const double& b0) {
  double a = std::min(a0, b0);
  double b = std::max(a0, b0);
  if (a >= 8.0) {
    const double w = LBETACORR(a, b);
    const double h = a / b;
    const double c = h / (h + 1.0);
    const double u = -(a - 0.5) * std::log(c);
    const double v = b * LOG1P(h);
    const double head = std::log(b) * -0.5 + kHalfLnTwoPi + w;
    return u > v ? (head - v) - u : (head - u) - v;
  }
  if (a < 1.0) {
    if (b < 8.0) return LGAMMAPOS(a) + (LGAMMAPOS(b) - LGAMMAPOS(a + b));
    return LGAMMAPOS(a) + LGAMMARATIO(a, b);
  }
  double w = 0.0;
  if (a <= 2.0) {
    // For 2 < b < 8 neither test holds, and control goes on to the reduction of b with w still 0.
    if (b <= 2.0) return LGAMMAPOS(a) + LGAMMAPOS(b) - LGAMMASUM(a, b);
    if (b >= 8.0) return LGAMMAPOS(a) + LGAMMARATIO(a, b);
  } else {
    // 2 < a < 8: reduce a to at most 2.
    const int n = static_cast<int>(a - 1.0);
    if (b > 1000.0) {
      // B(a, b) = B(a - 1, b) (a - 1)/(a + b - 1). With b this large each factor is tiny, so b is
      // taken out of it and returned as n ln b.
      double product = 1.0;
      for (int i = 1; i <= n; ++i) {
        a -= 1.0;
        product *= a / (a / b + 1.0);
      }
      return (std::log(product) - n * std::log(b)) + (LGAMMAPOS(a) + LGAMMARATIO(a, b));
    }
    double product = 1.0;
    for (int i = 1; i <= n; ++i) {
      a -= 1.0;
      const double h = a / b;
      product *= h / (h + 1.0);
    }
    w = std::log(product);
    if (b >= 8.0) return w + LGAMMAPOS(a) + LGAMMARATIO(a, b);
  }
  // b < 8: reduce b to at most 2.
  const int n = static_cast<int>(b - 1.0);
  // Uses a as already reduced. For a = 1.5 and b = 4.5, z = (3.5/5)(2.5/4)(1.5/3) = 0.21875 and b
  // ends at 1.5.
  double z = 1.0;
  for (int i = 1; i <= n; ++i) {
    b -= 1.0;
    z *= b / (a + b);
  }
  return w + std::log(z) + (LGAMMAPOS(a) + (LGAMMAPOS(b) - LGAMMASUM(a, b)));
}

double DIGAMMA(const double& xx) {
  constexpr double piov4 = 0.785398163397448;
  constexpr double dx0 = 1.461632144968362341262659542325721325;
  constexpr double p1[7] = {0.0089538502298197, 4.77762828042627, 142.441585084029, 1186.45200713425,
                            3633.51846806499,   4138.10161269013, 1305.60269827897};
  constexpr double q1[6] = {44.8452573429826, 520.752771467162, 2210.0079924783,
                            3641.27349079381, 1908.310765963,   6.91091682714533E-6};
  constexpr double p2[4] = {-2.12940445131011, -7.01677227766759, -4.48616543918019, -0.648157123766197};
  constexpr double q2[4] = {32.2703493791143, 89.2920700481861, 54.6117738103215, 7.77788548522962};

  const double xmax1 = std::min(static_cast<double>(MACHINT(3)), 1.0 / MACHREAL(1));
  constexpr double xsmall = 1.0E-9;
  double x = xx;
  double aug = 0.0;
  if (x < 0.5) {
    // Reflection: psi(x) = psi(1 - x) - pi cot(pi x).
    if (std::fabs(x) <= xsmall) {
      // 0 is the failure value: also at negative integers and for negative arguments of magnitude
      // xmax1 or more.
      if (x == 0.0) return 0.0;
      aug = -1.0 / x;
    } else {
      double w = -x;
      // sgn carries pi/4 with the sign of -cot(pi x), so the factor 4 below completes pi.
      double sgn = piov4;
      if (w <= 0.0) {
        w = -w;
        sgn = -sgn;
      }
      if (w >= xmax1) return 0.0;
      // Reduce w to [0, 1) and then to the first octant.
      w -= static_cast<double>(static_cast<long long>(w));
      // nq is the quarter of the period that holds w. An odd quarter is mirrored so that z stays
      // within [0, pi/4], and the parity of (nq + 1)/2 picks cotangent or tangent. For x = 0.25,
      // nq = 1 and z = pi/4, so aug = -pi.
      int nq = static_cast<int>(w * 4.0);
      w = (w - nq * 0.25) * 4.0;
      int n = nq / 2;
      if (n + n != nq) w = 1.0 - w;
      const double z = piov4 * w;
      int m = n / 2;
      if (m + m != n) sgn = -sgn;
      n = (nq + 1) / 2;
      m = n / 2;
      m += m;
      if (m == n) {
        // z is 0 in this branch just when x is a negative integer, a pole.
        if (z == 0.0) return 0.0;
        aug = sgn * (std::cos(z) / std::sin(z) * 4.0);
      } else {
        aug = sgn * (std::sin(z) / std::cos(z) * 4.0);
      }
    }
    x = 1.0 - x;
  }
  if (x <= 3.0) {
    double den = x;
    double upper = p1[0] * x;
    for (int i = 1; i <= 5; ++i) {
      den = (den + q1[i - 1]) * x;
      upper = (upper + p1[i]) * x;
    }
    den = (upper + p1[6]) / (den + q1[5]);
    // dx0 is the positive zero of psi; keeping x - dx0 as a factor preserves relative accuracy
    // around it.
    return den * (x - dx0) + aug;
  }
  if (x < xmax1) {
    const double w = 1.0 / (x * x);
    double den = w;
    double upper = p2[0] * w;
    for (int i = 1; i <= 3; ++i) {
      den = (den + q2[i - 1]) * w;
      upper = (upper + p2[i]) * w;
    }
    // The asymptotic series ln x - 1/(2x) - 1/(12 x^2) + ...; from xmax1 on the logarithm alone
    // remains.
    aug = upper / (den + q2[3]) - 0.5 / x + aug;
  }
  return aug + std::log(x);
}

}  // namespace cdflib

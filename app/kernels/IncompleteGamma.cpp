// Incomplete gamma ratio and the gamma and chi-square distribution functions (see
// IncompleteGamma.h). The accuracy tables and the coefficients of Temme's uniform
// expansion are those of ACM TOMS 654.
#include "kernels/IncompleteGamma.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kernels/ErrorFunctions.h"
#include "kernels/GammaSupport.h"
#include "kernels/MachineConstants.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

// Computes the incomplete gamma ratios P(a, x) and Q(a, x) = 1 - P, and on top of them the gamma
// and chi-square distribution functions. INCGAMMA turns sel into an accuracy level, which fixes
// tolerances and switching points, then chooses a method by the size of a and by where x lies. The
// method finds one ratio directly, and SetP or SetQ derives the other. Mid-range a and large a far
// from x meet in FromLeadingFactor once r is known. A p of 2 reports failure and leaves q
// untouched.
constexpr double kLnTen = 2.30258509299405;
constexpr double kRecipSqrtTwoPi = 0.398942280401433;
constexpr double kSqrtPi = 1.77245385090552;
constexpr double kThird = 0.333333333333333;

// Indexed by the accuracy level 1, 2, 3.
constexpr double kRequiredAccuracy[3] = {5.0E-15, 5.0E-7, 5.0E-4};
constexpr double kLargeA[3] = {20.0, 14.0, 10.0};
// Divided by sqrt(a), this bounds abs(1 - x/a) for the expansion nearest x = a: at level 1 and a =
// 100 the bound is 2.5e-5.
constexpr double kBandFactor[3] = {0.25E-3, 0.25E-1, 0.14};
constexpr double kAsymptoticX[3] = {31.0, 17.0, 9.7};

// Temme's coefficients: dK0 is the constant term of the polynomial in z that
// multiplies u^K, dK its higher coefficients.
constexpr double d0[13] = {0.833333333333333E-01,  -0.148148148148148E-01, 0.115740740740741E-02,
                           0.352733686067019E-03,  -0.178755144032922E-03, 0.391926317852244E-04,
                           -0.218544851067999E-05, -0.185406221071516E-05, 0.829671134095309E-06,
                           -0.176659527368261E-06, 0.670785354340150E-08,  0.102618097842403E-07,
                           -0.438203601845335E-08};
constexpr double d10 = -0.185185185185185E-02;
constexpr double d1[12] = {-0.347222222222222E-02, 0.264550264550265E-02,  -0.990226337448560E-03,
                           0.205761316872428E-03,  -0.401877572016461E-06, -0.180985503344900E-04,
                           0.764916091608111E-05,  -0.161209008945634E-05, 0.464712780280743E-08,
                           0.137863344691572E-06,  -0.575254560351770E-07, 0.119516285997781E-07};
constexpr double d20 = 0.413359788359788E-02;
constexpr double d2[10] = {-0.268132716049383E-02, 0.771604938271605E-03,  0.200938786008230E-05,
                           -0.107366532263652E-03, 0.529234488291201E-04,  -0.127606351886187E-04,
                           0.342357873409614E-07,  0.137219573090629E-05,  -0.629899213838006E-06,
                           0.142806142060642E-06};
constexpr double d30 = 0.649434156378601E-03;
constexpr double d3[8] = {0.229472093621399E-03,  -0.469189494395256E-03, 0.267720632062839E-03,
                          -0.756180167188398E-04, -0.239650511386730E-06, 0.110826541153473E-04,
                          -0.567495282699160E-05, 0.142309007324359E-05};
constexpr double d40 = -0.861888290916712E-03;
constexpr double d4[6] = {0.784039221720067E-03,  -0.299072480303190E-03, -0.146384525788434E-05,
                          0.664149821546512E-04,  -0.396836504717943E-04, 0.113757269706784E-04};
constexpr double d50 = -0.336798553366358E-03;
constexpr double d5[4] = {-0.697281375836586E-04, 0.277275324495939E-03, -0.199325705161888E-03,
                          0.679778047793721E-04};
constexpr double d60 = 0.531307936463992E-03;
constexpr double d6[2] = {-0.592166437353694E-03, 0.270878209671804E-03};
constexpr double d70 = 0.344367606892378E-03;

// c[0] + c[1] z + ... + c[n-1] z^(n-1), then times z, plus `constant`.
double Poly(const double* c, int n, double z, double constant) {
  // n may not exceed the length of c. With n = 2 the result is (c[1] z + c[0]) z + constant.
  double s = c[n - 1];
  for (int i = n - 2; i >= 0; --i) s = s * z + c[i];
  return s * z + constant;
}

// Both outputs: the one computed first, the other as 0.5 + (0.5 - first).
void SetP(double p, double& pOut, double& qOut) {
  pOut = p;
  qOut = 0.5 + (0.5 - p);
}
void SetQ(double q, double& pOut, double& qOut) {
  qOut = q;
  pOut = 0.5 + (0.5 - q);
}

// The series for P(a, x)/x^a and its two closing forms, for a < 1 and x < 1.1.
void SmallXSeries(double a, double x, double tol, double& p, double& q) {
  // The terms in x and x^2 stay out of the loop and enter in j, so sum begins with the cubic term,
  // scaled by 6 and stripped of x^2.
  double an = 3.0, c = x, sum = x / (a + 3.0), t = 0.0;
  do {
    an += 1.0;
    c = -c * (x / an);
    t = c / (a + an);
    sum += t;
  } while (std::fabs(t) > tol);
  const double j = a * x * ((sum / 6.0 - 0.5 / (a + 2.0)) * x + 1.0 / (a + 1.0));
  const double z = a * std::log(x);
  const double h = GAMMA1M1(a);
  const double g = 1.0 + h;
  // P is formed directly where it is not close to 1; for x below 0.25 the test amounts to x^a <=
  // 0.875. Otherwise Q is formed first.
  const bool direct = x < 0.25 ? z <= -0.13394 : a >= x / 2.59;
  if (direct) {
    SetP(std::exp(z) * g * (0.5 + (0.5 - j)), p, q);
    return;
  }
  const double l = EXPMINUS1(z);
  const double w = 0.5 + (0.5 + l);
  // This is 1 - (1 + l)(1 + h)(1 - j), rearranged so that the leading 1 has already cancelled. For
  // small a both l and h are small, and a plain subtraction would lose the digits of Q.
  const double qv = (w * j - l) * g - h;
  // Rounding can push a vanishing Q below 0.
  if (qv < 0.0) {
    p = 1.0;
    q = 0.0;
    return;
  }
  SetQ(qv, p, q);
}

// The continued fraction for Q(a, x)/r.
double ContinuedFraction(double a, double x, double tol) {
  // Each pass yields two successive convergents, am0 and an0, and the loop ends when they agree.
  // For a = 1, x = 2 they are 3/6 and 4/8, so a single pass gives 1/x.
  double a2nm1 = 1.0, a2n = 1.0, b2nm1 = x, b2n = x + (1.0 - a), c = 1.0;
  double am0 = 0.0, an0 = 0.0;
  do {
    a2nm1 = x * a2n + c * a2nm1;
    b2nm1 = x * b2n + c * b2nm1;
    am0 = a2nm1 / b2nm1;
    c += 1.0;
    const double cma = c - a;
    a2n = a2nm1 + cma * a2n;
    b2n = b2nm1 + cma * b2n;
    an0 = a2n / b2n;
  } while (std::fabs(an0 - am0) >= tol * an0);
  return an0;
}

// a = 1/2: P from erf, Q from erfc.
void HalfShape(double x, double& p, double& q) {
  const double rx = std::sqrt(x);
  // erf(0.5) is about 0.52, so the ratio computed first is the smaller one or close to it, and the
  // complement loses little.
  if (x < 0.25) {
    SetP(ERRFN(rx), p, q);
  } else {
    SetQ(ERFCOMP(0, rx), p, q);
  }
}

// The trivial answers for x <= a and x > a.
void ZeroOrOne(double a, double x, double& p, double& q) {
  // The same test serves the edges: a = 0 with x > 0 gives P = 1, and x = 0 with a > 0 gives P =
  // 0.
  if (x <= a) {
    p = 0.0;
    q = 1.0;
  } else {
    p = 1.0;
    q = 0.0;
  }
}

// The stored leading terms of a series, added smallest first after its tail.
struct SeriesHead {
  std::array<double, 20> terms{};
  int count = 0;
};

// Taylor series of P/r, for x <= max(a, ln 10).
double TaylorSeries(double a, double x, double acc) {
  SeriesHead head;
  double apn = a + 1.0;
  double t = x / apn;
  head.terms[0] = t;
  int n = 2;
  for (; n <= 20; ++n) {
    apn += 1.0;
    t *= x / apn;
    if (t <= 1.0E-3) break;
    head.terms[n - 1] = t;
  }
  // When all 20 slots are filled, t is itself the last stored term and already starts sum. Setting
  // n to 20 makes the closing loop begin at the 19th term, so nothing is counted twice.
  if (n > 20) n = 20;
  double sum = t;
  const double tol = 0.5 * acc;
  do {
    apn += 1.0;
    t *= x / apn;
    sum += t;
  } while (t > tol);
  for (int m = n - 1; m >= 1; --m) sum += head.terms[m - 1];
  return sum;
}

// Asymptotic series of Q x / r, for large x.
double AsymptoticSeries(double a, double x, double acc) {
  SeriesHead head;
  // For a whole a, amn reaches 0 and the series ends: a = 3 gives 2/x + 2/x^2 and no more.
  double amn = a - 1.0;
  double t = amn / x;
  head.terms[0] = t;
  int n = 2;
  for (; n <= 20; ++n) {
    amn -= 1.0;
    t *= amn / x;
    if (std::fabs(t) <= 1.0E-3) break;
    head.terms[n - 1] = t;
  }
  if (n > 20) n = 20;
  double sum = t;
  while (std::fabs(t) > acc) {
    amn -= 1.0;
    t *= amn / x;
    sum += t;
  }
  for (int m = n - 1; m >= 1; --m) sum += head.terms[m - 1];
  return sum;
}

// Temme's correction polynomial in u = 1/a with coefficients polynomial in z. The
// general expansion at level 1 and the l = 1 expansion at each level have their
// own lengths.
double TemmeGeneral(int level, double z, double u) {
  // Lower accuracy needs fewer powers of both u and z, down to a single polynomial at level 3.
  if (level == 1) {
    const double c0 = Poly(d0, 13, z, -kThird);
    const double c1 = Poly(d1, 12, z, d10);
    const double c2 = Poly(d2, 10, z, d20);
    const double c3 = Poly(d3, 8, z, d30);
    const double c4 = Poly(d4, 6, z, d40);
    const double c5 = Poly(d5, 4, z, d50);
    const double c6 = Poly(d6, 2, z, d60);
    return ((((((d70 * u + c6) * u + c5) * u + c4) * u + c3) * u + c2) * u + c1) * u + c0;
  }
  if (level == 2) {
    const double c0 = Poly(d0, 6, z, -kThird);
    const double c1 = Poly(d1, 4, z, d10);
    const double c2 = d2[0] * z + d20;
    return (c2 * u + c1) * u + c0;
  }
  return Poly(d0, 3, z, -kThird);
}

double TemmeNearOne(int level, double z, double u) {
  // z is small where this is used, so the polynomials stop sooner than in TemmeGeneral.
  if (level == 1) {
    const double c0 = Poly(d0, 7, z, -kThird);
    const double c1 = Poly(d1, 6, z, d10);
    const double c2 = Poly(d2, 5, z, d20);
    const double c3 = Poly(d3, 4, z, d30);
    const double c4 = Poly(d4, 2, z, d40);
    const double c5 = Poly(d5, 2, z, d50);
    const double c6 = d6[0] * z + d60;
    return ((((((d70 * u + c6) * u + c5) * u + c4) * u + c3) * u + c2) * u + c1) * u + c0;
  }
  if (level == 2) {
    const double c0 = (d0[1] * z + d0[0]) * z - kThird;
    const double c1 = d1[0] * z + d10;
    return (d20 * u + c1) * u + c0;
  }
  return d0[0] * z - kThird;
}

// From r = e^-x x^a / Gamma(a): the series, the continued fraction or the
// asymptotic series, by the size of x.
void FromLeadingFactor(double a, double x, double r, double acc, double x0, double e, double& p, double& q) {
  if (r == 0.0) {
    ZeroOrOne(a, x, p, q);
    return;
  }
  // At level 1 with a = 10, x = 8 takes the Taylor series, x = 20 the continued fraction and x =
  // 40 the asymptotic series.
  if (x <= std::max(a, kLnTen)) {
    SetP(r / a * (1.0 + TaylorSeries(a, x, acc)), p, q);
  } else if (x < x0) {
    // The floor of 5 e keeps the fraction from waiting for an agreement closer than rounding
    // allows.
    SetQ(r * ContinuedFraction(a, x, std::max(5.0 * e, acc)), p, q);
  } else {
    SetQ(r / x * (1.0 + AsymptoticSeries(a, x, acc)), p, q);
  }
}

}  // namespace

void INCGAMMA(const double& a, const double& x, double& p, double& q, const INT4& sel) {
  const double e = MACHREAL(1);
  // Written so that an argument that is not a number is an error too.
  if (!(a >= 0.0) || !(x >= 0.0) || (a == 0.0 && x == 0.0)) {
    // No ratio can be 2, so a caller can tell failure from a result by p alone.
    p = 2.0;
    return;
  }
  if (a * x == 0.0) {
    ZeroOrOne(a, x, p, q);
    return;
  }
  // sel 0 and 1 give levels 1 and 2; other values give level 3, the coarsest.
  int level = sel + 1;
  if (level != 1 && level != 2) level = 3;
  const double acc = std::max(kRequiredAccuracy[level - 1], e);
  const double e0 = kBandFactor[level - 1];
  const double x0 = kAsymptoticX[level - 1];

  if (a < 1.0) {
    if (a == 0.5) {
      HalfShape(x, p, q);
      return;
    }
    if (x < 1.1) {
      SmallXSeries(a, x, 3.0 * acc / (a + 1.0), p, q);
      return;
    }
    // 1/Gamma(a) is a (1 + GAMMA1M1(a)), so r is reached without calling GAMMAFN. When u
    // underflows to 0, Q is taken as 0.
    const double u = a * std::exp(a * std::log(x) - x);
    if (u == 0.0) {
      p = 1.0;
      q = 0.0;
      return;
    }
    const double r = u * (1.0 + GAMMA1M1(a));
    SetQ(r * ContinuedFraction(a, x, std::max(5.0 * e, acc)), p, q);
    return;
  }

  if (a < kLargeA[level - 1]) {
    const double twoa = a + a;
    const double m = std::floor(twoa);
    if (a <= x && x < x0 && twoa == m) {
      // Finite sums for Q when 2a is a whole number.
      const int i = static_cast<int>(m) / 2;
      // For a = 3 the sum is e^-x (1 + x + x^2/2). For a = 2.5 it starts from erfc(sqrt(x)) and
      // adds two terms, with c running through 0.5 and 1.5.
      double sum = 0.0, t = 0.0, c = 0.0;
      int n = 0;
      if (a == i) {
        sum = t = std::exp(-x);
        n = 1;
      } else {
        const double rtx = std::sqrt(x);
        sum = ERFCOMP(0, rtx);
        t = std::exp(-x) / (kSqrtPi * rtx);
        c = -0.5;
      }
      while (n != i) {
        n += 1;
        c += 1.0;
        t = x * t / c;
        sum += t;
      }
      SetQ(sum, p, q);
      return;
    }
    // a is below 20 at each level here, so GAMMAFN(a) stays well within range.
    const double r = std::exp(a * std::log(x) - x) / GAMMAFN(a);
    FromLeadingFactor(a, x, r, acc, x0, e, p, q);
    return;
  }

  // a at or above the large-a switch: Temme's uniform expansion near x = a.
  const double l = x / a;
  if (l == 0.0) {
    p = 0.0;
    q = 1.0;
    return;
  }
  const double s = 0.5 + (0.5 - l);
  // z is l - 1 - ln l, so that e^-x x^a equals e^-a a^a e^(-a z); it is 0 at x = a and grows on
  // both sides.
  double z = XM1MINLOG(l);
  // The factor e^(-a z) is then at most e^-700 and the ratios are taken as 0 and 1, unless l is
  // too near 1 to tell the side, which is reported as a failure.
  if (z >= 700.0 / a) {
    if (std::fabs(s) <= 2.0 * e) {
      p = 2.0;
      return;
    }
    ZeroOrOne(a, x, p, q);
    return;
  }
  const double y = a * z;
  const double rta = std::sqrt(a);
  double c = 0.0, w = 0.0, t = 0.0;
  if (std::fabs(s) <= e0 / rta) {
    // With e = 2^-52 this holds for a above about 6.7e28, where the rounding of x / a is no longer
    // small beside the width 1 / sqrt(a) of the transition.
    if (a * e * e > 3.28E-3) {
      p = 2.0;
      return;
    }
    // y is tiny in this band, so 1 - y replaces e^-y, and w is 0.5 e^y erfc(sqrt(y)) from the
    // first terms of the erfc series.
    c = 0.5 + (0.5 - y);
    w = (0.5 - std::sqrt(y) * (0.5 + (0.5 - y / 3.0)) / kSqrtPi) / c;
    const double u = 1.0 / a;
    z = std::sqrt(z + z);
    // The square root loses the side of a on which x lies. The sign puts it back, because the odd
    // powers of z in the correction depend on it.
    if (l < 1.0) z = -z;
    t = TemmeNearOne(level, z, u);
  } else if (std::fabs(s) <= 0.4) {
    if (std::fabs(s) <= 2.0 * e && a * e * e > 3.28E-3) {
      p = 2.0;
      return;
    }
    c = std::exp(-y);
    // This is 0.5 e^y erfc(sqrt(y)); its exponential is cancelled by c when the two are multiplied
    // at the end.
    w = 0.5 * ERFCOMP(1, std::sqrt(y));
    const double u = 1.0 / a;
    z = std::sqrt(z + z);
    if (l < 1.0) z = -z;
    t = level == 1 && std::fabs(s) <= 1.0E-3 ? TemmeNearOne(1, z, u) : TemmeGeneral(level, z, u);
  } else {
    const double tt = 1.0 / (a * a);
    // The terms in 1/a are the Stirling correction to ln Gamma(a). Working in the exponent gives r
    // without forming x^a or Gamma(a), which would overflow for large a.
    const double t1 = (((0.75 * tt - 1.0) * tt + 3.5) * tt - 105.0) / (a * 1260.0) - y;
    const double r = kRecipSqrtTwoPi * rta * std::exp(t1);
    FromLeadingFactor(a, x, r, acc, x0, e, p, q);
    return;
  }
  // The ratio for the nearer tail is formed first. At x = a = 100, c = 1, w = 0.5 and t is about
  // -1/3, so Q = 0.5 - 0.0133 = 0.4867.
  if (l >= 1.0) {
    SetQ(c * (w + kRecipSqrtTwoPi * t / rta), p, q);
  } else {
    SetP(c * (w - kRecipSqrtTwoPi * t / rta), p, q);
  }
}

double GAMCDF(const double& x, const double& a) {
  if (x <= 0.0) return 0.0;
  double p = 0.0, q = 0.0;
  // INCGAMMA takes the shape first, the reverse of the order here. Its failure value 2 passes
  // through p to the caller.
  INCGAMMA(a, x, p, q, 0);
  return p;
}

double CHICDF(const double& x, const double& df) {
  const double half = x / 2.0;
  const double shape = df / 2.0;
  // For x = 4, df = 2 this is P(1, 2) = 1 - e^-2, about 0.8647.
  return GAMCDF(half, shape);
}

// Uses the methods of INCGAMMA for a < 1 with the caller's tolerance in place of a level. The
// caller also supplies r = e^-x x^a / Gamma(a), which only the continued fraction at the end
// reads.
void INCGAMSMALLA(const double& a, const double& x, const double& r, double& p, double& q, const double& eps) {
  if (a * x == 0.0) {
    ZeroOrOne(a, x, p, q);
    return;
  }
  if (a == 0.5) {
    HalfShape(x, p, q);
    return;
  }
  if (x < 1.1) {
    SmallXSeries(a, x, 0.1 * eps / (a + 1.0), p, q);
    return;
  }
  SetQ(r * ContinuedFraction(a, x, eps), p, q);
}

}  // namespace cdflib

// Noncentral t distribution function (see NoncentralT.h).
//
// With x = t^2/(t^2 + df), b = df/2 and m = delta^2/2, for t >= 0
//   P(T <= t) = Phi(-delta) + sum over j >= 0 of p_j I_x(j + 1/2, b) + q_j I_x(j + 1, b),
// p_j = e^-m m^j / (2 j!) and q_j = e^-m m^j delta / (2 sqrt(2) Gamma(j + 3/2)).
// The weights peak near j = m, so the sum starts there, with the two ratios from
// INCBETA and the weights from the log-gamma function, and runs outward in both
// directions by recurrences: I_x(a + 1, b) = I_x(a, b) - g(a), with
// g(a) = x^a (1 - x)^b / (a B(a, b)) and g(a + 1) = g(a) x (a + b)/(a + 1). Each
// direction stops when a bound on its remainder (the weights fall at least
// geometrically past the peak, and the ratios lie in [0, 1]) is below 1.0E-15 of
// the result. Summing from j = 0 instead, as AS 243 does, needs about m terms
// before it reaches the weights that matter, and stopped at a fixed count it
// returns a partial sum for large noncentralities.
//
// Past a noncentrality of 40 the sum from the peak is replaced by the integral it
// sums, over the normal part of T (MixturePart): the series then needs some 40
// delta terms, and its ratios, stepped by recurrence from ratios and factors of
// shape about m, drift with m (1.5E-13 relatively at delta = 40, 4E-10 at 1000,
// 4 % at 1E+7), while the integral takes a few hundred evaluations of the
// incomplete gamma ratio at every noncentrality.
#include "kernels/NoncentralT.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernels/IncompleteBeta.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NormalTail.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

constexpr double kTolerance = 1.0E-15;
// From 2^53 on a step of one no longer changes the index of a weight, so the sum
// cannot walk out from the peak.
constexpr double kMostIndex = 9007199254740992.0;
// Past this peak of the Poisson weights (a noncentrality of 40) the normal mixture
// the series sums is integrated instead.
constexpr double kMostSeriesWeightPeak = 800.0;
// The mixture's integral: phi(z) is below the smallest double beyond this |z|, and
// below 1.0E-15 beyond kNearZ, where the first pieces are a unit wide.
constexpr double kWidestZ = 38.6;
constexpr double kNearZ = 8.0;
// The pieces the integral may be split into.
constexpr size_t kMostPieces = 2000;
constexpr double kInverseRootTwoPi = 0.398942280401432677939946059934382;

// One of the two incomplete-beta sequences: the ratio at shape a and g(a).
struct BetaSequence {
  double a, ratio, g;
  void Up(double x, double b) {
    ratio = std::max(0.0, ratio - g);
    g *= x * (a + b) / (a + 1.0);
    a += 1.0;
  }
  void Down(double x, double b) {
    a -= 1.0;
    g *= (a + 1.0) / (x * (a + b));
    ratio += g;
  }
};

BetaSequence StartSequence(double a, double b, double x, double y) {
  double w = 0.0, w1 = 0.0;
  INT4 status = 0;
  INCBETA(a, b, x, y, w, w1, status);
  return BetaSequence{a, w, BETAFACTOR(a, b, x, y) / a};
}

// The series: the sum over j of p_j I_x(j + 1/2, b) + q_j I_x(j + 1, b), summed
// outward from its largest weight; `normalPart` is Phi(-del), which the result
// adds, for the tolerance.
double SeriesPart(double t2, double df, double del, double normalPart, INT4& fault) {
  // x and y = 1 - x, the smaller by division.
  const double s = t2 + df;
  double x = 0.0, y = 0.0;
  if (t2 < df) {
    x = t2 / s;
    y = 0.5 + (0.5 - x);
  } else {
    y = df / s;
    x = 0.5 + (0.5 - y);
  }
  const double b = df / 2.0;
  const double m = del * del / 2.0;
  const double j0 = std::floor(m);
  const double lnWeight = -m + (j0 > 0.0 ? j0 * std::log(m) : 0.0);
  const double j0p1 = j0 + 1.0, j0p15 = j0 + 1.5;
  const double p0 = 0.5 * std::exp(lnWeight - LNGAMMA(j0p1));
  const double q0 = 0.5 * del / std::sqrt(2.0) * std::exp(lnWeight - LNGAMMA(j0p15));
  const long cap = 1000 + static_cast<long>(20.0 * std::sqrt(m));
  const BetaSequence odd0 = StartSequence(j0 + 0.5, b, x, y);
  const BetaSequence even0 = StartSequence(j0 + 1.0, b, x, y);
  double series = p0 * odd0.ratio + q0 * even0.ratio;
  auto small = [&](double rest) { return rest <= kTolerance * (std::fabs(series) + normalPart); };

  // Backward, towards j = 0.
  {
    BetaSequence odd = odd0, even = even0;
    double p = p0, q = q0, j = j0;
    long taken = 0;
    while (j > 0.0) {
      odd.Down(x, b);
      even.Down(x, b);
      p *= j / m;
      q *= (j + 0.5) / m;
      j -= 1.0;
      series += p * odd.ratio + q * even.ratio;
      ++taken;
      const double r = (j + 0.5) / m;
      if (j == 0.0 || (r < 1.0 && small((p + std::fabs(q)) * r / (1.0 - r)))) break;
      if (taken >= cap) {
        fault = 1;
        break;
      }
    }
  }
  // Forward.
  {
    BetaSequence odd = odd0, even = even0;
    double p = p0, q = q0, j = j0;
    long taken = 0;
    while (true) {
      odd.Up(x, b);
      even.Up(x, b);
      p *= m / (j + 1.0);
      q *= m / (j + 1.5);
      j += 1.0;
      const double term = p * odd.ratio + q * even.ratio;
      series += term;
      ++taken;
      const double r = m / (j + 1.0);
      if (small((p * odd.ratio + std::fabs(q) * even.ratio) * r / (1.0 - r))) break;
      if (taken >= cap) {
        fault = 1;
        break;
      }
    }
  }
  return series;
}

// The Gauss-Kronrod rule of 15 points (and its embedded 7-point Gauss rule) on
// [-1, 1]: the nodes from 0 outward, the Kronrod weights, the Gauss weights of the
// odd nodes.
constexpr double kKronrodNodes[8] = {0.0,
                                     0.207784955007898467600689403773245,
                                     0.405845151377397166906606412076961,
                                     0.586087235467691130294144845693013,
                                     0.741531185599394439863864773280788,
                                     0.864864423359769072789712788640926,
                                     0.949107912342758524526189684047851,
                                     0.991455371120812639206854697526329};
constexpr double kKronrodWeights[8] = {0.209482141084727828012999174891714,
                                       0.204432940075298892414161999234649,
                                       0.190350578064785409913256402421014,
                                       0.169004726639267902826583426598550,
                                       0.140653259715525918745189590510238,
                                       0.104790010322250183839876322541518,
                                       0.063092092629978553290700663189204,
                                       0.022935322010529224963732008058970};
constexpr double kGaussWeights[4] = {0.417959183673469387755102040816327, 0.381830050505118944950369775488975,
                                     0.279705391489276667901467771423780, 0.129484966168869693270611432679082};

// The integral of f over [lo, hi] by the 15-point rule, with the error estimate
// of QUADPACK's QK15: the difference from the 7-point rule, scaled by the
// integral of |f - mean| (a difference well below it stands for an error much
// smaller still), and `roundoff`, the error that rounding alone leaves, 50
// machine epsilons of the integral of |f|.
struct Piece {
  double lo, hi, value, error, roundoff;
};

template <typename F>
Piece Kronrod(const F& f, double lo, double hi) {
  const double half = (hi - lo) / 2.0, mid = lo + half;
  double values[15];
  values[0] = f(mid);
  for (int i = 1; i < 8; ++i) {
    values[2 * i - 1] = f(mid - half * kKronrodNodes[i]);
    values[2 * i] = f(mid + half * kKronrodNodes[i]);
  }
  double kronrod = kKronrodWeights[0] * values[0], gauss = kGaussWeights[0] * values[0];
  double absolute = kKronrodWeights[0] * std::fabs(values[0]);
  for (int i = 1; i < 8; ++i) {
    const double pair = values[2 * i - 1] + values[2 * i];
    kronrod += kKronrodWeights[i] * pair;
    absolute += kKronrodWeights[i] * (std::fabs(values[2 * i - 1]) + std::fabs(values[2 * i]));
    if (i % 2 == 0) gauss += kGaussWeights[i / 2] * pair;
  }
  const double mean = kronrod / 2.0;
  double spread = kKronrodWeights[0] * std::fabs(values[0] - mean);
  for (int i = 1; i < 8; ++i)
    spread += kKronrodWeights[i] * (std::fabs(values[2 * i - 1] - mean) + std::fabs(values[2 * i] - mean));
  double error = std::fabs(kronrod - gauss) * half;
  spread *= half;
  if (spread != 0.0 && error != 0.0) error = spread * std::min(1.0, std::pow(200.0 * error / spread, 1.5));
  const double roundoff = 50.0 * std::numeric_limits<double>::epsilon() * absolute * half;
  return Piece{lo, hi, kronrod * half, error, roundoff};
}

// The same sum as the series, as the mixture it sums: for t > 0,
//   P(0 < Z + del <= t sqrt(V/df)) = integral over z > -del of phi(z) Q(b, b (z + del)^2 / t^2),
// Z standard normal, V chi-square(df) and Q the upper incomplete gamma ratio. For a
// large noncentrality Q changes slowly with z, so an adaptive 15-point
// Gauss-Kronrod rule, which splits the piece of the largest error estimate until
// their sum is below 1.0E-15 of the result or below what rounding leaves, reaches
// it in a few hundred evaluations. Beyond |z| = kWidestZ phi is
// below the smallest double. fault 1 when the pieces ran out before the tolerance
// was met even absolutely, or Q could not be formed.
double MixturePart(double t2, double df, double del, double normalPart, INT4& fault) {
  const double lo = std::max(-del, -kWidestZ), hi = kWidestZ;
  if (!(lo < hi)) return 0.0;
  const double b = df / 2.0;
  bool failed = false;
  auto f = [&](double z) {
    const double shift = z + del;
    const double u = b * (shift * shift / t2);
    if (!(u < std::numeric_limits<double>::max())) return 0.0;
    double p = 0.0, q = 0.0;
    INCGAMMA(b, u, p, q, 0);
    if (p == 2.0) failed = true;
    return failed ? 0.0 : std::exp(-z * z / 2.0) * kInverseRootTwoPi * q;
  };
  // First pieces a unit wide where phi is not small, one piece for each far tail.
  std::vector<Piece> pieces;
  double edge = lo;
  while (edge < hi) {
    const double next = edge < -kNearZ ? -kNearZ : edge < kNearZ ? std::min(std::floor(edge) + 1.0, kNearZ) : hi;
    pieces.push_back(Kronrod(f, edge, next));
    edge = next;
  }
  auto worse = [](const Piece& a, const Piece& c) { return a.error < c.error; };
  for (;;) {
    double value = 0.0, error = 0.0, roundoff = 0.0;
    for (const Piece& piece : pieces) value += piece.value, error += piece.error, roundoff += piece.roundoff;
    if (failed) {
      fault = 1;
      return value;
    }
    if (error <= std::max(kTolerance * (std::fabs(value) + normalPart), roundoff)) return value;
    // Out of pieces: a far tail, below 1.0E-15, whose relative accuracy the
    // integrand's rounding limits, is still good to 1.0E-15 absolutely, the
    // tolerance of AS 243.
    if (pieces.size() >= kMostPieces) {
      if (!(error <= kTolerance)) fault = 1;
      return value;
    }
    const auto it = std::max_element(pieces.begin(), pieces.end(), worse);
    const Piece split = *it;
    const double mid = split.lo + (split.hi - split.lo) / 2.0;
    *it = Kronrod(f, split.lo, mid);
    pieces.push_back(Kronrod(f, mid, split.hi));
  }
}

}  // namespace

double NCTCDF(const double& t, const double& df, const double& delta, INT4& fault) {
  fault = 2;
  if (df <= 0.0) return 0.0;
  fault = 0;
  // Arguments that are not finite: the limits where there are any, otherwise not
  // a number.
  if (std::isnan(t) || std::isnan(df) || std::isnan(delta) || std::isinf(df)) return std::nan("");
  if (std::isinf(t)) return t > 0.0 ? 1.0 : 0.0;
  if (std::isinf(delta)) return delta > 0.0 ? 0.0 : 1.0;
  const bool negative = t < 0.0;
  const double del = negative ? -delta : delta;
  const INT4 upper = 1;
  const double normalPart = NORMTAIL(del, upper);

  const double t2 = t * t;
  double series = 0.0;
  if (t2 > 0.0) {
    const double m = del * del / 2.0;
    // Weights that peak past where the sum can step (a noncentrality beyond about
    // 1.3E+8): the series is not started, so the normal part alone is returned,
    // with the fault of a sum cut short.
    if (!(std::floor(m) < kMostIndex)) {
      fault = 1;
      return negative ? 1.0 - normalPart : normalPart;
    }
    series = m > kMostSeriesWeightPeak ? MixturePart(t2, df, del, normalPart, fault)
                                       : SeriesPart(t2, df, del, normalPart, fault);
  }
  const double result = series + normalPart;
  return negative ? 1.0 - result : result;
}

double INCBETAFN(const double& x, const double& a, const double& b, const double& /*logbeta*/, INT4& /*fault*/) {
  const double y = 1.0 - x;
  double w = 0.0, w1 = 0.0;
  INT4 status = 0;
  INCBETA(a, b, x, y, w, w1, status);
  return w;
}

}  // namespace cdflib

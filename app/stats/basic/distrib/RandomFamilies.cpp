// The family generators of RAND (see RandomData.h): normal and lognormal by
// Marsaglia's polar method, beta, F and t by Cheng's BB and BC, gamma and
// chi-square by the exponential, Ahrens and Dieter's GS, a flat-and-exponential
// rejection and Ahrens and Dieter's GO. Each method's set-up is computed once per
// command; the uniforms are drawn in the order each method states.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "kernels/ElementaryFunctions.h"
#include "kernels/GuardedMath.h"
#include "stats/basic/distrib/DistributionState.h"
#include "stats/basic/distrib/RandomData.h"
#include "stats/basic/distrib/RandomFill.h"

namespace {

using randgen::kTiny;
using randgen::Uniform;

const double kLn4 = std::log(4.0);
const double kLn5 = std::log(5.0);

// -------------------------------------------------------------- polar method
struct Pair {
  double z1, z2;
};

// Two independent standard normal deviates: points of the square are drawn (u1,
// then u2) until one falls inside the unit circle. The centre itself is drawn again
// too, since its logarithm has no value.
Pair Polar() {
  double g1 = 0.0, g2 = 0.0, s = 0.0;
  do {
    g1 = 2.0 * Uniform() - 1.0;
    g2 = 2.0 * Uniform() - 1.0;
    s = g1 * g1 + g2 * g2;
  } while (s >= 1.0 || s == 0.0);
  const double f = std::sqrt(-2.0 * mLog(s) / s);
  return {g1 * f, g2 * f};
}

// ------------------------------------------------------------ Cheng's BB, BC
// The set-up of a beta variate with shapes (a0, b0).
struct Cheng {
  Cheng(double a0, double b0) : alpha(a0 + b0), bb(std::min(a0, b0) > 1.0) {
    if (bb) {
      a = std::min(a0, b0);
      b = std::max(a0, b0);
      beta = std::sqrt((alpha - 2.0) / (2.0 * a * b - alpha));
      gamma = a + 1.0 / beta;
    } else {
      a = std::max(a0, b0);
      b = std::min(a0, b0);
      beta = 1.0 / b;
      delta = 1.0 + a - b;
      // The three constants are single-precision values.
      k1 = delta * (0.0138889f + 0.0416667f * b) / (a * beta - 0.777778f);
      k2 = 0.25 + (0.5 + 0.25 / delta) * b;
    }
    firstIsA = std::fabs(a - a0) < kTiny;
  }
  double alpha;
  bool bb;
  double a = 0.0, b = 0.0, beta = 0.0, gamma = 0.0, delta = 0.0, k1 = 0.0, k2 = 0.0;
  bool firstIsA = true;

  // w = a e^v for v = beta ln(u1 / (1 - u1)): the largest double in place of an
  // overflow (an underflow gives 0), as in Cheng's algorithms. Rejecting such
  // attempts instead would take away the extreme values that small shapes need and
  // never end for shapes near 1E-12.
  double W(double u1, double& v) const {
    v = beta * std::log(u1 / (1.0 - u1));
    const double w = a * std::exp(v);
    return std::isfinite(w) ? w : DBL_MAX;
  }

  // One accepted w.
  double Draw() const {
    for (;;) {
      const double u1 = Uniform();
      const double u2 = Uniform();
      double v = 0.0, w = 0.0, z = 0.0;
      if (bb) {
        w = W(u1, v);
        z = u1 * u1 * u2;
        const double r = gamma * v - kLn4;
        const double s = a + r - w;
        if (s + 1.0 + kLn5 >= 5.0 * z) return w;
        const double t = std::log(z);
        if (s >= t) return w;
        if (r + alpha * std::log(alpha / (b + w)) < t) continue;
        return w;
      }
      if (u1 < 0.5) {
        const double y = u1 * u2;
        z = u1 * y;
        if (0.25 * u2 + z - y >= k1) continue;
      } else {
        z = u1 * u1 * u2;
        if (z <= 0.25) return W(u1, v);
        if (z >= k2) continue;
      }
      w = W(u1, v);
      if (alpha * (std::log(alpha / (b + w)) + v) - kLn4 < std::log(z)) continue;
      return w;
    }
  }

  // The beta variate of an accepted w, and the odds x / (1 - x) of it. Where x lies
  // within 1E-12 of 1 the odds are formed from w itself (w / b or b / w), since
  // 1 - x has lost its digits there.
  double X(double w) const { return firstIsA ? w / (b + w) : b / (b + w); }
  double Odds(double w) const {
    const double x = X(w);
    if (std::fabs(x - 1.0) < kTiny) return firstIsA ? w / b : b / w;
    return x / (1.0 - x);
  }
};

// --------------------------------------------------------------------- gamma
// Ahrens and Dieter's GS, for shapes below 1.
double GammaGS(double a) {
  const double b = (std::numbers::e + a) / std::numbers::e;
  for (;;) {
    const double p = b * Uniform();
    if (p > 1.0) {
      const double x = -std::log((b - p) / a);
      if (Uniform() <= std::pow(x, a - 1.0)) return x;
    } else {
      const double x = std::pow(p, 1.0 / a);
      if (Uniform() <= std::exp(-x)) return x;
    }
  }
}

// Shapes from 1 to 4: a flat envelope up to the mode m = a - 1 and an exponential
// one of rate t above it.
struct FlatExponential {
  explicit FlatExponential(double a) : m(a - 1.0) {
    t = (std::sqrt(4.0 * m + 1.0) - 1.0) / (2.0 * m);
    c = std::pow(1.0 - t, m);
    p = m * c + std::exp(-t * m) / t;
    q = m * c / p;
  }
  double m, t = 0.0, c = 0.0, p = 0.0, q = 0.0;

  double Draw() const {
    const double ln2 = std::numbers::ln2;
    for (;;) {
      const double u1 = Uniform();
      const double e2 = -std::log(Uniform());
      if (u1 <= q) {
        const double y = u1 * p / c;
        if (m * ln2 - y > e2) continue;
        if (y + m * (std::log(m / y) - 1.0) <= e2) return y;
      } else {
        const double y = -std::log((1.0 - u1) * p * t) / t;
        const double z = y * (1.0 - t);
        if (z + m * (std::log(m / z) - 1.0) <= e2) return y;
      }
    }
  }
};

// Ahrens and Dieter's GO, for shapes from 4 on; the second deviate of a polar pair
// is kept for the next normal the body needs.
struct GammaGO {
  explicit GammaGO(double shape) : a(shape), mu(shape - 1.0) {
    const double sigma2 = a + std::sqrt(static_cast<double>(8.0f / 3.0f)) * std::sqrt(a);
    sigma = std::sqrt(sigma2);
    w = sigma2 / mu;
    d = std::sqrt(6.0) * sigma;
    b = mu + d;
    c = -std::log(std::sqrt(2.0 * std::numbers::pi) * 0.00966477855736988);
    tailConstant = c - b - std::log(sigma * d / b);
    rootA = std::sqrt(a);
  }
  double a, mu, sigma = 0.0, w = 0.0, d = 0.0, b = 0.0, c = 0.0, tailConstant = 0.0, rootA = 0.0;
  double saved = kMissingValue;

  double Normal() {
    if (saved != kMissingValue) {
      const double s = saved;
      saved = kMissingValue;
      return s;
    }
    const Pair z = Polar();
    saved = z.z2;
    return z.z1;
  }

  double Draw() {
    static const double kTailShare = 0.009572265f;
    for (;;) {
      if (Uniform() <= kTailShare) {
        const double x = b * (1.0 + (-std::log(Uniform())) / d);
        if (std::log(Uniform()) <= mu * (2.0 + std::log(x / mu) - x / b) + tailConstant) return x;
        continue;
      }
      const double s = Normal();
      const double x = mu + sigma * s;
      if (x < 0.0 || x > b) continue;
      const double u = Uniform();
      const double S = s * s / 2.0;
      const double squeeze = s >= 0.0 ? 1.0 - S * (w - 1.0) : 1.0 - S * ((1.0 - 2.0 * s / rootA) * w - 1.0);
      if (u <= squeeze) return x;
      if (std::log(u) <= mu * (1.0 + std::log(x / mu)) - x + S) return x;
    }
  }
};

}  // namespace

void RANDNORM(const CdfState& st, double& shape1, double& shape2, double& location, double& scale, WorkArea& WORK,
              WorkArea&) {
  const randgen::Targets t = randgen::mRandomTargets(st, WORK);
  const bool lognormal = st.dist == kLognormal;
  const auto value = [&](double z) {
    if (lognormal) z = SAFEEXP(shape2 * z + shape1);
    return randgen::Scaled(z, location, scale);
  };
  for (const INT4 c : t.columns) {
    double* out = WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1);
    for (INT4 r = 0; r < t.rows; r += 2) {
      const Pair z = Polar();
      out[r] = value(z.z1);
      if (r + 1 < t.rows) out[r + 1] = value(z.z2);
      randgen::Yield();
    }
  }
}

void RANDBETA(const CdfState& st, double& shape1, double& shape2, double& location, double& scale, WorkArea& WORK,
              WorkArea&) {
  const randgen::Targets t = randgen::mRandomTargets(st, WORK);
  const INT4 dist = st.dist;
  double a0 = shape1, b0 = shape2;
  if (dist == kF) {
    a0 = shape1 / 2.0;
    b0 = shape2 / 2.0;
  } else if (dist == kStudent || dist == kT) {
    a0 = 0.5;
    b0 = shape1 / 2.0;
  }
  const Cheng cheng(a0, b0);
  randgen::FillColumns(t, WORK, [&] {
    const double w = cheng.Draw();
    double x = 0.0;
    if (dist == kBeta) {
      x = cheng.X(w);
    } else if (dist == kF) {
      x = b0 / a0 * cheng.Odds(w);
    } else {
      x = std::sqrt(b0 / a0 * cheng.Odds(w));
      if (Uniform() >= 0.5) x = -x;
    }
    return randgen::Scaled(x, location, scale);
  });
}

void RANDGAMMA(const CdfState& st, double& shape1, double& location, double& scale, WorkArea& WORK, WorkArea&) {
  const randgen::Targets t = randgen::mRandomTargets(st, WORK);
  double a = shape1, s = scale;
  if (st.dist == kChiSquare) {
    a = shape1 / 2.0;
    s = 2.0 * scale;
  }
  const auto fill = [&](auto&& draw) {
    randgen::FillColumns(t, WORK, [&] { return randgen::Scaled(draw(), location, s); });
  };
  if (std::fabs(a - 1.0) < kTiny) {
    fill([] { return -std::log(Uniform()); });
  } else if (a < 1.0) {
    fill([a] { return GammaGS(a); });
  } else if (a < 4.0 + kTiny) {
    const FlatExponential method(a);
    fill([&] { return method.Draw(); });
  } else {
    GammaGO method(a);
    fill([&] { return method.Draw(); });
  }
}

// The tail-quantile search (see TailQuantile.h).
#include "kernels/TailQuantile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernels/FDistribution.h"
#include "kernels/IncompleteBeta.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/NormalQuantile.h"

namespace {

// Widening the bracket halves the distance to a finite end at each step: from any
// start, the ends of the doubles are reached well within this many steps; doubling
// towards an infinite end passes the largest double sooner still.
constexpr int kWidenSteps = 2200;
// Every second or third step at least halves the bracket.
constexpr int kNarrowSteps = 600;

// The signed miss g(x) of the tail met, increasing in x: negative below the quantile.
struct Goal {
  MTAILFUNCTION tails;
  const void* context;
  bool upper;   // meets P(X > x) = t, else P(X <= x) = t
  double t;

  double operator()(double x) const {
    const DistributionTails d = tails(x, context);
    return upper ? t - d.upper : d.lower - t;
  }
};

// A point inside (a, b), halfway on the scale the bracket spans.
double Middle(double a, double b, const TailQuantileSearch& s) {
  const double da = a - s.lowest, db = b - s.lowest;
  if (da > 0.0 && db > 4.0 * da) return s.lowest + std::sqrt(da) * std::sqrt(db);
  if (std::isfinite(s.highest)) {
    const double ea = s.highest - a, eb = s.highest - b;
    if (eb > 0.0 && ea > 4.0 * eb) return s.highest - std::sqrt(ea) * std::sqrt(eb);
  }
  return a + (b - a) / 2.0;
}

// The next trial point beyond x towards the upper end of the support.
double Upward(double x, const TailQuantileSearch& s) {
  if (std::isfinite(s.highest)) return x + (s.highest - x) / 2.0;
  return x > s.lowest ? s.lowest + 2.0 * (x - s.lowest) : s.lowest + 1.0;
}

// x moved strictly inside the support.
double Inside(double x, const TailQuantileSearch& s) {
  if (!(x > s.lowest)) return std::isfinite(s.highest) ? s.lowest + (s.highest - s.lowest) / 2.0 : s.lowest + 1.0;
  if (!(x < s.highest)) return Upward(s.lowest, s);
  return x;
}

struct BetaShapes {
  double a, b;
};

DistributionTails BetaTails(double x, const void* context) {
  const BetaShapes& s = *static_cast<const BetaShapes*>(context);
  const double y = 0.5 + (0.5 - x);
  DistributionTails d;
  INT4 ierr = 0;
  cdflib::INCBETA(s.a, s.b, x, y, d.lower, d.upper, ierr);
  if (ierr != 0) d.lower = d.upper = std::numeric_limits<double>::quiet_NaN();
  return d;
}

DistributionTails GammaTails(double x, const void* context) {
  const double a = *static_cast<const double*>(context);
  DistributionTails d;
  const INT4 fullAccuracy = 0;
  cdflib::INCGAMMA(a, x, d.lower, d.upper, fullAccuracy);
  if (d.lower > 1.0) d.lower = d.upper = std::numeric_limits<double>::quiet_NaN();  // its error value 2
  return d;
}

struct NoncentralF {
  double dfn, dfd, pnonc;
  bool upper;  // the tail the search meets; the other is left as its complement
};

DistributionTails NoncentralFTails(double x, const void* context) {
  const NoncentralF& s = *static_cast<const NoncentralF*>(context);
  DistributionTails d;
  if (s.upper) {
    d.upper = cdflib::NCFUPPER(x, s.dfn, s.dfd, s.pnonc);
    d.lower = 1.0 - d.upper;
  } else {
    d.lower = cdflib::NCFCDF(x, s.dfn, s.dfd, s.pnonc);
    d.upper = 1.0 - d.lower;
  }
  return d;
}

struct NoncentralChiSquare {
  double df, lambda;
  bool upper;  // the tail the search meets; the other is left as its complement
};

DistributionTails NoncentralChiSquareTails(double x, const void* context) {
  const NoncentralChiSquare& s = *static_cast<const NoncentralChiSquare*>(context);
  DistributionTails d;
  INT4 fault = 0;
  if (s.upper) {
    d.upper = cdflib::NCCHIUPPER(x, s.df, s.lambda, fault);
    d.lower = 1.0 - d.upper;
  } else {
    d.lower = cdflib::NCCHICDF(x, s.df, s.lambda, fault);
    d.upper = 1.0 - d.lower;
  }
  return d;  // a fault leaves not a number, which ends the search
}

}  // namespace

TailQuantileStatus mTailQuantile(MTAILFUNCTION tails, const void* context, double p, const TailQuantileSearch& s,
                                 double& x, double& miss) {
  const bool upper = p > 0.5;
  const Goal g{tails, context, upper, upper ? 1.0 - p : p};
  const double accepted = s.tolerance * g.t;
  const auto met = [&](double at, double gAt) {
    x = at;
    miss = std::fabs(gAt) / g.t;
    return TailQuantileStatus::kFound;
  };

  // A bracket [a, b] with g(a) < 0 <= g(b), widened from the start.
  double a = Inside(s.start, s), ga = g(a);
  if (std::isnan(ga)) return TailQuantileStatus::kFailed;
  if (std::fabs(ga) <= accepted) return met(a, ga);
  double b = a, gb = ga;
  for (int step = 0; ga >= 0.0 || gb < 0.0; ++step) {
    if (step == kWidenSteps) return TailQuantileStatus::kFailed;
    if (ga >= 0.0) {
      b = a;
      gb = ga;
      a = a - (a - s.lowest) / 2.0;
      if (!(a < b)) return TailQuantileStatus::kFailed;
      ga = g(a);
      if (std::isnan(ga)) return TailQuantileStatus::kFailed;
      if (std::fabs(ga) <= accepted) return met(a, ga);
    } else {
      a = b;
      ga = gb;
      b = Upward(b, s);
      if (!(b > a) || !std::isfinite(b)) return TailQuantileStatus::kFailed;
      gb = g(b);
      if (std::isnan(gb)) return TailQuantileStatus::kFailed;
      if (std::fabs(gb) <= accepted) return met(b, gb);
    }
  }

  // Illinois false position, bisecting when a step leaves the bracket or the last
  // two steps did not halve it.
  int lastMoved = 0;  // -1 the lower end, +1 the upper end
  double before = std::numeric_limits<double>::infinity(), last = before;  // widths one and two steps back
  for (int step = 0; step < kNarrowSteps; ++step) {
    double m = a - ga * (b - a) / (gb - ga);
    if (!(m > a && m < b) || b - a > 0.5 * before) m = Middle(a, b, s);
    before = last;
    last = b - a;
    if (!(m > a && m < b)) {
      // No double between the ends: the nearer one is the answer.
      x = -ga < gb ? a : b;
      miss = std::min(-ga, gb) / g.t;
      return TailQuantileStatus::kResolution;
    }
    const double gm = g(m);
    if (std::isnan(gm)) return TailQuantileStatus::kFailed;
    if (std::fabs(gm) <= accepted) return met(m, gm);
    if (gm < 0.0) {
      a = m;
      ga = gm;
      if (lastMoved == -1) gb /= 2.0;
      lastMoved = -1;
    } else {
      b = m;
      gb = gm;
      if (lastMoved == 1) ga /= 2.0;
      lastMoved = 1;
    }
  }
  return TailQuantileStatus::kFailed;
}

TailQuantileStatus mBetaRatioQuantile(double p, double a, double b, double logBeta, double& x, double& miss) {
  miss = 0.0;
  if (p <= 0.0) return x = 0.0, TailQuantileStatus::kFound;
  if (p >= 1.0) return x = 1.0, TailQuantileStatus::kFound;
  // The leading terms: I_x(a, b) ~ x^a / (a B(a, b)) near 0, 1 - I_x(a, b) ~
  // (1 - x)^b / (b B(a, b)) near 1.
  TailQuantileSearch s;
  s.start = p <= 0.5 ? std::exp((std::log(p) + std::log(a) + logBeta) / a)
                     : 1.0 - std::exp((std::log(1.0 - p) + std::log(b) + logBeta) / b);
  if (!(s.start > 0.0 && s.start < 1.0)) s.start = a / (a + b);
  const BetaShapes shapes{a, b};
  return mTailQuantile(BetaTails, &shapes, p, s, x, miss);
}

TailQuantileStatus mGammaRatioQuantile(double p, double a, double lgamma, double& x, double& miss) {
  miss = 0.0;
  if (p <= 0.0) return x = 0.0, TailQuantileStatus::kFound;
  TailQuantileSearch s;
  s.highest = std::numeric_limits<double>::infinity();
  double z = 0.0;
  INVNORMAL(p, z);
  const double c = 1.0 / (9.0 * a);
  const double v = 1.0 - c + z * std::sqrt(c);
  if ((a < 1.0 && p < 0.25) || !(v > 0.0)) {
    // P(a, x) ~ x^a / Gamma(a + 1) for small x.
    s.start = std::exp(std::min((std::log(p) + lgamma + std::log(a)) / a, 700.0));
  } else {
    s.start = a * v * v * v;
  }
  return mTailQuantile(GammaTails, &a, p, s, x, miss);
}

TailQuantileStatus mNoncentralFQuantile(double p, double dfn, double dfd, double pnonc, double& x, double& miss) {
  miss = 0.0;
  if (p <= 0.0) return x = 0.0, TailQuantileStatus::kFound;
  TailQuantileSearch s;
  s.highest = std::numeric_limits<double>::infinity();
  // The mean (dfd / (dfd - 2)) (dfn + pnonc) / dfn, or with 4 denominator degrees
  // of freedom or fewer twice (dfn + pnonc) / dfn; the bracket widens from there.
  s.start = (dfn + std::max(pnonc, 0.0)) / dfn * (dfd > 4.0 ? dfd / (dfd - 2.0) : 2.0);
  const NoncentralF shape{dfn, dfd, pnonc, p > 0.5};
  return mTailQuantile(NoncentralFTails, &shape, p, s, x, miss);
}

TailQuantileStatus mNoncentralChiSquareQuantile(double p, double df, double lambda, double& x, double& miss) {
  miss = 0.0;
  if (p <= 0.0) return x = 0.0, TailQuantileStatus::kFound;
  TailQuantileSearch s;
  s.highest = std::numeric_limits<double>::infinity();
  s.start = df + std::max(lambda, 0.0);
  const NoncentralChiSquare shape{df, lambda, p > 0.5};
  return mTailQuantile(NoncentralChiSquareTails, &shape, p, s, x, miss);
}

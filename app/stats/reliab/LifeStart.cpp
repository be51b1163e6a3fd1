// Starting values of the life-data fit (LDSTART): default values by least squares
// through the observations and through the probability plot, or the user's
// starting-value columns, and the held value of SETS.
#include "stats/reliab/LifeStart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/GuardedMath.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/PlotPositions.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Finds the parameter values from which a maximum-likelihood fit begins. User columns are
// converted to the fit's own parameters; without them, a least-squares start from the observations
// competes with a line through the probability plot, and the log-likelihood decides between them.
// A failed evaluation counts as a missing likelihood, so it can lose to a usable one. STARTCHECK
// must run before LDSTART, which reads the columns without repeating the length and sign checks. A
// held value is written last and replaces the final parameter whichever way the others were found.
double LogLik(const MLRequest& q, const MLObservations& obs, const std::vector<double>& theta) {
  double l = 0.0;
  INT4 status = 0;
  LOGLIKCORE(q, obs, theta.data(), l, status);
  return status == 0 ? l : kMissingValue;
}

// LSSTART mode 1: the least-squares line through the probability plot's points
// (rows (1, q), responses the points' times on the plot's scale); empty when there
// are fewer than two points.
std::vector<double> PlotCandidate(const MLRequest& q, const LifePlotPoints& points) {
  const std::vector<double> line = mLifePlotLine(q.dist, points);
  if (line.size() != 2) return {};
  // The exponential fit has one parameter, the log of the scale, so the two line coefficients are
  // reduced to the log of the line's time at z = 1. An intercept of 5 and slope of 95 give log
  // 100, about 4.605.
  if (q.dist == kLdExponential) return {LOGPOS(line[0] + line[1])};
  return line;
}

}  // namespace

// LSSTART mode 0 without a model: the weighted mean of the start times and the
// scale sqrt(RSS / (N - 1)), 1 when that cannot serve.
std::vector<double> LSSTART0(const MLRequest& q, std::span<const double> y, std::span<const double> w, double N) {
  double sw = 0.0, sy = 0.0;
  for (size_t i = 0; i < y.size(); ++i) sw += w[i], sy += w[i] * y[i];
  // The weights must not sum to zero. For times 2, 4, 6 with unit weights and N = 3, mu is 4, the
  // residual sum is 8 and sigma is sqrt(8 / 2) = 2.
  const double mu = sy / sw;
  std::vector<double> theta{mu};
  if (q.scaleFlag == 1) {
    double rss = 0.0;
    for (size_t i = 0; i < y.size(); ++i) rss += w[i] * (y[i] - mu) * (y[i] - mu);
    double sigma = N > 1.0 ? std::sqrt(rss / (N - 1.0)) : 1.0;
    // The negated comparison also catches NaN. Identical times give a sigma of 0, which is no
    // usable scale, so 1 takes its place.
    if (!(sigma < kMissingValue) || sigma <= 1e-12) sigma = 1.0;
    theta.push_back(sigma);
  }
  return theta;
}

// Regresses time on the plotting score z and returns intercept and slope, which serve as location
// and scale. Each point updates a packed 2 by 2 triangular factor, so no design matrix is stored.
// Points (z, t) of (-1, 1) and (1, 3) on the plot's scale give {2, 1}. A system the solver rejects
// gives an empty result, as do fewer than two points.
std::vector<double> mLifePlotLine(INT4 dist, const LifePlotPoints& points) {
  const ScratchVector<double>& x = points.x;
  const ScratchVector<double>& z = points.z;
  if (x.size() < 2 || z.size() != x.size()) return {};
  double R[3] = {}, Z[2] = {}, rho = 0.0, C[2] = {}, S[2] = {};
  for (size_t i = 0; i < x.size(); ++i) {
    double t = 0.0;
    LOGSCALE(dist, 1, x[i], t);
    const double row[2] = {1.0, z[i]};
    CHUPD1(R, 3, 2, row, Z, t, rho, C, S);
  }
  INT4 info = 0;
  TRISOL(1, R, 3, 2, Z, info);
  if (info != 0) return {};
  return {Z[0], Z[1]};
}

LifePlotPoints mLifePlotPoints(const LifeTestOptions& s, INT4 dist, const LifeResponse& r,
                               const LifePlotPoints* given) {
  if (given != nullptr) return *given;
  LifePlotPoints own;
  // The raw times are passed, since mLifePlotLine converts x to the distribution's scale itself.
  // Plot method 0 is treated as method 1.
  PLOTPOS(dist, s.plotMethod == 0 ? 1 : s.plotMethod, s.tiedPoints, static_cast<INT4>(r.kind.size()), r.total,
          r.raw1.data(), r.kind.data(), r.freq.data(), own.x, own.z, own.lo, own.hi);
  return own;
}

bool STARTCHECK(const LifeTestOptions& s, INT4 n, WorkArea& WORK) {
  const bool held = !s.fixedParams.empty();
  for (INT4 c : s.startColumns) {
    const INT4 len = mStartColumnLength(c);
    // Without a held value, every column must supply exactly n values. With one, the column may
    // include or omit the held parameter, so n and n - 1 are both accepted.
    if (!held && len != n) {
      mPutError("Specify a starting value for each estimated parameter.");
      return false;
    }
    if (held && len != n && len != n - 1) {
      mPutForcedLine("* ERROR * Specify an equal number of starting values as");
      mPutForcedLine("        * the number of estimated parameters or parameters.");
      mPutForcedLine("");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
    const double* v = mStartColumnValues(c, WORK);
    if (s.distribution == kLdWeibull && !held) {
      // Weibull columns are read as shape, then scale, and both must be positive because LDSTART
      // takes 1 / shape and log(scale).
      if (v[0] <= 0.0) return mPutError("Starting value for shape parameter must be > 0."), false;
      if (v[1] <= 0.0) return mPutError("Starting value for scale parameter must be > 0."), false;
    } else if (s.distribution == kLdExponential || !held) {
      // Here the scale is the last value of the column, whatever its length.
      if (v[len - 1] <= 0.0) return mPutError("Starting value for scale parameter must be > 0."), false;
    }
  }
  return true;
}

void LDSTART(const LifeTestOptions& s, const MLRequest& q, const LifeResponse& r, INT4 p,
             const LifePlotPoints* points, std::vector<double>& theta, WorkArea& WORK) {
  const INT4 n = q.n;
  const bool held = !s.fixedParams.empty();
  if (!s.startColumns.empty()) {
    // A single column serves every problem; otherwise problem p, counted from 1, has its own.
    const INT4 c = s.startColumns.size() == 1 ? s.startColumns[0] : s.startColumns[p - 1];
    const INT4 len = mStartColumnLength(c);
    const double* v = mStartColumnValues(c, WORK);
    theta.assign(n, 1.0);
    if (s.distribution == kLdWeibull && !held) {
      // The fit works with log(scale) and 1 / shape: shape 2 and scale 100 become about 4.605 and
      // 0.5.
      theta[0] = std::log(v[1]), theta[1] = 1.0 / v[0];
    } else if (s.distribution == kLdWeibull || s.distribution == kLdExponential) {
      // The last entry is the scale whether the column has one value or two, so a column that also
      // lists the held shape works too.
      theta[0] = std::log(v[len - 1]);
    } else {
      // The held last parameter is not copied; it is filled in at the end of the function.
      for (INT4 j = 0; j < n - (held ? 1 : 0) && j < len; ++j) theta[j] = v[j];
    }
  } else {
    MLObservations obs = mLifeObservations(r);
    // LTSTARTTIMES: the start time, the end of a left-censored unit. Without
    // left-censored units those are the start times themselves, used in place.
    const bool left = std::find(r.kind.begin(), r.kind.end(), kCensLeft) != r.kind.end();
    ScratchVector<double> y;
    if (left) {
      y.resize(r.kind.size());
      for (size_t i = 0; i < y.size(); ++i) y[i] = r.kind[i] == kCensLeft ? r.y2[i] : r.y1[i];
    }
    theta = LSSTART0(q, left ? std::span<const double>(y) : std::span<const double>(r.y1), r.freq, r.total);
    // Declared outside the branch, because points may refer to it until the comparison is done.
    LifePlotPoints own;
    if (points == nullptr) {  // data in one time column: their plotting positions
      own = mLifePlotPoints(s, q.dist, r, nullptr);
      points = &own;
    }
    {
      const std::vector<double> plot = PlotCandidate(q, *points);
      // An empty plot candidate fails this test and leaves the least-squares start in place.
      if (plot.size() == theta.size()) {
        const double lr = LogLik(q, obs, theta), lp = LogLik(q, obs, plot);
        // The plot's values win with the higher log-likelihood, or when only theirs is usable.
        // With no iterations allowed, they are taken whenever usable: a likelihood of -125 then
        // beats -120, which an ordinary fit would prefer.
        const bool takePlot = (mWithinMissingSize(lr) && mWithinMissingSize(lp) && lp > lr) ||
                              (!mWithinMissingSize(lr) && mWithinMissingSize(lp)) ||
                              (mWithinMissingSize(lp) && s.maxIterations == 0);
        if (takePlot) theta = plot;
      }
    }
  }
  if (held) {
    const double v = s.fixedParams.size() == 1 ? s.fixedParams[0] : s.fixedParams[p - 1];
    // A held Weibull shape is inverted like a starting shape, so 2 is stored as 0.5. Other
    // distributions store the held value as given.
    theta[n - 1] = s.distribution == kLdWeibull ? 1.0 / v : v;
  }
}

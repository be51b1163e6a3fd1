// Log-likelihood, score and observed information of the censored location-scale
// model (see MaxLikelihood.h).
#include "stats/reliab/MaxLikelihood.h"

#include <cmath>

#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"

namespace {

// ln(e^a - e^b) for a > b, without forming either exponential on its own.
double LogDiffExp(double a, double b) { return a + std::log(-std::expm1(b - a)); }

// ln(F(z2) - F(z1)) for z1 < z2: from the side of the smaller tail.
double LogIntervalProb(const StandardizedRoutines& r, double z1, double z2) {
  // Equal, reversed or NaN limits have no logarithm to give. The missing value returned here makes
  // LOGLIKCORE reject the whole parameter point.
  if (!(z2 > z1)) return kMissingValue;
  // Far in the upper tail both F values round to 1 and their difference is lost: for the normal at
  // 9 and 10 it would be 0, while the survival values still differ.
  if (z1 + z2 > 0.0) {  // both towards the upper tail: S(z1) - S(z2)
    const double s1 = r.lsurv(z1), s2 = r.lsurv(z2);
    if (!mWithinMissingSize(s1)) return kMissingValue;
    // A survival too small to have a logarithm counts as 0 at the upper limit, which leaves ln
    // S(z1).
    if (!mWithinMissingSize(s2)) return s1;
    return s2 < s1 ? LogDiffExp(s1, s2) : kMissingValue;
  }
  const double f2 = r.lcdf(z2), f1 = r.lcdf(z1);
  return f1 < f2 ? LogDiffExp(f2, f1) : kMissingValue;
}

// The row and location of observation i.
double Location(const MLRequest& q, const MLObservations& obs, INT4 i, const double* theta) {
  if (obs.x == nullptr) return theta[0];
  // The rows of x lie one after another with p values each. With n = 3 and a scale, p is 2 and
  // observation 4 starts at x[8].
  const INT4 p = q.n - q.scaleFlag;
  return LINPRED(q.scaleFlag, q.n, obs.x + static_cast<size_t>(i) * p, theta);
}

// Adds w times the information terms of one observation: the slope a = -dl/dz
// (for intervals with b, the scale slope), the second derivatives as
// dmm (mu-mu), dms (mu-sigma), dss (sigma-sigma) of -l times sigma^2.
struct Terms {
  double gMu = 0.0, gSigma = 0.0;   // score times sigma
  double iMu = 0.0, iMs = 0.0, iSs = 0.0;  // information times sigma^2
};

Terms PointTerms(const StandardizedRoutines& r, INT4 kind, double z1, double z2) {
  Terms t;
  double a = 0.0, da = 0.0, z = z1, e = 0.0;
  switch (kind) {
    // The 1 in e comes from the -ln sigma term of the log density; censored observations are
    // probabilities and have no such term.
    case kCensExact: a = r.score(z1), da = r.dscore(z1), e = 1.0; break;
    case kCensRight: a = r.hazard(z1), da = r.dhazard(z1); break;
    case kCensLeft: {
      z = z2;
      // The ratio f/F is formed from logarithms, so it stays usable where both f and F underflow
      // to 0.
      const double ratio = std::exp(r.lpdf(z2) - r.lcdf(z2));
      a = -ratio;
      da = ratio * (ratio + r.score(z2));
      break;
    }
    default: {  // interval: g_k = f(z_k)/D, f'(z_k)/D = -u(z_k) g_k
      const double lnD = LogIntervalProb(r, z1, z2);
      const double g1 = std::exp(r.lpdf(z1) - lnD), g2 = std::exp(r.lpdf(z2) - lnD);
      const double d1 = -r.score(z1) * g1, d2 = -r.score(z2) * g2;
      const double aa = g1 - g2, b = z1 * g1 - z2 * g2;
      t.gMu = aa;
      t.gSigma = b;
      t.iMu = -(d2 - d1) + aa * aa;
      t.iMs = -(z2 * d2 - z1 * d1) + aa + aa * b;
      t.iSs = -(z2 * g2 + z2 * z2 * d2 - z1 * g1 - z1 * z1 * d1) + b + b * b;
      // Returns here because two endpoints contribute, and the formulas below hold for a single z.
      return t;
    }
  }
  // For an exact normal observation at z = 2, a = 2 and da = 1, which gives gMu 2, gSigma 3, iMu
  // 1, iMs 4 and iSs 4 + 8 - 1 = 11.
  t.gMu = a;
  t.gSigma = a * z - e;
  t.iMu = da;
  t.iMs = da * z + a;
  t.iSs = da * z * z + 2.0 * a * z - e;
  return t;
}

}  // namespace

double LINPRED(const INT4& k, const INT4& n, const double* x, const double* theta) {
  double mu = 0.0;
  for (INT4 j = 0; j < n - k; ++j) mu += x[j] * theta[j];
  return mu;
}

void NPARAMS(const INT4& n, const INT4& holdLast, INT4& m, INT4& mPacked) {
  // A held parameter must be the last one: the packed triangle of the first m is then simply the
  // front of the full one. With n = 3 and the last held, m = 2 and mPacked = 3.
  m = n - holdLast;
  mPacked = m * (m + 1) / 2;
}

void DAMPINIT(MLDamping& damping) { damping = MLDamping{}; }

void LOGLIKCORE(const MLRequest& q, const MLObservations& obs, const double* theta, double& logLik, INT4& status) {
  // Failure is set first, so each early return below leaves a missing log-likelihood and status 1;
  // only the last two lines turn it into success.
  logLik = kMissingValue;
  status = 1;
  for (INT4 j = 0; j < q.n; ++j)
    if (!mWithinMissingSize(theta[j])) return;
  const double sigma = q.scaleFlag == 1 ? theta[q.n - 1] : 1.0;
  if (!(sigma > 0.0)) return;
  const StandardizedRoutines& r = mStandardizedRoutines(mLifeFamily(q.dist, "172529"));
  const double lnSigma = q.scaleFlag == 1 ? std::log(sigma) : 0.0;
  double sum = 0.0;
  for (INT4 i = 0; i < obs.nObs; ++i) {
    const double w = obs.freqs[i];
    // Skipped before anything is evaluated, so a row of frequency 0 cannot make the sum missing.
    if (w == 0.0) continue;
    const double mu = Location(q, obs, i, theta);
    const double z1 = (obs.y1[i] - mu) / sigma;
    double c = 0.0;
    switch (obs.kinds[i]) {
      case kCensExact: c = r.lpdf(z1) - lnSigma; break;
      case kCensRight: c = r.lsurv(z1); break;
      case kCensLeft: c = r.lcdf((obs.y2[i] - mu) / sigma); break;
      case kCensInterval: c = LogIntervalProb(r, z1, (obs.y2[i] - mu) / sigma); break;
      default: return;
    }
    if (!mWithinMissingSize(c)) return;
    sum += w * c;
  }
  if (!mWithinMissingSize(sum)) return;
  logLik = sum;
  status = 0;
}

void DERIVCORE(const MLRequest& q, const MLObservations& obs, const double* theta, const double& shift,
               double* score, double* info) {
  const INT4 n = q.n, p = n - q.scaleFlag;
  for (INT4 j = 0; j < n; ++j) score[j] = 0.0;
  for (INT4 j = 0; j < n * (n + 1) / 2; ++j) info[j] = 0.0;
  const double sigma = q.scaleFlag == 1 ? theta[n - 1] : 1.0;
  const StandardizedRoutines& r = mStandardizedRoutines(mLifeFamily(q.dist, "172529"));
  const double one = 1.0;
  for (INT4 i = 0; i < obs.nObs; ++i) {
    const double w = obs.freqs[i];
    if (w == 0.0) continue;
    const double mu = Location(q, obs, i, theta);
    const double z1 = (obs.y1[i] - mu) / sigma;
    // Only left and interval censoring have an upper limit; for the other kinds y2 is not read.
    const double z2 = obs.kinds[i] == kCensLeft || obs.kinds[i] == kCensInterval ? (obs.y2[i] - mu) / sigma : z1;
    const Terms t = PointTerms(r, obs.kinds[i], z1, z2);
    const double* x = obs.x == nullptr ? &one : obs.x + static_cast<size_t>(i) * p;
    for (INT4 j = 1; j <= p; ++j) {
      score[j - 1] += w * t.gMu * x[j - 1];
      // Packed upper triangle by columns: the pair (k, j) with k <= j sits at j(j-1)/2 + k - 1, so
      // (2, 3) is element 4.
      for (INT4 k = 1; k <= j; ++k) info[j * (j - 1) / 2 + k - 1] += w * t.iMu * x[j - 1] * x[k - 1];
    }
    if (q.scaleFlag == 1) {
      score[n - 1] += w * t.gSigma;
      for (INT4 j = 1; j <= p; ++j) info[n * (n - 1) / 2 + j - 1] += w * t.iMs * x[j - 1];
      info[n * (n + 1) / 2 - 1] += w * t.iSs;
    }
  }
  // PointTerms leaves out the factors 1/sigma and 1/sigma^2, which are the same for all
  // observations and are applied once here.
  for (INT4 j = 0; j < n; ++j) score[j] /= sigma;
  for (INT4 j = 0; j < n * (n + 1) / 2; ++j) info[j] /= sigma * sigma;
  if (!(std::fabs(shift) > 1e-12) || q.scaleFlag != 1 || n < 2) return;
  // To the parameters (beta_1 + shift sigma, beta_2, ..., sigma).
  const INT4 col = n * (n - 1) / 2;  // start of the scale's column
  score[n - 1] -= shift * score[0];
  // Both old values are saved because the scale's diagonal needs them and info[col] is overwritten
  // next. MLFIT turns the resulting step back with step[0] -= shift * step[m - 1].
  const double i11 = info[0], i1s = info[col];
  info[col + n - 1] += -2.0 * shift * i1s + shift * shift * i11;
  info[col] = i1s - shift * i11;
  // Element j(j-1)/2 is the pair (1, j), so each remaining entry of the scale's column loses shift
  // times its first-row partner; for j = 2 that is info[1].
  for (INT4 j = 2; j < n; ++j) info[col + j - 1] -= shift * info[j * (j - 1) / 2];
}

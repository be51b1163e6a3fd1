// The damped Newton-Raphson iteration of MLFIT: the rescue of a start whose
// log-likelihood does not exist, the ridge that makes the information usable, step
// halving and the scale guard, convergence and divergence, the final
// variance-covariance matrix, and the failure messages.
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/GuardedMath.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/IterationControl.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/ProbitModel.h"
#include "stats/reliablogistic/FitMessages.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

using Vec = std::vector<double>;

double LogLik(const MLRequest& q, const MLObservations& obs, const Vec& theta) {
  if (obs.probit != nullptr) return PROBLLIK(*obs.probit, theta.data());
  double l = 0.0;
  INT4 status = 0;
  LOGLIKCORE(q, obs, theta.data(), l, status);
  return status == 0 ? l : kMissingValue;
}

// The score and information of the model (MLDERIV, or PROBDERIV for the probit model).
void Deriv(const MLRequest& q, const MLObservations& obs, const double* theta, double shift, double* score,
           double* info) {
  if (obs.probit != nullptr) PROBDERIV(*obs.probit, theta, score, info);
  else DERIVCORE(q, obs, theta, shift, score, info);
}

double Norm(const Vec& v, INT4 m) {
  double s = 0.0;
  for (INT4 j = 0; j < m; ++j) s += v[j] * v[j];
  return std::sqrt(s);
}

// RIDGEFIX: raises the failing diagonal by d and the pivot and resumes the
// factorization, at most m times; false when a pivot is exactly 0 or it still fails.
// The diagonal is raised from its magnitude, |a| (1 + d) + |pivot|: a negative
// diagonal (the information far from the maximum can have one) raised from its own
// value would fail again every time.
bool RIDGEFIX(Vec& factor, INT4 m, double d, INT4& info, double& pivot) {
  for (INT4 tries = 0; tries < m && info != 0; ++tries) {
    if (pivot == 0.0) return false;
    const INT4 j = info;
    double& a = factor[j * (j + 1) / 2 - 1];
    a = std::fabs(a) * (1.0 + d) + std::fabs(pivot);
    PPCHOL(j, factor.data(), m, static_cast<INT4>(factor.size()), info, pivot);
  }
  return info == 0;
}

// NEWTSTEP: step = I^-1 g over the m estimated parameters; `adjusted` when the
// ridge was needed. False when the step fails (a zero pivot).
bool NEWTSTEP(const Vec& info, const Vec& score, const Vec& theta, INT4 m, MLDamping& damping, Vec& step,
              INT4& adjusted) {
  const INT4 mp = m * (m + 1) / 2;
  Vec factor(info.begin(), info.begin() + mp);
  INT4 fail = 0;
  double pivot = 0.0;
  PPCHOL(1, factor.data(), m, mp, fail, pivot);
  step.assign(score.begin(), score.begin() + m);
  adjusted = fail != 0 ? 1 : 0;
  if (fail == 0) {
    PPSOLV(factor.data(), m, mp, step.data());
    return true;
  }
  const double normTheta = Norm(theta, m);
  for (INT4 k = 0; k < 3; ++k) {
    if (k > 0) {
      factor.assign(info.begin(), info.begin() + mp);
      PPCHOL(1, factor.data(), m, mp, fail, pivot);
    }
    if (fail != 0 && pivot == 0.0) return false;
    if (fail != 0 && !RIDGEFIX(factor, m, damping.d[k], fail, pivot)) return false;
    step.assign(score.begin(), score.begin() + m);
    PPSOLV(factor.data(), m, mp, step.data());
    const double normStep = Norm(step, m);
    const bool ok = normTheta >= 1.0 ? normStep / normTheta < m : std::fabs(normTheta - normStep) < m / 2.0;
    if (ok) {
      if (damping.d[k] > 0.001 && (k == 0 || damping.d[k] / 2.0 > damping.d[k - 1])) damping.d[k] /= 2.0;
      return true;
    }
  }
  return true;
}

// MLINIT: the log-likelihood at the start, rescued by widening the scale or moving
// the location at most 12 times.
double MLINIT(const MLRequest& q, const MLObservations& obs, Vec& theta) {
  double l = LogLik(q, obs, theta);
  if (mWithinMissingSize(l) || q.maxIter <= 0 || obs.probit != nullptr) return l;
  double unit = 0.0625;
  for (INT4 k = 1; k <= 12 && !mWithinMissingSize(l); ++k) {
    if (q.scaleFlag == 1 && q.holdLast == 0) {
      theta[q.n - 1] *= 1.0 + std::ldexp(1.0, k);
    } else {
      if (k == 1) {
        if (theta[0] >= 0.0) theta[0] = 0.0;
        else unit = std::fabs(theta[0]);
      }
      if (k == 3 && theta[0] < 0.0) {
        theta[0] = 0.0;
        unit = 0.0625;
      }
      theta[0] += std::ldexp(1.0, k - 3) * unit;
    }
    l = LogLik(q, obs, theta);
  }
  return l;
}

void NoStartMessage(const MLRequest& q) {
  MLFITCTX(q.kind);
  if (q.nUserStart >= 1) {
    mPutForcedLine("* ERROR * Log-likelihood does not exist for your starting values.");
    mPutForcedLine("        * Try specifying different starting values or use the");
    mPutForcedLine("        * default starting values.");
  } else {
    mPutForcedLine("* ERROR * Log-likelihood does not exist for default starting values.");
    if (q.kind == 0) mPutForcedLine("        * Try specifying starting values.");
    else MLSTOREHINT(1);
  }
  REPERR(msg::kUnnumbered, sev::kSevere);
}

// MLNOADJ: the information cannot be made positive definite.
void MLNOADJ(const MLRequest& q, INT4 iteration) {
  MLFITCTX(q.kind);
  mPutForcedLine("* ERROR * Problem computing estimates.");
  mPutForcedLine("        * Variance/Covariance matrix of estimated parameters ");
  mPutForcedLine("        * cannot be adjusted.  No further computations are performed.");
  if (q.kind == 0) {
    MLSTARTHINT(q.nUserStart);
    MLITERHINT(iteration);
  } else {
    MLSTOREHINT(1);
  }
  REPERR(msg::kUnnumbered, sev::kSevere);
}

// STEPTRY: the scale guard, then acceptance or halving. True when accepted at once.
// hitZero: the probit model's natural-response guard met the bound 0.
bool STEPTRY(const MLRequest& q, const MLObservations& obs, const Vec& thetaPrev, double logLikPrev, INT4 m,
             Vec& step, Vec& theta, double& logLik, INT4& hitZero) {
  INT4 atZero = 0;
  if (obs.probit != nullptr) {
    PROBCGUARD(q.holdLast == 0 ? 1 : 0, m, theta, thetaPrev, step, hitZero, atZero);
  } else if (q.scaleFlag == 1 && q.holdLast == 0 && !(theta[q.n - 1] > 0.0)) {  // SCALEGUARD, SHRINKTO0
    const double factor = 0.5 * std::fabs(thetaPrev[q.n - 1] / step[m - 1]);
    for (INT4 j = 0; j < m; ++j) {
      step[j] *= factor;
      theta[j] = thetaPrev[j] + step[j];
    }
  }
  logLik = LogLik(q, obs, theta);
  if (mWithinMissingSize(logLik) && logLik >= logLikPrev - std::fmax(1e-12 * std::fabs(logLik), 1e-12)) return true;
  if (hitZero == 1 && atZero == 1) return false;  // the boundary point decides
  static const double kTrials[] = {-1.0, 0.5, 0.25, 0.125, 0.0625};  // STEPHALVE
  Vec full(step);
  for (double f : kTrials) {
    for (INT4 j = 0; j < m; ++j) {
      step[j] = f * full[j];
      theta[j] = thetaPrev[j] + step[j];
    }
    logLik = LogLik(q, obs, theta);
    if (mWithinMissingSize(logLik) && logLik >= logLikPrev) break;
  }
  return false;
}

// Step 5: the information at the estimates (shift 0), its factor repaired when
// needed and inverted. False after a failure (reported).
bool FinalMatrix(const MLRequest& q, const MLObservations& obs, INT4 adjusted, INT4 iteration, MLEstimate& e) {
  const INT4 n = q.n, m = e.m, mp = e.mPacked;
  Vec score(n), info(n * (n + 1) / 2);
  Deriv(q, obs, e.theta.data(), 0.0, score.data(), info.data());
  Vec factor(info.begin(), info.begin() + mp);
  INT4 fail = 0;
  double pivot = 0.0;
  PPCHOL(1, factor.data(), m, mp, fail, pivot);
  if (fail != 0) adjusted = 1;
  if (adjusted == 1) {
    if (fail != 0 && pivot == 0.0) {
      MLNOADJ(q, iteration);
      return false;
    }
    MLFITCTX(q.kind);
    mPutForcedLine("* NOTE * Variance/Covariance matrix of estimated parameters was");
    mPutForcedLine("       * adjusted because the variance/covariance matrix did not exist.");
    mPutForcedLine("       * The result may not be reliable.");
    if (q.kind != 0) MLSTOREHINT(0);
    if (fail != 0 && !RIDGEFIX(factor, m, 1e-12, fail, pivot)) {
      MLNOADJ(q, iteration);
      return false;
    }
  }
  PPINV(factor.data(), mp, m);
  e.varCov = factor;
  e.stdErr.assign(m, 0.0);
  for (INT4 j = 1; j <= m; ++j) e.stdErr[j - 1] = SAFESQRT(factor[j * (j + 1) / 2 - 1]);  // VCSE
  return true;
}

// PROBCBOUND: after the guard met the bound 0, the point with c = 0 and a Newton
// step over the other estimated parameters. Taken when it is better than the
// current point or the full step failed; then `atOnce` tells whether it counts
// as accepted at once. True when taken.
bool PROBCBOUND(const MLObservations& obs, const Vec& info, const Vec& score, const Vec& thetaPrev,
                double logLikPrev, INT4 m, bool stepFailed, MLDamping& damping, Vec& theta, Vec& step,
                double& logLik, INT4& adjusted, bool& atOnce) {
  Vec bound;
  INT4 boundAdjusted = 0;
  if (m < 2 || !NEWTSTEP(info, score, thetaPrev, m - 1, damping, bound, boundAdjusted)) return false;
  Vec trial(thetaPrev);
  for (INT4 j = 0; j < m - 1; ++j) trial[j] += bound[j];
  trial[m - 1] = 0.0;
  bound.push_back(-thetaPrev[m - 1]);
  const double l = PROBLLIK(*obs.probit, trial.data());
  if (!(l > logLik || stepFailed)) return false;
  logLik = l;
  theta = trial;
  step = bound;
  adjusted = boundAdjusted;
  atOnce = !(l < logLikPrev - std::fmax(1e-12 * std::fabs(l), 1e-12));
  return true;
}

}  // namespace

void MLFIT(const MLRequest& q, const MLObservations& obs, MLDamping& damping, MLEstimate& e) {
  const INT4 n = q.n;
  if (obs.probit != nullptr) PROBSIZES(n, q.holdLast == 0 ? 1 : 0, e.m, e.mPacked);
  else NPARAMS(n, q.holdLast, e.m, e.mPacked);
  const INT4 m = e.m;
  Vec& theta = e.theta;
  const double l0 = MLINIT(q, obs, theta);
  if (!mWithinMissingSize(l0)) {
    NoStartMessage(q);
    return;
  }
  Vec thetaPrev(theta), score(n), info(n * (n + 1) / 2), step(m);
  double logLik = l0, logLikPrev = l0;
  const bool trace = q.showSteps == 1 && q.brief > 0;
  if (trace) ITERLINE(0, l0);
  const double shift = q.scaleFlag == 1 && q.holdLast == 0 ? q.shift : 0.0;
  INT4 adjusted = 0, decreases = 0, k = 0, hitZero = 0;
  for (k = 1; k <= q.maxIter; ++k) {
    Deriv(q, obs, theta.data(), shift, score.data(), info.data());
    const bool stepOk = NEWTSTEP(info, score, theta, m, damping, step, adjusted);
    bool atOnce = false;
    if (stepOk) {
      if (std::fabs(shift) > 1e-12) step[0] -= shift * step[m - 1];
      for (INT4 j = 0; j < m; ++j) theta[j] = thetaPrev[j] + step[j];
      atOnce = STEPTRY(q, obs, thetaPrev, logLikPrev, m, step, theta, logLik, hitZero);
    }
    const bool bound = obs.probit != nullptr && hitZero == 1 &&
                       PROBCBOUND(obs, info, score, thetaPrev, logLikPrev, m, !stepOk, damping, theta, step, logLik,
                                  adjusted, atOnce);
    if (!stepOk && !bound) {
      MLNOADJ(q, k - 1);
      return;
    }
    if (trace) ITERLINE(k, logLik);
    INT4 converged = 0, llOk = 0, parOk = 0;
    if (adjusted == 0 && atOnce)
      NRCONV(q.tolLogLik, logLik, logLikPrev, thetaPrev.data(), step.data(), m, q.tolParam, converged, llOk, parOk);
    if (converged == 1) break;
    INT4 stop = 0;
    NRCHECK(1, q.kind, logLikPrev, logLik, l0, q.nUserStart, k, q.maxIter, decreases, stop, llOk, parOk);
    if (Failed()) return;
    if (stop == 1) break;
    logLikPrev = logLik;
    thetaPrev = theta;
  }
  e.iterations = k < q.maxIter ? k : q.maxIter;
  e.logLik = logLik;
  FinalMatrix(q, obs, adjusted, e.iterations, e);
}

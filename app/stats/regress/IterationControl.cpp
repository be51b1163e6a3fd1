// Convergence test, divergence watch and iteration trace of the iterative fits
// (see IterationControl.h).
#include "stats/regress/IterationControl.h"

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliablogistic/FitMessages.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Returns nothing to the caller: the error recorded at the end is the only sign of divergence,
// since NRCHECK leaves stop at 0 on this path. User-supplied starting values take precedence over
// kind in choosing the hints.
void Diverging(const INT4& newtonRaphson, const INT4& kind, const INT4& nUserStart, const INT4& iteration) {
  const char* line = newtonRaphson == 1 ? "* ERROR * Newton-Raphson algorithm is diverging."
                                        : "* ERROR * Algorithm is diverging.";
  if (nUserStart >= 1) {
    mPutForcedLine(line);
    mPutForcedLine("        * Try specifying different starting values.");
    MLITERHINT(iteration);
  } else {
    MLFITCTX(kind);
    mPutForcedLine(line);
    if (kind == 0) {
      mPutForcedLine("        * Try specifying starting values.");
      MLITERHINT(iteration);
    } else {
      MLSTOREHINT(1);
    }
  }
  REPERR(msg::kUnnumbered, sev::kSevere);
}

// Unlike Diverging this records no error, so NRCHECK sets stop itself. The flags only choose the
// wording; with both at 1 no criterion is named.
void NotConverged(const INT4& newtonRaphson, const INT4& kind, const INT4& maxIter, const INT4& llOk,
                  const INT4& parOk) {
  MLFITCTX(kind);
  mPutText(newtonRaphson == 1 ? "* NOTE * Newton-Raphson algorithm has not converged after "
                              : "* NOTE * Algorithm has not converged after ");
  OUTINT(maxIter, 0);
  mPutForcedLine(" iterations.");
  if (llOk == 0 && parOk == 0) {
    mPutForcedLine("       * Convergence has not been reached for either the ");
    mPutForcedLine("       * log-likelihood or the parameter estimates criterion.");
  } else if (llOk == 0) {
    mPutForcedLine("       * Convergence has not been reached for the ");
    mPutForcedLine("       * log-likelihood criterion.");
  } else if (parOk == 0) {
    mPutForcedLine("       * Convergence has not been reached for the ");
    mPutForcedLine("       * parameter estimates criterion.");
  }
  mPutForcedLine("       * The results may not be reliable. ");
  mPutForcedLine("       * Try increasing the maximum number of iterations.");
  if (kind != 0) MLSTOREHINT(0);
}

}  // namespace

void PARCONV(const INT4& mode, const INT4& p, const double* thetaPrev, const double* step, const double& tolParam,
             INT4& parOk) {
  // The flag is only ever cleared below, so one failing parameter decides the result and p = 0
  // passes.
  parOk = 1;
  for (INT4 j = 0; j < p; ++j) {
    double s = std::fabs(step[j]);
    // The 0.01 floor avoids dividing by an estimate near zero: a step of 0.01 from 50 counts as
    // 0.0002, while a step of 0.001 from 0.005 stays 0.001.
    if (mode == 1 && std::fabs(thetaPrev[j]) >= 0.01) s /= std::fabs(thetaPrev[j]);
    // Written as a negated comparison so that a NaN step fails the test.
    if (!(s < tolParam)) parOk = 0;
  }
}

void NRCONV(const double& tolLogLik, const double& logLik, const double& logLikPrev, const double* thetaPrev,
            const double* step, const INT4& p, const double& tolParam, INT4& converged, INT4& llOk, INT4& parOk) {
  double change = std::fabs(logLik - logLikPrev);
  // From -200 to -199.99 the change is 0.01 / 200 = 0.00005. A NaN change fails the comparison
  // below, so llOk becomes 0.
  if (std::fabs(logLikPrev) >= 0.01) change /= std::fabs(logLikPrev);
  llOk = change < tolLogLik ? 1 : 0;
  const INT4 relative = 1;
  PARCONV(relative, p, thetaPrev, step, tolParam, parOk);
  converged = llOk == 1 && parOk == 1 ? 1 : 0;
}

void NRCHECK(const INT4& newtonRaphson, const INT4& kind, const double& logLikPrev, const double& logLik,
             const double& logLik0, const INT4& nUserStart, const INT4& iteration, const INT4& maxIter,
             INT4& decreases, INT4& stop, const INT4& llOk, const INT4& parOk) {
  stop = 0;
  const double size = std::fabs(logLik);
  // The negated first test also catches NaN. With logLikPrev = -50 and logLik = -600000 the last
  // test holds, as 50 < 60.
  if (!(size < kMissingValue) || std::fmax(std::fabs(logLik0), 1.0) < 1e-6 * size ||
      std::fmax(std::fabs(logLikPrev), 1.0) < 1e-4 * size) {
    Diverging(newtonRaphson, kind, nUserStart, iteration);
    return;
  }
  if (logLik < logLikPrev) {
    const double drop = std::fabs(logLik - logLikPrev);
    const double prev = std::fabs(logLikPrev);
    // The count is the caller's and is never reset here, so it must persist between iterations;
    // the decreases need not be consecutive. A fall from -100 to -111 counts (0.11), one to -109
    // does not (0.09).
    if ((prev < 0.01 && drop > 0.5) || (prev >= 0.01 && drop / prev > 0.1)) ++decreases;
  }
  if (decreases < 4 && iteration != maxIter) return;
  // Repeated decreases mean divergence only if the fit is no better than at logLik0.
  if (decreases >= 4 && logLik <= logLik0) {
    Diverging(newtonRaphson, kind, nUserStart, iteration);
    return;
  }
  NotConverged(newtonRaphson, kind, maxIter, llOk, parOk);
  stop = 1;
}

void ITERLINE(const INT4& step, const double& logLik) {
  // The heading appears only for step 0, so a trace has to start there.
  if (step == 0) {
    OUTLINE();
    mPutText("Step  Log-Likelihood");
    OUTLINE();
  }
  OUTINT(step, 4);
  OUTSKIP(2);
  OUTREAL(logLik, 14, 3);
  OUTLINE();
}

// Pieces of the logistic fit (see LogisticFit.h).
#include "stats/regress/LogisticFit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliab/shared/LogisticShared.h"

namespace {

// A change is judged relative to the old value unless that is below 0.01 in
// absolute value.
bool SmallChange(double change, double old, double tol) {
  if (std::fabs(old) < 0.01) return std::fabs(change) < tol;
  return std::fabs(change / old) < tol;
}

void Forced(const std::string& text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTFLUSH();
}

void DivergenceLines(INT4 textMode, INT4 context, bool startGiven, INT4 t) {
  if (!startGiven) PLOTFITL(context);
  Forced(textMode == 1 ? "* ERROR * Newton-Raphson algorithm is diverging." : "* ERROR * Algorithm is diverging.");
  bool storeHint = false;
  if (startGiven) {
    Forced("        * Try specifying different starting values.");
  } else if (context == 0) {
    Forced("        * Try specifying starting values.");
  } else {
    STOREHNT();
    storeHint = true;
  }
  if (!storeHint) DIVHINT(t);
  if (!startGiven) OUTFLUSH();
  REPERR(msg::kUnnumbered, 4);
}

void LimitNote(INT4 textMode, INT4 context, INT4 limit, INT4 convL, INT4 convB) {
  PLOTFITL(context);
  const std::string first = textMode == 1 ? "* NOTE * Newton-Raphson algorithm has not converged after "
                                          : "* NOTE * Algorithm has not converged after ";
  OUTTEXT(static_cast<INT4>(first.size()), first.data());
  OUTINT(limit, 0);
  Forced(" iterations.");
  if (convL == 0 && convB == 0) {
    Forced("       * Convergence has not been reached for either the ");
    Forced("       * log-likelihood or the parameter estimates criterion.");
  } else if (convL == 0) {
    Forced("       * Convergence has not been reached for the ");
    Forced("       * log-likelihood criterion.");
  } else if (convB == 0) {
    Forced("       * Convergence has not been reached for the ");
    Forced("       * parameter estimates criterion.");
  }
  Forced("       * The results may not be reliable. ");
  Forced("       * Try increasing the maximum number of iterations.");
  if (context == 1 || context == 2) STOREHNT();
}

}  // namespace

void PARCONV(INT4 mode, std::span<const double> previous, std::span<const double> step, double tolB,
             INT4& convB) {
  convB = 1;
  for (size_t i = 0; i < step.size(); ++i) {
    const bool small = mode == 0 ? std::fabs(step[i]) < tolB : SmallChange(step[i], previous[i], tolB);
    if (!small) {
      convB = 0;
      return;
    }
  }
}

void NRCONV(double tolL, double Lnew, double Lold, std::span<const double> previous,
            std::span<const double> step, double tolB, INT4& conv, INT4& convL, INT4& convB) {
  convL = SmallChange(Lnew - Lold, Lold, tolL) ? 1 : 0;
  PARCONV(1, previous, step, tolB, convB);
  conv = convL != 0 && convB != 0 ? 1 : 0;
}

void ITERLINE(INT4 step, double loglik) {
  if (step == 0) {
    OUTLINE();
    const std::string heading = "Step  Log-Likelihood";
    OUTTEXT(static_cast<INT4>(heading.size()), heading.data());
    OUTLINE();
  }
  OUTINT(step, 4);
  OUTSKIP(2);
  OUTREAL(loglik, 14, 3);
  OUTLINE();
}

double LinkCdf(INT4 link, double t) {
  switch (link) {
    case 2: return 0.5 * std::erfc(-t / std::numbers::sqrt2);
    case 3: return 1.0 - EXPMIS(-EXPMIS(t));
    default: return 1.0 / (1.0 + EXPMIS(-t));
  }
}

double LinkDensity(INT4 link, double t) {
  switch (link) {
    case 2: return EXPMIS(-t * t / 2.0) / std::sqrt(2.0 * std::numbers::pi);
    case 3: return EXPMIS(t) * EXPMIS(-EXPMIS(t));
    default: {
      const double F = LinkCdf(1, t);
      return F * (1.0 - F);
    }
  }
}

std::vector<double> CumulativeStartConstants(INT4 link, std::span<const double> counts) {
  double total = 0.0;
  for (const double n : counts) total += n;
  std::vector<double> constants;
  double c = 0.0;
  for (size_t i = 0; i + 1 < counts.size(); ++i) {
    c += counts[i] / total;
    double a = 0.0;
    switch (link) {
      case 2: INVNORMAL(c, a); break;
      case 3: a = SAFELOG(-SAFELOG(1.0 - c)); break;
      default: a = SAFELOG(c / (1.0 - c)); break;
    }
    constants.push_back(a);
  }
  return constants;
}

void NRCHECK(INT4 textMode, INT4 context, double Lold, double Lnew, double Lref, bool startGiven, INT4 t,
             INT4 limit, INT4& decreases, INT4& stop, INT4 convL, INT4 convB) {
  stop = 0;
  const double x = std::fabs(Lnew);
  if (std::fabs(Lref) < 1e-6 * x || std::fabs(Lold) < 1e-4 * x || x >= kMissingValue) {
    DivergenceLines(textMode, context, startGiven, t);
    return;
  }
  if (Lnew < Lold) {
    const double fall = std::fabs(Lnew - Lold);
    const bool large = std::fabs(Lold) < 0.01 ? fall > 0.5 : fall / std::fabs(Lold) > 0.1;
    if (large) ++decreases;
  }
  if (decreases < 4 && t != limit) return;
  if (Lref >= Lnew && decreases >= 4) {
    DivergenceLines(textMode, context, startGiven, t);
    return;
  }
  stop = 1;
  LimitNote(textMode, context, limit, convL, convB);
}

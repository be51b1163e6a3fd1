// Pieces of the logistic fit (see LogisticFit.h).
#include "stats/regress/LogisticFit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/NormalQuantile.h"

namespace {

// A change is judged relative to the old value unless that is below 0.01 in
// absolute value.
bool SmallChange(double change, double old, double tol) {
  if (std::fabs(old) < 0.01) return std::fabs(change) < tol;
  return std::fabs(change / old) < tol;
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

// The sign confidence interval of a median (see MedianInterval.h).
#include "kernels/MedianInterval.h"

#include <cmath>

#include "kernels/KernelReports.h"
#include "kernels/TailProbabilities.h"

namespace {

constexpr INT4 kExactLimit = 50;  // exact binomial confidences up to this many values

// 1 - 2 P(X <= i), X binomial(n, 1/2), by the normal approximation with a
// continuity correction.
double NormalConfidence(INT4 n, INT4 i) {
  const double z = (i + 0.5 - n / 2.0) / std::sqrt(n / 4.0);
  return 1.0 - 2.0 * CDFCALL(z);
}

}  // namespace

void MEDCI(const INT4& n, const double& c, double* achieved, INT4& d, INT4& flag, double& lambda) {
  const double widest = 1.0 - std::pow(0.5, n - 1);  // exact confidence of (x(1), x(n))
  if (widest <= c) {
    flag = kMedciWidest;
    achieved[0] = widest;
    d = 1;
    lambda = 0.0;
    return;
  }
  flag = kMedciBracketed;
  const INT4 h = n / 2;
  double previous = widest;
  double current = widest;
  INT4 i = 1;
  for (; i <= h; ++i) {
    current = n <= kExactLimit ? previous - BINPROB2(n, i) : NormalConfidence(n, i);
    if (current <= c) break;
    previous = current;
  }
  d = i;
  if (i > h) previous = current;  // the walk did not stop: both are the last one computed
  achieved[0] = previous;
  achieved[1] = current;
  if (!(achieved[1] < achieved[0])) {
    mKernelReports().internalError("NONPARM", "725200");
    return;
  }
  const double r = (achieved[0] - c) / (achieved[0] - achieved[1]);
  lambda = (n - d) * r / (d + (n - 2 * d) * r);
  if (d == h) flag = kMedciNarrowest;
}

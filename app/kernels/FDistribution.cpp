// F and noncentral F distribution functions (see FDistribution.h).
#include "kernels/FDistribution.h"

#include <algorithm>
#include <cmath>

#include "kernels/IncompleteBeta.h"
#include "kernels/SpecialFunctions.h"

namespace cdflib {

namespace {

// A term is small when the sum is still below 1.0E-20 or the term is below
// 1.0E-15 of the sum.
bool IsSmall(double term, double sum) { return sum < 1.0E-20 || term < 1.0E-15 * sum; }

// ln Gamma through the computation support's log-gamma function.
double LnGamma(double v) { return LNGAMMA(v); }

// x = dfn f / (dfd + dfn f) and y = dfd / (dfd + dfn f): the smaller of the pair
// by division, the larger as its complement.
void BetaArguments(double f, double dfn, double dfd, double& x, double& y) {
  const double prod = dfn * f;
  const double dsum = dfd + prod;
  y = dfd / dsum;
  if (y > 0.5) {
    x = prod / dsum;
    y = 1.0 - x;
  } else {
    x = 1.0 - y;
  }
}

}  // namespace

double FCDF(const double& f, const double& dfn, const double& dfd) {
  if (f <= 0.0) return 0.0;
  double x = 0.0, y = 0.0;
  BetaArguments(f, dfn, dfd, x, y);
  // P(F <= f) = 1 - I_y(dfd/2, dfn/2).
  double w = 0.0, w1 = 0.0;
  INT4 status = 0;
  INCBETA(dfd / 2.0, dfn / 2.0, y, x, w, w1, status);
  return w1;
}

double NCFCDF(const double& f, const double& dfn, const double& dfd, const double& pnonc) {
  if (f <= 0.0) return 0.0;
  // Arguments that are not finite: the limits where there are any, otherwise not
  // a number (the forward sum would not end).
  if (std::isnan(f) || std::isnan(pnonc) || !std::isfinite(dfn) || !std::isfinite(dfd)) return std::nan("");
  if (std::isinf(f)) return 1.0;
  if (std::isinf(pnonc)) return 0.0;
  if (pnonc < 1.0E-10) return FCDF(f, dfn, dfd);
  const double xnonc = pnonc / 2.0;
  const double icent = std::max(1.0, std::floor(xnonc));
  const double centwt = std::exp(-xnonc + icent * std::log(xnonc) - LnGamma(icent + 1.0));

  double xx = 0.0, yy = 0.0;
  BetaArguments(f, dfn, dfd, xx, yy);
  const double b = dfd / 2.0;
  double adn = dfn / 2.0 + icent;
  double aup = adn;
  double betdn = 0.0, betw1 = 0.0;
  INT4 status = 0;
  INCBETA(adn, b, xx, yy, betdn, betw1, status);
  double betup = betdn;
  double sum = centwt * betdn;

  // Backward from the central term.
  double xmult = centwt;
  double i = icent;
  double dnterm = std::exp(LnGamma(adn + b) - LnGamma(adn + 1.0) - LnGamma(b) + adn * std::log(xx) +
                           b * std::log(yy));
  while (!IsSmall(xmult * betdn, sum) && i > 0.0) {
    xmult *= i / xnonc;
    i -= 1.0;
    adn -= 1.0;
    dnterm = (adn + 1.0) / ((adn + b) * xx) * dnterm;
    betdn += dnterm;
    sum += xmult * betdn;
  }

  // Forward from the central term.
  i = icent + 1.0;
  xmult = centwt;
  const double apbm1 = aup - 1.0 + b;
  const double lnTop = apbm1 == 0.0 ? 0.0 : LnGamma(apbm1);
  double upterm =
      std::exp(lnTop - LnGamma(aup) - LnGamma(b) + (aup - 1.0) * std::log(xx) + b * std::log(yy));
  do {
    xmult *= xnonc / i;
    i += 1.0;
    aup += 1.0;
    upterm = (aup + b - 2.0) * xx / (aup - 1.0) * upterm;
    betup -= upterm;
    sum += xmult * betup;
  } while (!IsSmall(xmult * betup, sum));
  return sum;
}

}  // namespace cdflib

// The asymptotic expansions of the incomplete beta ratio for large parameters
// (see IncompleteBeta.h): a large with b <= 1, and a and b both large.
#include <cmath>

#include "kernels/ErrorFunctions.h"
#include "kernels/GammaSupport.h"
#include "kernels/IncompleteBeta.h"
#include "kernels/IncompleteGamma.h"

namespace cdflib {

// Evaluates the incomplete beta ratio by two independent series. IBLARGEA adds its result to w, so
// w must hold a value on entry, and it sets ierr to 1 before any early return, leaving w untouched
// there; IBASYMP returns its result directly. Both build the coefficients d by recurrence from
// earlier ones and stop once new terms fall within eps of the total.
void IBLARGEA(const double& a, const double& b, const double& x, const double& y, double& w, const double& eps,
              INT4& ierr) {
  constexpr int kMaxTerms = 30;
  const double bm1 = b - 0.5 - 0.5;
  const double nu = a + bm1 * 0.5;
  const double lnx = y > 0.375 ? std::log(x) : LOG1P(-y);
  double z = -nu * lnx;
  ierr = 1;
  if (b * z == 0.0) return;
  // r = e^-z z^b / Gamma(b); u, the leading factor, is r times
  // Gamma(a + b) / (Gamma(a) nu^b).
  double r = b * (1.0 + GAMMA1M1(b)) * std::exp(b * std::log(z));
  // Together the two exponentials give e^-z, since z = -nu * lnx and nu = a + bm1 / 2.
  r *= std::exp(a * lnx) * std::exp(bm1 * 0.5 * lnx);
  double u = LGAMMARATIO(b, a) + b * std::log(nu);
  u = r * std::exp(-u);
  if (u == 0.0) return;
  double p = 0.0, q = 0.0;
  INCGAMSMALLA(b, z, r, p, q, eps);

  const double v = 0.25 * (1.0 / nu) * (1.0 / nu);
  const double t2 = 0.25 * lnx * lnx;
  // What w already holds, in units of u: the test against sum + l is therefore relative to the
  // final w, not just to this series.
  const double l = w / u;
  double j = q / r;
  double sum = j;
  double t = 1.0, cn = 1.0, n2 = 0.0;
  double c[kMaxTerms] = {};
  double d[kMaxTerms] = {};
  for (int n = 1; n <= kMaxTerms; ++n) {
    const double bp2n = b + n2;
    j = (bp2n * (bp2n + 1.0) * j + (z + bp2n + 1.0) * t) * v;
    n2 += 2.0;
    t *= t2;
    // cn becomes 1/(2n+1)!: 1/6 for n = 1, then 1/120 for n = 2.
    cn /= n2 * (n2 + 1.0);
    c[n - 1] = cn;
    double s = 0.0;
    double coef = b - n;
    for (int i = 1; i <= n - 1; ++i) {
      s += coef * c[i - 1] * d[n - i - 1];
      coef += b;
    }
    d[n - 1] = bm1 * cn + s / n;
    const double dj = d[n - 1] * j;
    sum += dj;
    if (sum <= 0.0) return;
    if (std::fabs(dj) <= eps * (sum + l)) break;
  }
  ierr = 0;
  w += u * sum;
}

double IBASYMP(const double& a, const double& b, const double& lambda, const double& eps) {
  constexpr int kNum = 20;
  constexpr double e0 = 1.12837916709551;   // 2/sqrt(pi)
  constexpr double e1 = 0.353553390593274;  // 2^(-3/2)
  double h = 0.0, r0 = 0.0, r1 = 0.0, w0 = 0.0;
  // Dividing by the larger parameter keeps h at most 1, so its powers below cannot grow. For a =
  // 20, b = 80: h = 0.25, r0 = 0.8, r1 = 0.75, w0 = 0.2.
  if (a < b) {
    h = a / b;
    r0 = 1.0 / (h + 1.0);
    r1 = (b - a) / b;
    w0 = 1.0 / std::sqrt(a * (h + 1.0));
  } else {
    h = b / a;
    r0 = 1.0 / (h + 1.0);
    r1 = (b - a) / a;
    w0 = 1.0 / std::sqrt(b * (h + 1.0));
  }
  const double f = a * XMINLOG1P(-lambda / a) + b * XMINLOG1P(lambda / b);
  const double t = std::exp(-f);
  if (t == 0.0) return 0.0;
  const double z0 = std::sqrt(f);
  const double z = 0.5 * (z0 / e1);
  const double z2 = f + f;

  double a0[kNum + 1] = {};
  double b0[kNum + 1] = {};
  double c[kNum + 1] = {};
  double d[kNum + 1] = {};
  a0[0] = 2.0 / 3.0 * r1;
  c[0] = -0.5 * a0[0];
  d[0] = -c[0];
  double j0 = 0.5 / e0 * ERFCOMP(1, z0);
  double j1 = e1;
  double sum = j0 + d[0] * w0 * j1;

  double s = 1.0, hn = 1.0, w = w0, znm1 = z, zn = z2;
  const double h2 = h * h;
  // Each pass adds terms n and n + 1; the last, n = 20, fills index 20, the final slot.
  for (int n = 2; n <= kNum; n += 2) {
    hn = h2 * hn;
    a0[n - 1] = 2.0 * r0 * (1.0 + h * hn) / (n + 2.0);
    const int np1 = n + 1;
    s += hn;
    a0[np1 - 1] = 2.0 * r1 * s / (n + 3.0);
    for (int i = n; i <= np1; ++i) {
      const double r = -0.5 * (i + 1.0);
      b0[0] = r * a0[0];
      for (int m = 2; m <= i; ++m) {
        double bsum = 0.0;
        for (int jj = 1; jj <= m - 1; ++jj) {
          const int mmj = m - jj;
          bsum += (jj * r - mmj) * a0[jj - 1] * b0[mmj - 1];
        }
        b0[m - 1] = r * a0[m - 1] + bsum / m;
      }
      c[i - 1] = b0[i - 1] / (i + 1.0);
      double dsum = 0.0;
      for (int jj = 1; jj <= i - 1; ++jj) dsum += d[i - jj - 1] * c[jj - 1];
      d[i - 1] = -(dsum + c[i - 1]);
    }
    j0 = e1 * znm1 + (n - 1.0) * j0;
    j1 = e1 * zn + n * j1;
    znm1 = z2 * znm1;
    zn = z2 * zn;
    w = w0 * w;
    const double t0 = d[n - 1] * w * j0;
    w = w0 * w;
    const double t1 = d[np1 - 1] * w * j1;
    sum += t0 + t1;
    // Both magnitudes count because one may vanish: with a = b, r1 is 0 and so is every t1.
    if (std::fabs(t0) + std::fabs(t1) <= eps * sum) break;
  }
  const double u = std::exp(-LBETACORR(a, b));
  return e0 * t * u * sum;
}

}  // namespace cdflib

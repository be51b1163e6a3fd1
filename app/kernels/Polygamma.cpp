// The scaled psi derivatives of ACM algorithm 610 (see Polygamma.h).
//
// W(k, x) = (-1)^(k+1) psi^(k)(x) / k! is, for large x,
//   x^-k (1/k + 1/(2x) + sum over j >= 1 of B(2j) (2j+k-1)! / ((2j)! k!) x^-2j)
// (for k = 0 the leading 1/k becomes -ln x), and W(k, x) = W(k, x + 1) + x^-(k+1).
// The algorithm moves x up to a point xmin where the expansion converges within
// the Bernoulli numbers at hand, sums the expansion for the highest member, carries
// it back down to x by the recurrence, and gets the lower members from the same
// terms; for small x and few terms it sums the series of (x + j)^-(k+1) directly.
#include "kernels/Polygamma.h"

#include <algorithm>
#include <cmath>

namespace {

// The array limit of the recurrence's terms: x may be moved up by at most this much.
constexpr INT4 kRecurrenceLimit = 100;

// The Bernoulli numbers B0, B1, B2, B4, B6, ..., B40.
constexpr double kBernoulli[22] = {
    1.00000000000000000e+00,  -5.00000000000000000e-01, 1.66666666666666667e-01,  -3.33333333333333333e-02,
    2.38095238095238095e-02,  -3.33333333333333333e-02, 7.57575757575757576e-02,  -2.53113553113553114e-01,
    1.16666666666666667e+00,  -7.09215686274509804e+00, 5.49711779448621554e+01,  -5.29124242424242424e+02,
    6.19212318840579710e+03,  -8.65802531135531136e+04, 1.42551716666666667e+06,  -2.72982310678160920e+07,
    6.01580873900642368e+08,  -1.51163157670921569e+10, 4.29614643061166667e+11,  -1.37116552050883328e+13,
    4.88332318973593167e+14,  -1.92965793419400681e+16};

// Entry k (from 1) of the table above, as the published algorithm numbers them.
double B(int k) { return kBernoulli[k - 1]; }

constexpr INT4 kIntegerTable[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 53, -1021, 1024};
constexpr double kDoubleTable[5] = {0.0, 0.0, 0.0, 2.220446049250313E-16, 0.3010299956639812};

// For small x with n >= 1: the series x^-(n+1) + sum (x + i)^-(n+1) over terms
// i = 1 .. terms, and the higher members from the same terms.
void DirectSeries(double x, double xln, INT4 n, INT4 kode, INT4 mm, INT4 terms, double wdtol, double* ans) {
  double trm[kRecurrenceLimit + 1];
  const INT4 np = n + 1;
  double t = std::exp(-(n + 1) * xln);
  double s = t, den = x;
  for (INT4 i = 1; i <= terms; ++i) {
    den += 1.0;
    trm[i] = std::pow(den, -np);
    s += trm[i];
  }
  ans[0] = s;
  if (n == 0 && kode == 2) ans[0] = s + xln;
  const double tol = wdtol / 5.0;
  for (INT4 j = 2; j <= mm; ++j) {
    t /= x;
    s = t;
    const double tols = t * tol;
    den = x;
    for (INT4 i = 1; i <= terms; ++i) {
      den += 1.0;
      trm[i] /= den;
      s += trm[i];
      if (trm[i] < tols) break;
    }
    ans[j - 1] = s;
  }
}

enum class Pass { kDone, kUnderflow };

// Members n .. n + mm - 1 from the asymptotic expansion at xdmy >= xmin, x moved
// up by a whole number when it lies below xmin, and the recurrence back down to x.
// kUnderflow when the highest member underflows.
Pass ExpansionAndRecurrence(double x, double xln, INT4 n, INT4 kode, INT4 mm, double xmin, double wdtol,
                            double elim, double* ans, INT4& nz, INT4& ierr) {
  const INT4 nn = n + mm - 1;
  double fn = nn;
  double xdmy = x, xdmln = xln, xinc = 0.0;
  if (x < xmin) {
    xinc = xmin - static_cast<INT4>(x);
    xdmy = x + xinc;
    xdmln = std::log(xdmy);
  }

  // The highest member W(n + mm - 1, xdmy) by the asymptotic expansion.
  double t = fn * xdmln;
  double t1 = xdmln + xdmln;
  const double t2 = t + xdmln;
  const double tk0 = std::max({std::fabs(t), std::fabs(t1), std::fabs(t2)});
  if (tk0 <= elim) {
    double trm[23];
    double trmr[kRecurrenceLimit + 1];
    double tss = std::exp(-t);
    const double tt = 0.5 / xdmy;
    t1 = tt;
    const double tst = wdtol * tt;
    if (nn != 0) t1 = tt + 1.0 / fn;
    const double rxsq = 1.0 / (xdmy * xdmy);
    const double ta = 0.5 * rxsq;
    t = (fn + 1.0) * ta;
    double s = t * B(3);
    if (std::fabs(s) >= tst) {
      double tk = 2.0;
      for (int k = 4; k <= 22; ++k) {
        t = t * ((tk + fn + 1.0) / (tk + 1.0)) * ((tk + fn) / (tk + 2.0)) * rxsq;
        trm[k] = t * B(k);
        if (std::fabs(trm[k]) < tst) break;
        s += trm[k];
        tk += 2.0;
      }
    }
    s = (s + t1) * tss;

    // Back from xdmy to x by the recurrence; the n = 0 member takes the sum of
    // 1/(x + i) and the logarithm.
    INT4 steps = 0;
    bool zeroOrder = false;
    if (xinc != 0.0) {
      steps = static_cast<INT4>(xinc);
      if (steps > kRecurrenceLimit) {
        nz = 0;
        ierr = 3;
        return Pass::kDone;
      }
      if (nn == 0) {
        zeroOrder = true;
      } else {
        const INT4 np = nn + 1;
        double back = xinc - 1.0, fx = x + back;
        // fx is formed from x each time: it stays accurate when x is small.
        for (INT4 i = 1; i <= steps; ++i) {
          trmr[i] = std::pow(fx, -np);
          s += trmr[i];
          back -= 1.0;
          fx = x + back;
        }
      }
    }
    if (!zeroOrder) {
      ans[mm - 1] = s;
      if (fn != 0.0) {
        // The lower members from the same terms.
        for (INT4 j = 2; j <= mm; ++j) {
          fn -= 1.0;
          tss *= xdmy;
          t1 = tt;
          if (fn != 0.0) t1 = tt + 1.0 / fn;
          t = (fn + 1.0) * ta;
          s = t * B(3);
          if (std::fabs(s) >= tst) {
            double tk = 4.0 + fn;
            for (int k = 4; k <= 22; ++k) {
              trm[k] = trm[k] * (fn + 1.0) / tk;
              if (std::fabs(trm[k]) < tst) break;
              s += trm[k];
              tk += 2.0;
            }
          }
          s = (s + t1) * tss;
          if (xinc != 0.0) {
            if (fn == 0.0) {
              zeroOrder = true;
              break;
            }
            double back = xinc - 1.0, fx = x + back;
            for (INT4 i = 1; i <= steps; ++i) {
              trmr[i] *= fx;
              s += trmr[i];
              back -= 1.0;
              fx = x + back;
            }
          }
          ans[mm - j] = s;
          if (fn == 0.0) break;
        }
        if (fn != 0.0) return Pass::kDone;
      }
    }
    // The member n = 0: -psi(x), or -psi(x) + ln x for kode 2.
    if (zeroOrder)
      for (INT4 i = 1; i <= steps; ++i) s += 1.0 / (x + (steps - i));
    if (kode == 2) ans[0] = xdmy == x ? s : s - std::log(xdmy / x);
    else ans[0] = s - xdmln;
    return Pass::kDone;
  }
  return Pass::kUnderflow;
}

}  // namespace

INT4 INTMACH(const INT4& index) { return index >= 1 && index <= 16 ? kIntegerTable[index - 1] : 0; }

double DBLMACH(const INT4& index) { return index >= 1 && index <= 5 ? kDoubleTable[index - 1] : 0.0; }

void POLYGAM(const double& x, const INT4& n, const INT4& kode, const INT4& m, double* ans, INT4& nz, INT4& ierr) {
  ierr = 0;
  nz = 0;
  if (!(x > 0.0) || n < 0 || kode < 1 || kode > 2 || m < 1) {
    ierr = 1;
    return;
  }
  INT4 mm = m;
  const INT4 exponentRange = std::min(-INTMACH(15), INTMACH(16));
  const double r1m5 = DBLMACH(5);
  const double r1m4 = DBLMACH(4) * 0.5;
  const double wdtol = std::max(r1m4, 0.5e-18);
  // The approximate exponential over- and underflow limit.
  const double elim = 2.302 * (exponentRange * r1m5 - 3.0);
  const double xln = std::log(x);

  // Each pass computes members n .. n + mm - 1; a highest member that underflows is
  // set to 0 and the pass repeated for one member fewer.
  for (;;) {
    const double fn = n + mm - 1;
    const double t = (fn + 1.0) * xln;
    if (std::fabs(t) > elim) {
      if (t <= 0.0) {
        nz = 0;
        ierr = 2;
        return;
      }
    } else if (x < wdtol) {
      ans[0] = std::pow(x, -n - 1);
      for (INT4 k = 1; k < mm; ++k) ans[k] = ans[k - 1] / x;
      if (n == 0 && kode == 2) ans[0] += xln;
      return;
    } else {
      // xmin and the number of terms of the series.
      double rln = r1m5 * INTMACH(14);
      rln = std::min(rln, 18.06);
      double fln = std::max(rln, 3.0) - 3.0;
      const double yint = 3.50 + 0.40 * fln;
      const double slope = 0.21 + fln * (0.0006038 * fln + 0.008677);
      double xm = yint + slope * fn;
      const double xmin = static_cast<INT4>(xm) + 1;
      if (n != 0) {
        xm = -2.302 * rln - std::min(0.0, xln);
        const double arg = std::min(0.0, xm / n);
        const double eps = std::exp(arg);
        xm = std::fabs(arg) < 1.0e-3 ? -arg : 1.0 - eps;
        fln = x * xm / eps;
        if (xmin - x > 7.0 && fln < 15.0)
          return DirectSeries(x, xln, n, kode, mm, static_cast<INT4>(fln) + 1, wdtol, ans);
      }
      if (ExpansionAndRecurrence(x, xln, n, kode, mm, xmin, wdtol, elim, ans, nz, ierr) == Pass::kDone) return;
    }
    // The highest member underflows.
    ++nz;
    ans[mm - 1] = 0.0;
    --mm;
    if (mm == 0) return;
  }
}

// The incomplete beta ratio: the choice of method and the series, shift and
// continued-fraction methods (see IncompleteBeta.h). The large-parameter
// expansions are in BetaExpansions.cpp, the prefactors in BetaFactors.cpp.
#include "kernels/IncompleteBeta.h"

#include <algorithm>
#include <cmath>

#include "kernels/BetaParts.h"
#include "kernels/GammaSupport.h"
#include "kernels/MachineConstants.h"

namespace cdflib {

// Computes the incomplete beta ratio w and its complement w1 by sending each argument set to a
// method suited to its region. INCBETA rejects bad arguments, answers the edge cases, then works
// on a copy of the parameters that it swaps at most once, through I_x(a, b) = 1 - I_y(b, a). The
// chosen method yields one of the pair, sometimes as the sum of a shift and a value at the shifted
// parameter, and Complement gives the other. A last swap restores the caller's order.
double IBSMALLB(const double& a, const double& b, const double& x, const double& eps) {
  double value = 1.0;
  if (a > 1.0E-3 * eps) {
    const double t = a * std::log(x);
    if (t < EXPLIMIT(1)) return 0.0;
    value = std::exp(t);
  }
  value = b / a * value;
  // The sum is multiplied by a at the end, so its terms are held to eps / a. With x <= 0.5 each
  // new term is less than half the last, which ends the loop.
  const double tol = eps / a;
  double an = a + 1.0, t = x, s = t / an, c = 0.0;
  do {
    an += 1.0;
    t = x * t;
    c = t / an;
    s += c;
  } while (std::fabs(c) > tol);
  return value * (1.0 + a * s);
}

double IBSMALLA(const double& a, const double& b, const double& x, const double& eps) {
  constexpr double g = 0.577215664901533;  // Euler's constant
  const double bx = b * x;
  double t = x - bx;
  // Once b * eps passes 0.02, ln b stands in for DIGAMMA(b) and merges with ln x into ln(b x).
  const double c = b * eps <= 0.02 ? std::log(x) + DIGAMMA(b) + g + t : std::log(bx) + g + t;
  const double tol = eps * 5.0 * std::fabs(c);
  double j = 1.0, s = 0.0, aj = 0.0;
  do {
    j += 1.0;
    t *= x - bx / j;
    aj = t / j;
    s += aj;
  } while (std::fabs(aj) > tol);
  return -a * (c + s);
}

double IBPOWSER(const double& a, const double& b, const double& x, const double& eps) {
  if (x == 0.0) return 0.0;
  // The factor x^a / (a B(a, b)).
  double factor = 0.0;
  const double a0 = std::min(a, b);
  if (a0 >= 1.0) {
    const double z = a * std::log(x) - LOGBETA(a, b);
    factor = std::exp(z) / a;
  } else {
    const double b0 = std::max(a, b);
    if (b0 >= 8.0) {
      const double u = LGAMMA1P(a0) + LGAMMARATIO(a0, b0);
      const double z = a * std::log(x) - u;
      factor = a0 / a * std::exp(z);
    } else if (b0 > 1.0) {
      const detail::ReducedLargerShape r = detail::ReduceLargerShape(a0, b0);
      const double z = a * std::log(x) - r.lnFactor;
      factor = std::exp(z) * (a0 / a) * (1.0 + GAMMA1M1(r.b0)) / r.t;
    } else {
      factor = std::pow(x, a);
      if (factor == 0.0) return 0.0;
      // 1 / (a B(a, b)) equals c * b / (a + b), with c = Gamma(a + b + 1) / (Gamma(a + 1) Gamma(b
      // + 1)).
      const double c = (1.0 + GAMMA1M1(a)) * (1.0 + GAMMA1M1(b)) / detail::RecipGammaOnePlus(a + b);
      factor = factor * c * (b / (a + b));
    }
  }
  if (factor == 0.0 || a <= 0.1 * eps) return factor;
  const double tol = eps / a;
  double n = 0.0, sum = 0.0, c = 1.0, w = 0.0;
  do {
    n += 1.0;
    // The factor is 1 - b/n, so a whole b ends the series at n = b. For a = 2, b = 1 the first c
    // is 0 and the result is just x^2.
    c = c * (0.5 - b / n + 0.5) * x;
    w = c / (a + n);
    sum += w;
  } while (std::fabs(w) > tol);
  return factor * (1.0 + a * sum);
}

double IBUPSHIFT(const double& a, const double& b, const double& x, const double& y, const INT4& n,
                 const double& eps) {
  const double apb = a + b;
  const double ap1 = a + 1.0;
  INT4 mu = 0;
  double d = 1.0;
  // x^a y^b alone may underflow although later terms matter. BETAFACTMU carries e^mu and d starts
  // at e^-mu, so the two cancel in first * w.
  if (n != 1 && a >= 1.0 && apb >= 1.1 * ap1) {
    mu = static_cast<INT4>(std::fabs(EXPLIMIT(1)));
    const INT4 k = static_cast<INT4>(EXPLIMIT(0));
    if (k < mu) mu = k;
    d = std::exp(-static_cast<double>(mu));
  }
  const double first = BETAFACTMU(mu, a, b, x, y) / a;
  if (n == 1 || first == 0.0) return first;
  const INT4 nm1 = n - 1;
  double w = d;
  // The terms rise up to index k and fall after it.
  INT4 k = 0;
  if (b > 1.0) {
    if (y > 1.0E-4) {
      // r marks the last index whose term ratio is at least 1. With a = 2, b = 5, x = y = 0.5 it
      // is 2: the ratios run 1.17, 1, 0.9. Comparing r with nm1 first keeps the cast in integer
      // range.
      const double r = (b - 1.0) * x / y - a;
      if (r >= 1.0) k = r < nm1 ? static_cast<INT4>(r) : nm1;
    } else {
      k = nm1;
    }
  }
  for (INT4 i = 1; i <= k; ++i) {
    const double l = i - 1;
    d = (apb + l) / (ap1 + l) * x * d;
    w += d;
  }
  // Only falling terms may stop the sum early; while they rise, a small d says nothing about those
  // to come.
  for (INT4 i = k + 1; i <= nm1; ++i) {
    const double l = i - 1;
    d = (apb + l) / (ap1 + l) * x * d;
    w += d;
    if (d <= eps * w) break;
  }
  return first * w;
}

double IBCONTFRAC(const double& a, const double& b, const double& x, const double& y, const double& lambda,
                  const double& eps) {
  const double factor = BETAFACTOR(a, b, x, y);
  if (factor == 0.0) return 0.0;
  const double c = lambda + 1.0;
  const double c0 = b / a;
  const double c1 = 1.0 / a + 1.0;
  const double yp1 = y + 1.0;
  double n = 0.0, p = 1.0, s = a + 1.0, an = 0.0, bn = 1.0, anp1 = 1.0, bnp1 = c / c1;
  double r = c1 / c;
  while (true) {
    n += 1.0;
    double t = n / a;
    const double w = n * (b - n) * x;
    double e = a / s;
    const double alpha = p * (p + c0) * e * e * (w * x);
    e = (1.0 + t) / (c1 + t + t);
    const double beta = n + w / s + e * (c + n * yp1);
    p = 1.0 + t;
    s += 2.0;
    // The next convergent, renormalised.
    t = alpha * an + beta * anp1;
    an = anp1;
    anp1 = t;
    t = alpha * bn + beta * bnp1;
    bn = bnp1;
    bnp1 = t;
    const double r0 = r;
    r = anp1 / bnp1;
    if (std::fabs(r - r0) <= eps * r) break;
    // Dividing both convergents through by bnp1 leaves their ratios unchanged and keeps the
    // recurrence from overflowing.
    an /= bnp1;
    bn /= bnp1;
    anp1 = r;
    bnp1 = 1.0;
  }
  return factor * r;
}

namespace {

// The working parameters of INCBETA: the possibly swapped pair and its flag.
struct Work {
  double a0, b0, x0, y0;
  bool swapped = false;
  // Exchanging both pairs turns the problem into its complement. The flag is set, not toggled, so
  // a second call would leave the results in the wrong order.
  void Swap() {
    std::swap(a0, b0);
    std::swap(x0, y0);
    swapped = true;
  }
};

// The other member of the pair: 0.5 + (0.5 - the one computed).
double Complement(double v) { return 0.5 + (0.5 - v); }

}  // namespace

void INCBETA(const double& a, const double& b, const double& x, const double& y, double& w, double& w1,
             INT4& ierr) {
  double eps = MACHREAL(1);
  // Cleared before the tests, so each error return leaves 0 in both.
  w = 0.0;
  w1 = 0.0;
  // The tests are written so that an argument that is not a number fails them
  // (a or b: 1, x: 3, y: 4) instead of sending a method's loop round for ever. An
  // infinite a or b is refused with 1 as well: no method can converge there.
  if (!(a >= 0.0 && a < HUGE_VAL) || !(b >= 0.0 && b < HUGE_VAL)) {
    ierr = 1;
    return;
  }
  if (a == 0.0 && b == 0.0) {
    ierr = 2;
    return;
  }
  if (!(x >= 0.0 && x <= 1.0)) {
    ierr = 3;
    return;
  }
  if (!(y >= 0.0 && y <= 1.0)) {
    ierr = 4;
    return;
  }
  const double z = ((x + y) - 0.5) - 0.5;
  if (std::fabs(z) > 3.0 * eps) {
    ierr = 5;
    return;
  }
  ierr = 0;
  if (x == 0.0) {
    if (a == 0.0) {
      ierr = 6;
      return;
    }
    w1 = 1.0;
    return;
  }
  if (y == 0.0) {
    if (b == 0.0) {
      ierr = 7;
      return;
    }
    w = 1.0;
    return;
  }
  if (a == 0.0) {
    w = 1.0;
    return;
  }
  if (b == 0.0) {
    w1 = 1.0;
    return;
  }
  eps = std::max(eps, 1.0E-15);
  if (std::max(a, b) < 1.0E-3 * eps) {
    w = b / (a + b);
    w1 = a / (a + b);
    return;
  }

  Work k{a, b, x, y};
  // The branches that recur: P and Q power series, S the shift by 20 followed by
  // L, the large-a expansion, which starts from w1 = 0 when reached directly.
  auto powerP = [&] {
    w = IBPOWSER(k.a0, k.b0, k.x0, eps);
    w1 = Complement(w);
  };
  auto powerQ = [&] {
    w1 = IBPOWSER(k.b0, k.a0, k.y0, eps);
    w = Complement(w1);
  };
  auto largeA = [&] {
    INT4 status = 0;
    const double tol = 15.0 * eps;
    // IBLARGEA adds to w1, which must therefore hold 0 or the sum of the preceding shift.
    IBLARGEA(k.b0, k.a0, k.y0, k.x0, w1, tol, status);
    w = Complement(w1);
  };
  auto shiftThenLarge = [&] {
    // w1 takes I_y(b0, a0) - I_y(b0 + 20, a0); only then may b0 grow, and largeA adds the rest.
    w1 = IBUPSHIFT(k.b0, k.a0, k.y0, k.x0, 20, eps);
    k.b0 += 20.0;
    largeA();
  };

  if (std::min(a, b) <= 1.0) {
    if (x > 0.5) k.Swap();
    if (k.b0 < std::min(eps, eps * k.a0)) {
      w = IBSMALLB(k.a0, k.b0, k.x0, eps);
      w1 = Complement(w);
    } else if (k.a0 < std::min(eps, eps * k.b0) && k.b0 * k.x0 <= 1.0) {
      w1 = IBSMALLA(k.a0, k.b0, k.x0, eps);
      w = Complement(w1);
    } else if (std::max(k.a0, k.b0) <= 1.0) {
      // For a = 0.05, b = 0.5: x = 0.01 gives x^a = 0.79 and the series for P, x = 0.2 gives 0.92
      // and the shift, x = 0.4 the series for Q.
      if (k.a0 >= std::min(0.2, k.b0) || std::pow(k.x0, k.a0) <= 0.9) {
        powerP();
      } else if (k.x0 >= 0.3) {
        powerQ();
      } else {
        shiftThenLarge();
      }
    } else if (k.b0 <= 1.0) {
      powerP();
    } else if (k.x0 >= 0.3) {
      powerQ();
    } else if (k.x0 < 0.1 && std::pow(k.x0 * k.b0, k.a0) <= 0.7) {
      powerP();
    } else if (k.b0 > 15.0) {
      largeA();
    } else {
      shiftThenLarge();
    }
  } else {
    // The two forms agree when x + y = 1. A negative value means x lies above a / (a + b), and
    // swapping flips the sign: a = 2, b = 3, x = 0.6 gives -1, the swapped pair 3 - 5 * 0.4 = 1.
    double lambda = a > b ? (a + b) * y - b : a - (a + b) * x;
    if (lambda < 0.0) {
      k.Swap();
      lambda = std::fabs(lambda);
    }
    if (k.b0 < 40.0 && k.b0 * k.x0 <= 0.7) {
      powerP();
    } else if (k.b0 < 40.0) {
      // Lower b0 by its whole part, and raise a0 where x0 is large.
      INT4 n = static_cast<INT4>(k.b0);
      // The remainder must lie in (0, 1], so a whole b0 gives one unit back: 5.3 splits into 5 and
      // 0.3, but 5 into 4 and 1.
      k.b0 -= n;
      if (k.b0 == 0.0) {
        n -= 1;
        k.b0 = 1.0;
      }
      // Seen from x this is I_x(a0, b0 + n) - I_x(a0, b0), so I_x(a0, b0) remains to be added.
      w = IBUPSHIFT(k.b0, k.a0, k.y0, k.x0, n, eps);
      if (k.x0 <= 0.7) {
        w += IBPOWSER(k.a0, k.b0, k.x0, eps);
      } else {
        if (k.a0 <= 15.0) {
          w += IBUPSHIFT(k.a0, k.b0, k.x0, k.y0, 20, eps);
          k.a0 += 20.0;
        }
        INT4 status = 0;
        const double tol = 15.0 * eps;
        IBLARGEA(k.a0, k.b0, k.x0, k.y0, w, tol, status);
      }
      w1 = Complement(w);
    } else {
      const double m = std::min(k.a0, k.b0);
      // For a = b = 200 the bound is 6: x = 0.49 gives lambda = 4 and the expansion, x = 0.48
      // gives 8 and the fraction.
      if (m <= 100.0 || lambda > 0.03 * m) {
        const double tol = 15.0 * eps;
        w = IBCONTFRAC(k.a0, k.b0, k.x0, k.y0, lambda, tol);
      } else {
        const double tol = 100.0 * eps;
        w = IBASYMP(k.a0, k.b0, lambda, tol);
      }
      w1 = Complement(w);
    }
  }
  if (k.swapped) std::swap(w, w1);
}

}  // namespace cdflib

// The symmetric eigen kernels (see EigenKernels.h): EISPACK's TRED2 and TQL2, in
// the form of TQL2 whose convergence test uses the relative machine precision.
// Indices count from 1 as in the published procedures; the small views below map
// them onto the caller's column-major storage.
#include "kernels/EigenKernels.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// A vector counted from 1.
struct Vec {
  double* v;
  double& operator()(INT4 i) const { return v[i - 1]; }
};

// A column-major matrix with leading dimension nm, counted from 1.
struct Mat {
  double* m;
  std::ptrdiff_t nm;
  double& operator()(INT4 i, INT4 j) const { return m[(i - 1) + (j - 1) * nm]; }
};

// The relative machine precision: 1 halved until 1 + MACHEP equals 1, which in
// double precision (rounding to nearest) is 2^-53, half the spacing of the doubles
// above 1.
constexpr double MachinePrecision() { return std::numeric_limits<double>::epsilon() / 2.0; }

// |a| with the sign of b, a zero b counting as positive (as in the published code).
double Sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// One Householder step of TRED2 for row i (l = i - 1 >= 1): scales the row, forms
// the reflection and applies it to the leading l by l block. On entry d(1..l) holds
// row i of the block; h is returned for d(i).
double HouseholderRow(INT4 i, Vec d, Vec e, Mat z) {
  const INT4 l = i - 1;
  double h = 0.0, scale = 0.0;
  if (l >= 2)
    for (INT4 k = 1; k <= l; ++k) scale += std::fabs(d(k));
  if (scale == 0.0) {  // nothing to annihilate (or l = 1): the row is skipped
    e(i) = d(l);
    for (INT4 j = 1; j <= l; ++j) {
      d(j) = z(l, j);
      z(i, j) = 0.0;
      z(j, i) = 0.0;
    }
    return h;
  }
  for (INT4 k = 1; k <= l; ++k) {
    d(k) /= scale;
    h += d(k) * d(k);
  }
  double f = d(l);
  double g = -Sign(std::sqrt(h), f);
  e(i) = scale * g;
  h -= f * g;
  d(l) = f - g;
  // Form A * u.
  for (INT4 j = 1; j <= l; ++j) e(j) = 0.0;
  for (INT4 j = 1; j <= l; ++j) {
    f = d(j);
    z(j, i) = f;
    g = e(j) + z(j, j) * f;
    for (INT4 k = j + 1; k <= l; ++k) {
      g += z(k, j) * d(k);
      e(k) += z(k, j) * f;
    }
    e(j) = g;
  }
  // Form p.
  f = 0.0;
  for (INT4 j = 1; j <= l; ++j) {
    e(j) /= h;
    f += e(j) * d(j);
  }
  const double hh = f / (h + h);
  // Form q.
  for (INT4 j = 1; j <= l; ++j) e(j) -= hh * d(j);
  // Form the reduced A.
  for (INT4 j = 1; j <= l; ++j) {
    f = d(j);
    g = e(j);
    for (INT4 k = j; k <= l; ++k) z(k, j) = z(k, j) - f * e(k) - g * d(k);
    d(j) = z(l, j);
    z(i, j) = 0.0;
  }
  return h;
}

// Accumulates the transformation matrices of TRED2 in z.
void AccumulateTransformations(INT4 n, Vec d, Mat z) {
  for (INT4 i = 2; i <= n; ++i) {
    const INT4 l = i - 1;
    z(n, l) = z(l, l);
    z(l, l) = 1.0;
    const double h = d(i);
    if (h != 0.0) {
      for (INT4 k = 1; k <= l; ++k) d(k) = z(k, i) / h;
      for (INT4 j = 1; j <= l; ++j) {
        double g = 0.0;
        for (INT4 k = 1; k <= l; ++k) g += z(k, i) * z(k, j);
        for (INT4 k = 1; k <= l; ++k) z(k, j) -= g * d(k);
      }
    }
    for (INT4 k = 1; k <= l; ++k) z(k, i) = 0.0;
  }
}

// One QL sweep with implicit shift on the block l..m of the tridiagonal matrix;
// f accumulates the shifts.
void QLSweep(INT4 n, INT4 l, INT4 m, double& f, Vec d, Vec e, Mat z) {
  // Form the shift.
  const INT4 l1 = l + 1;
  double g = d(l);
  double p = (d(l1) - g) / (2.0 * e(l));
  double r = std::sqrt(p * p + 1.0);
  d(l) = e(l) / (p + Sign(r, p));
  double h = g - d(l);
  for (INT4 i = l1; i <= n; ++i) d(i) -= h;
  f += h;
  // QL transformation.
  p = d(m);
  double c = 1.0, s = 0.0;
  for (INT4 i = m - 1; i >= l; --i) {
    g = c * e(i);
    h = c * p;
    if (std::fabs(p) >= std::fabs(e(i))) {
      c = e(i) / p;
      r = std::sqrt(c * c + 1.0);
      e(i + 1) = s * p * r;
      s = c / r;
      c = 1.0 / r;
    } else {
      c = p / e(i);
      r = std::sqrt(c * c + 1.0);
      e(i + 1) = s * e(i) * r;
      s = 1.0 / r;
      c *= s;
    }
    p = c * d(i) - s * g;
    d(i + 1) = h + s * (c * g + s * d(i));
    // Form the vector.
    for (INT4 k = 1; k <= n; ++k) {
      h = z(k, i + 1);
      z(k, i + 1) = s * z(k, i) + c * h;
      z(k, i) = c * z(k, i) - s * h;
    }
  }
  e(l) = s * p;
  d(l) = c * p;
}

// Sorts the eigenvalues ascending by selection (the first smallest remaining value
// into each position), the columns of z moving with them.
void OrderEigenvalues(INT4 n, Vec d, Mat z) {
  for (INT4 i = 1; i < n; ++i) {
    INT4 k = i;
    double p = d(i);
    for (INT4 j = i + 1; j <= n; ++j) {
      if (d(j) < p) {
        k = j;
        p = d(j);
      }
    }
    if (k == i) continue;
    d(k) = d(i);
    d(i) = p;
    for (INT4 j = 1; j <= n; ++j) {
      const double t = z(j, i);
      z(j, i) = z(j, k);
      z(j, k) = t;
    }
  }
}

constexpr int kMaxIterations = 30;

}  // namespace

void TRED2(const INT4& NM, const INT4& N, const double* A, double* D, double* E, double* Z) {
  const INT4 n = N;
  if (n < 1) return;
  const Mat z{Z, NM};
  const Vec d{D}, e{E};
  auto a = [&](INT4 i, INT4 j) { return A[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * NM]; };
  for (INT4 i = 1; i <= n; ++i) {
    for (INT4 j = i; j <= n; ++j) z(j, i) = a(j, i);
    d(i) = a(n, i);
  }
  if (n > 1) {
    for (INT4 i = n; i >= 2; --i) d(i) = HouseholderRow(i, d, e, z);
    AccumulateTransformations(n, d, z);
  }
  for (INT4 i = 1; i <= n; ++i) {
    d(i) = z(n, i);
    z(n, i) = 0.0;
  }
  z(n, n) = 1.0;
  e(1) = 0.0;
}

void TQL2(const INT4& NM, const INT4& N, double* D, double* E, double* Z, INT4& IERR) {
  const INT4 n = N;
  const double machep = MachinePrecision();
  IERR = 0;
  if (n <= 1) return;
  const Mat z{Z, NM};
  const Vec d{D}, e{E};
  for (INT4 i = 2; i <= n; ++i) e(i - 1) = e(i);
  double f = 0.0, b = 0.0;
  e(n) = 0.0;
  for (INT4 l = 1; l <= n; ++l) {
    const double h = machep * (std::fabs(d(l)) + std::fabs(e(l)));
    if (b < h) b = h;
    // Look for a small subdiagonal element; e(n) is 0, so the search ends there.
    INT4 m = l;
    while (m < n && !(std::fabs(e(m)) <= b)) ++m;
    if (m > l) {
      int iterations = 0;
      do {
        if (iterations++ == kMaxIterations) {
          IERR = l;
          return;
        }
        QLSweep(n, l, m, f, d, e, z);
      } while (std::fabs(e(l)) > b);
    }
    d(l) += f;
  }
  OrderEigenvalues(n, d, z);
}

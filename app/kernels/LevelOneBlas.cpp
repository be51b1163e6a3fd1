// Level-1 BLAS (see LevelOneBlas.h), as in the reference implementation.
#include "kernels/LevelOneBlas.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Index of the first element visited for a vector of n elements with increment inc.
std::ptrdiff_t FirstIndex(INT4 n, INT4 inc) { return inc < 0 ? static_cast<std::ptrdiff_t>(1 - n) * inc : 0; }

}  // namespace

void DROTG(double& A, double& B, double& C, double& S) {
  // ROE is taken by value, so the sign of the larger element (B on a tie) survives the overwriting
  // of A and B: A = 3, B = -4 gives r = -5, C = -0.6, S = 0.8.
  PlaneRotation(A, B, C, S, std::fabs(A) > std::fabs(B) ? A : B);
}

void DAXPY(const INT4& N, const double& A, const double* X, const INT4& INCX, double* Y, const INT4& INCY) {
  // With A = 0, Y stays as it was even where X holds infinities or NaN.
  if (N < 1 || A == 0.0) return;
  if (INCX == 1 && INCY == 1) {
    DAXPY1(N, A, X, Y);
    return;
  }
  // Each vector gets its own start: N = 3 with increment -1 begins at index 2 and visits 2, 1, 0.
  std::ptrdiff_t ix = FirstIndex(N, INCX), iy = FirstIndex(N, INCY);
  for (INT4 i = 0; i < N; ++i, ix += INCX, iy += INCY) Y[iy] += A * X[ix];
}

double DDOT(const INT4& N, const double* X, const INT4& INCX, const double* Y, const INT4& INCY) {
  double sum = 0.0;
  if (N < 1) return sum;
  std::ptrdiff_t ix = FirstIndex(N, INCX), iy = FirstIndex(N, INCY);
  for (INT4 i = 0; i < N; ++i, ix += INCX, iy += INCY) sum += X[ix] * Y[iy];
  return sum;
}

void DSCAL(const INT4& N, const double& A, double* X, const INT4& INCX) {
  if (N < 1 || INCX < 1) return;
  if (INCX == 1) {
    DSCAL1(N, A, X);
    return;
  }
  for (std::ptrdiff_t i = 0, end = static_cast<std::ptrdiff_t>(N) * INCX; i < end; i += INCX) X[i] *= A;
}

double DNRM2(const INT4& N, const double* X, const INT4& INCX) {
  if (N < 1 || INCX < 1) return 0.0;
  if (N == 1) return std::fabs(X[0]);
  // After each element scale is the largest magnitude so far and scale^2 * ssq the sum of squares:
  // 3 then 4 gives scale 4, ssq 1 + 0.75^2 = 1.5625, norm 4 * 1.25 = 5.
  double scale = 0.0, ssq = 1.0;
  for (std::ptrdiff_t i = 0, end = static_cast<std::ptrdiff_t>(N) * INCX; i < end; i += INCX) {
    // Leading zeros would otherwise divide 0 by a scale of 0.
    if (X[i] == 0.0) continue;
    const double a = std::fabs(X[i]);
    if (scale < a) {
      const double q = scale / a;
      ssq = 1.0 + ssq * q * q;
      scale = a;
    } else {
      const double q = a / scale;
      ssq += q * q;
    }
  }
  return scale * std::sqrt(ssq);
}

void DAXPY1(const INT4& N, const double& A, const double* X, double* Y) {
  if (N < 1 || A == 0.0) return;
  // Taking the remainder first leaves a multiple of 4, so i + 3 stays below N: N = 10 does 0 and
  // 1, then 2-5 and 6-9.
  const INT4 m = N % 4;
  for (INT4 i = 0; i < m; ++i) Y[i] += A * X[i];
  for (INT4 i = m; i < N; i += 4) {
    Y[i] += A * X[i];
    Y[i + 1] += A * X[i + 1];
    Y[i + 2] += A * X[i + 2];
    Y[i + 3] += A * X[i + 3];
  }
}

void DSCAL1(const INT4& N, const double& A, double* X) {
  if (N < 1) return;
  const INT4 m = N % 5;
  for (INT4 i = 0; i < m; ++i) X[i] *= A;
  for (INT4 i = m; i < N; i += 5) {
    X[i] *= A;
    X[i + 1] *= A;
    X[i + 2] *= A;
    X[i + 3] *= A;
    X[i + 4] *= A;
  }
}

// The modified Cholesky factorization and the triangular inverse (see
// ModifiedCholesky.h).
#include "stats/multivar/steps/ModifiedCholesky.h"

#include <algorithm>
#include <cmath>

#include "kernels/LevelOneBlas.h"

namespace {

// Maps 1-based (i, j) to the column-stored element; with lda 3, (2, 3) is 1 + 2 * 3 = 7.
inline size_t At(INT4 i, INT4 j, INT4 lda) { return static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * lda; }

}  // namespace

double FACTEPS() { return 9.313225746154785e-10; }  // 2^-30

void MODCHPAR(const INT4& LDA, const INT4& N, const double* A, double& BETA2, double& DELTA) {
  double gamma = 0.0, xi = 0.0, norm = 0.0;
  for (INT4 i = 1; i <= N; ++i) {
    gamma = std::max(gamma, std::fabs(A[At(i, i, LDA)]));
    double row = 0.0;
    for (INT4 j = 1; j <= N; ++j) {
      // The smaller index is taken as the row, so only the upper triangle is read and the lower
      // may hold anything.
      const double a = std::fabs(A[At(std::min(i, j), std::max(i, j), LDA)]);
      row += a;
      if (i != j) xi = std::max(xi, a);
    }
    norm = std::max(norm, row);
  }
  const double n = static_cast<double>(N);
  // For N = 1 the root is 0; the floor of 1 keeps the division below defined.
  const double nu = std::max(1.0, std::sqrt(n * n - 1.0));
  const double eps = FACTEPS();
  const double eps2 = std::pow(eps, 2.0 / 3.0);
  BETA2 = std::max({gamma, xi / nu, eps2});
  DELTA = std::max(eps * norm, eps2);
}

void MODCHOL(double* A, const INT4& LDA, const INT4& N, INT4& COUNT) {
  double beta2 = 0.0, delta = 0.0;
  MODCHPAR(LDA, N, A, beta2, delta);
  COUNT = 0;
  for (INT4 j = 1; j <= N; ++j) {
    double theta2 = 0.0;
    for (INT4 i = j; i <= N; ++i) {
      double c = A[At(j, i, LDA)];
      for (INT4 k = 1; k < j; ++k) c -= A[At(k, j, LDA)] * A[At(k, i, LDA)];
      A[At(j, i, LDA)] = c;
      if (i > j) theta2 = std::max(theta2, c * c);
    }
    const double cjj = A[At(j, j, LDA)];
    // The last bound keeps each element of row j of U within sqrt(beta2). For diagonal 1, 1 and
    // off-diagonal 2, beta2 is 1.1547, so the first pivot rises to 4 / 1.1547 = 3.4641 and u12 is
    // 2 / 1.8612 = 1.0746, the root of beta2.
    const double d = std::max({std::fabs(cjj), delta, theta2 / beta2});
    if (d > cjj) ++COUNT;
    const double u = std::sqrt(d);
    A[At(j, j, LDA)] = u;
    for (INT4 i = j + 1; i <= N; ++i) A[At(j, i, LDA)] /= u;
  }
}

void TRIINV(double* T, const INT4& N) {
  for (INT4 k = 1; k <= N; ++k) {
    double& tkk = T[At(k, k, N)];
    if (tkk == 0.0) return;
    tkk = 1.0 / tkk;
    const double scale = -tkk;
    const INT4 above = k - 1;
    const INT4 one = 1;
    DSCAL(above, scale, T + At(1, k, N), one);
    for (INT4 j = k + 1; j <= N; ++j) {
      const double w = T[At(k, j, N)];
      // Cleared first because DAXPY runs through row k and must leave w * tkk there, not w added
      // to it.
      T[At(k, j, N)] = 0.0;
      DAXPY(k, w, T + At(1, k, N), one, T + At(1, j, N), one);
    }
  }
}

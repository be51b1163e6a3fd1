// The packed triangular factor kernels (see PackedFactor.h). Indices count from 1
// as in the published LINPACK routines they follow; Pk maps (i, j) of the packed
// upper triangle onto the caller's array.
#include "kernels/PackedFactor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "kernels/KernelReports.h"
#include "kernels/LevelOneBlas.h"
#include "kernels/LinearModelTolerances.h"

namespace {

// Position of element (i, j), i <= j, in a packed upper triangle.
inline std::ptrdiff_t Pk(INT4 i, INT4 j) { return static_cast<std::ptrdiff_t>(j) * (j - 1) / 2 + i - 1; }

// Applies the rotation (c, s) to the pair (u, v).
inline void Rotate(double c, double s, double& u, double& v) {
  const double t = c * u + s * v;
  v = c * v - s * u;
  u = t;
}

void LinUtilCheck(const char* location) { mKernelReports().internalError("LINUTIL", location); }

// Step 1 of every row addition: rotates the row x into the factor, leaving the
// rotations in C(1..P) and S(1..P). Generate is the rotation that zeroes the row's
// element against the diagonal (ROTGEN or QuickRotation).
template <typename Generate>
void AddRowToFactorWith(double* R, INT4 P, const double* X, double* C, double* S, const Generate& generate) {
  for (INT4 j = 1; j <= P; ++j) {
    double xj = X[j - 1];
    double* col = R + Pk(1, j);
    for (INT4 i = 1; i < j; ++i) Rotate(C[i - 1], S[i - 1], col[i - 1], xj);
    generate(col[j - 1], xj, C[j - 1], S[j - 1]);
  }
}

void AddRowToFactor(double* R, INT4 P, const double* X, double* C, double* S) {
  AddRowToFactorWith(R, P, X, C, S, ROTGEN);
}

// One right circular shift of columns K..L: column L moves to K, K..L-1 one place
// right; then L - K rotations, built from the bottom of the displaced column upwards
// in the planes (L-i, L-i+1), are kept in C(1..L-K), S(1..L-K).
void RightShift(INT4 K, INT4 L, double* R, INT4 P, double* Z, INT4 NZ, double* C, double* S) {
  const INT4 lmk = L - K;
  for (INT4 i = 1; i <= L; ++i) S[i - 1] = R[Pk(L - i + 1, L)];
  for (INT4 j = L - 1; j >= K; --j) {
    for (INT4 i = 1; i <= j; ++i) R[Pk(i, j + 1)] = R[Pk(i, j)];
    R[Pk(j + 1, j + 1)] = 0.0;
  }
  for (INT4 i = 1; i < K; ++i) R[Pk(i, K)] = S[L - i];
  double t = S[0];
  for (INT4 i = 1; i <= lmk; ++i) {
    DROTG(S[i], t, C[i - 1], S[i - 1]);
    t = S[i];
  }
  R[Pk(K, K)] = t;
  for (INT4 j = K + 1; j <= P; ++j) {
    for (INT4 ii = std::max(1, L - j + 1); ii <= lmk; ++ii) {
      const INT4 i = L - ii;
      Rotate(C[ii - 1], S[ii - 1], R[Pk(i, j)], R[Pk(i + 1, j)]);
    }
  }
  for (INT4 k = 0; k < NZ; ++k) {
    double* z = Z + static_cast<std::ptrdiff_t>(k) * P;
    for (INT4 ii = 1; ii <= lmk; ++ii) {
      const INT4 i = L - ii;
      Rotate(C[ii - 1], S[ii - 1], z[i - 1], z[i]);
    }
  }
}

// One left circular shift of columns K..L: column K moves to L, K+1..L one place
// left; then L - K rotations built on the subdiagonal in the planes (j, j+1),
// j = K..L-1, kept in C(K..L-1), S(K..L-1). While the columns move, S holds the
// displaced column (rows 1..K-1 in S(1..K-1), its diagonal in S(L)) and the
// subdiagonal of each moved column j in S(j), which its rotation then replaces.
void LeftShift(INT4 K, INT4 L, double* R, INT4 P, double* Z, INT4 NZ, double* C, double* S) {
  for (INT4 i = 1; i < K; ++i) S[i - 1] = R[Pk(i, K)];
  S[L - 1] = R[Pk(K, K)];
  for (INT4 j = K; j < L; ++j) {
    for (INT4 i = 1; i <= j; ++i) R[Pk(i, j)] = R[Pk(i, j + 1)];
    S[j - 1] = R[Pk(j + 1, j + 1)];
  }
  for (INT4 i = 1; i < K; ++i) R[Pk(i, L)] = S[i - 1];
  R[Pk(K, L)] = S[L - 1];
  for (INT4 i = K + 1; i <= L; ++i) R[Pk(i, L)] = 0.0;
  for (INT4 j = K; j <= P; ++j) {
    if (j > K) {
      const INT4 last = std::min(j - 1, L - 1);
      for (INT4 ii = K; ii <= last; ++ii) Rotate(C[ii - 1], S[ii - 1], R[Pk(ii, j)], R[Pk(ii + 1, j)]);
    }
    if (j < L) {
      double t = S[j - 1];
      DROTG(R[Pk(j, j)], t, C[j - 1], S[j - 1]);
    }
  }
  for (INT4 k = 0; k < NZ; ++k) {
    double* z = Z + static_cast<std::ptrdiff_t>(k) * P;
    for (INT4 i = K; i < L; ++i) Rotate(C[i - 1], S[i - 1], z[i - 1], z[i]);
  }
}

// Adds row x to the factor and carries its response y through the same rotations
// into z; gives back what is left of the response.
template <typename Generate>
double AddRowWithResponse(double* R, INT4 P, const double* X, double* Z, double y, double* C, double* S,
                          const Generate& generate) {
  AddRowToFactorWith(R, P, X, C, S, generate);
  for (INT4 i = 1; i <= P; ++i) Rotate(C[i - 1], S[i - 1], Z[i - 1], y);
  return y;
}

// Rows added kWave at a time, each one column behind the row before it: row w
// works on column t - w at step t. The rotations of different rows at different
// columns do not depend on each other, so the processor overlaps them, while
// every element of R and Z still receives the rows' rotations in row order and
// each row's response meets Z's elements in column order: R and Z end exactly
// as after one row at a time. C[w] and S[w] receive row w's rotations, y[w]
// what is left of row w's response.
constexpr INT4 kWave = 4;
constexpr INT4 kWaveColumns = kRowsSideBySideWidest;

// Generate is the rotation that zeroes the row's element against the diagonal
// (ROTGEN or QuickRotation).
template <typename Generate>
void AddWaveOfRows(double* R, INT4 P, const double* X, double* Z, const double* Y, double (*C)[kWaveColumns],
                   double (*S)[kWaveColumns], const Generate& generate, double* y) {
  for (INT4 w = 0; w < kWave; ++w) y[w] = Y[w];
  for (INT4 t = 1; t < P + kWave; ++t) {
    for (INT4 w = 0; w < kWave; ++w) {
      const INT4 j = t - w;
      if (j < 1 || j > P) continue;
      double* c = C[w];
      double* s = S[w];
      double xj = X[static_cast<std::ptrdiff_t>(w) * P + j - 1];
      double* col = R + Pk(1, j);
      for (INT4 i = 1; i < j; ++i) Rotate(c[i - 1], s[i - 1], col[i - 1], xj);
      generate(col[j - 1], xj, c[j - 1], s[j - 1]);
      Rotate(c[j - 1], s[j - 1], Z[j - 1], y[w]);
    }
  }
}

// ROTGEN's rotation with r = sqrt(A^2 + B^2) taken directly when the sum of
// squares is neither near overflow nor so small that the squares lose bits (a
// square below 2^-1022 is then below 2^-122 of the sum): one square root and one
// division instead of four divisions. B receives nothing (the row updates do not
// use it). Elsewhere ROTGEN itself.
void QuickRotation(double& A, double& B, double& C, double& S) {
  const double sum = A * A + B * B;
  if (sum >= 0x1p-900 && sum <= std::numeric_limits<double>::max()) {
    double r = std::sqrt(sum);
    if ((std::fabs(A) > B ? A : B) < 0.0) r = -r;
    const double inverse = 1.0 / r;
    C = A * inverse;
    S = B * inverse;
    A = r;
    return;
  }
  ROTGEN(A, B, C, S);
}

// N rows added with their responses, kWave at a time while the factor is narrow
// enough, the rest one at a time; C and S end with the last row's rotations. Left
// receives what is left of each row's response, in row order.
template <typename Generate, typename Left>
void AddRows(double* R, INT4 P, INT4 N, const double* X, double* Z, const double* Y, double* C, double* S,
             const Generate& generate, const Left& left) {
  INT4 row = 0;
  if (P <= kWaveColumns && N >= kWave) {
    double waveC[kWave][kWaveColumns], waveS[kWave][kWaveColumns], y[kWave];
    for (; row + kWave <= N; row += kWave) {
      AddWaveOfRows(R, P, X + static_cast<std::ptrdiff_t>(row) * P, Z, Y + row, waveC, waveS, generate, y);
      for (INT4 w = 0; w < kWave; ++w) left(y[w]);
    }
    // The last row's rotations, as one row at a time leaves them.
    std::copy(waveC[kWave - 1], waveC[kWave - 1] + P, C);
    std::copy(waveS[kWave - 1], waveS[kWave - 1] + P, S);
  }
  for (; row < N; ++row)
    left(AddRowWithResponse(R, P, X + static_cast<std::ptrdiff_t>(row) * P, Z, Y[row], C, S, generate));
  KernelYield();
}

// The left-over responses of rows whose residual norm nobody keeps.
constexpr auto kDropLeft = [](double) {};

}  // namespace

void ROTGEN(double& A, double& B, double& C, double& S) { PlaneRotation(A, B, C, S, std::fabs(A) > B ? A : B); }

void CHUPDT(const INT4& MODE, const double* X, const INT4& P, const double* Y, const INT4& NZ, double* R,
            const INT4& /*LR*/, double* Z, double* T, const INT4& /*LT*/, double* C, double* S, const INT4& /*LCS*/) {
  AddRowToFactor(R, P, X, C, S);
  for (INT4 k = 1; k <= NZ; ++k) {
    double zeta = Y[k - 1];
    double* z = Z + static_cast<std::ptrdiff_t>(k - 1) * P;
    for (INT4 i = 1; i <= P; ++i) Rotate(C[i - 1], S[i - 1], z[i - 1], zeta);
    if (MODE == 2) {
      double* col = T + Pk(1, k);
      for (INT4 i = 1; i < k; ++i) Rotate(C[P + i - 1], S[P + i - 1], col[i - 1], zeta);
      ROTGEN(col[k - 1], zeta, C[P + k - 1], S[P + k - 1]);
    } else {
      double c = 0.0, s = 0.0;
      ROTGEN(T[k - 1], zeta, c, s);
    }
  }
  KernelYield();
}

void CHUPD1(double* R, const INT4& /*LR*/, const INT4& P, const double* X, double* Z, const double& Y, double& RHO,
            double* C, double* S) {
  const double zeta = AddRowWithResponse(R, P, X, Z, Y, C, S, ROTGEN);
  if (RHO < 0.0) LinUtilCheck("375000");
  if (zeta != 0.0) {
    const double azeta = std::fabs(zeta);
    const double scale = RHO + azeta;
    const double a = RHO / scale, b = azeta / scale;
    RHO = scale * std::sqrt(a * a + b * b);
  }
  KernelYield();
}

void CHUPDN(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y, double* C,
            double* S) {
  AddRows(R, P, N, X, Z, Y, C, S, ROTGEN, kDropLeft);
}

void mAddRowsWithNorm(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y,
                      double& T, double* C, double* S) {
  // Each row's left-over response is rotated into the norm as CHUPDT does, in
  // row order.
  AddRows(R, P, N, X, Z, Y, C, S, ROTGEN, [&T](double zeta) {
    double c = 0.0, s = 0.0;
    ROTGEN(T, zeta, c, s);
  });
}

void mAddRowsQuickly(double* R, const INT4& P, const INT4& N, const double* X, double* Z, const double* Y, double* C,
                     double* S) {
  // Through a lambda the rotation is inlined into the loops (a function passed
  // by name is called at every column).
  AddRows(R, P, N, X, Z, Y, C, S,
          [](double& A, double& B, double& Cos, double& Sin) { QuickRotation(A, B, Cos, Sin); }, kDropLeft);
}

void CHSHFT(const INT4& JOB, const INT4& K, const INT4& L, const INT4& M, double* R, const INT4& /*LR*/,
            const INT4& P, double* Z, const INT4& NZ, double* C, double* S) {
  const INT4 width = L - K + 1;
  INT4 job = JOB;
  INT4 n = std::min(M, width - M);
  if (n < M) {
    job = 3 - JOB;
    n = width - M;
  }
  for (INT4 shift = 0; shift < n; ++shift) {
    if (job == 1) RightShift(K, L, R, P, Z, NZ, C, S);
    else LeftShift(K, L, R, P, Z, NZ, C, S);
  }
  KernelYield();
}

void TRISOL(const INT4& MODE, const double* R, const INT4& /*LR*/, const INT4& N, double* B, INT4& INFO) {
  INFO = 0;
  for (INT4 j = 1; j <= N; ++j) {
    if (R[Pk(j, j)] == 0.0) {
      INFO = j;
      KernelYield();
      return;
    }
  }
  if (N >= 1) {
    if (MODE == 1) {
      for (INT4 j = N; j >= 1; --j) {
        const double* col = R + Pk(1, j);
        B[j - 1] /= col[j - 1];
        const double xj = B[j - 1];
        for (INT4 i = 1; i < j; ++i) B[i - 1] -= xj * col[i - 1];
      }
    } else {
      mSolveTransposed(R, N, B);
    }
  }
  KernelYield();
}

void COLLCHK(const INT4& K, const INT4& P, const double* R, const INT4& /*LR*/, const double& TOLC,
             const double& TOLCW, const double& TOLK, const double& TOLKW, INT4& JCOL, INT4& ICODE, INT4* ISTAT,
             double* CDIAG, double* WORK, double* SS) {
  for (INT4 j = 1; j <= P; ++j) ISTAT[j - 1] = -1;
  for (INT4 j = P; j >= K + 1; --j) {
    JCOL = j;
    ISTAT[j - 1] = 0;
    const double* col = R + Pk(1, j);
    double ss = 0.0;
    for (INT4 i = K + 1; i <= j; ++i) ss += col[i - 1] * col[i - 1];
    SS[j - 1] = ss;
    const double total = K == 1 ? ss + col[0] * col[0] : ss;
    ICODE = 1;
    if (total <= 1e-30) return KernelYield();
    if (K == 1) {
      const double ratio = ss / total;
      ICODE = 2;
      if (ratio <= TOLK) return KernelYield();
      if (ratio <= TOLKW) ISTAT[j - 1] = 2;
    }
    ICODE = 3;
    if (col[j - 1] * col[j - 1] / ss <= TOLC) return KernelYield();
  }
  for (INT4 i = 1; i <= P; ++i) {
    WORK[i - 1] = 1.0 / R[Pk(i, i)];
    double sum = WORK[i - 1] * WORK[i - 1];
    for (INT4 j = i + 1; j <= P; ++j) {
      const double* col = R + Pk(1, j);
      double t = 0.0;
      for (INT4 m = i; m < j; ++m) t += col[m - 1] * WORK[m - 1];
      WORK[j - 1] = -t / col[j - 1];
      sum += WORK[j - 1] * WORK[j - 1];
    }
    CDIAG[i - 1] = sum;
    if (sum < 0.0) LinUtilCheck("136600");
  }
  ICODE = 3;
  for (INT4 j = P; j >= K + 1; --j) {
    JCOL = j;
    const double tol = 1.0 / (CDIAG[j - 1] * SS[j - 1]);
    if (tol <= TOLC) return KernelYield();
    if (tol <= TOLCW) ISTAT[j - 1] = 3;
  }
  JCOL = 0;
  ICODE = 0;
  KernelYield();
}

void SINGCHK(const double* R, const INT4& /*LR*/, const INT4& P, INT4& IFLAG) {
  IFLAG = -2;
  const double tolerance = mLinearModelTolerances().collinear;
  for (INT4 j = 1; j <= P; ++j) {
    const double* col = R + Pk(1, j);
    double s = 0.0;
    for (INT4 i = 1; i <= j; ++i) s += col[i - 1] * col[i - 1];
    if (s == 0.0 || col[j - 1] * col[j - 1] / s < tolerance) return KernelYield();
  }
  IFLAG = 0;
  KernelYield();
}

void PPINV(double* AP, const INT4& /*LAP*/, const INT4& N) {
  // R := R^-1.
  for (INT4 k = 1; k <= N; ++k) {
    double* colk = AP + Pk(1, k);
    colk[k - 1] = 1.0 / colk[k - 1];
    const double t = -colk[k - 1];
    DSCAL1(k - 1, t, colk);
    for (INT4 j = k + 1; j <= N; ++j) {
      double* colj = AP + Pk(1, j);
      const double a = colj[k - 1];
      colj[k - 1] = 0.0;
      DAXPY1(k, a, colk, colj);
    }
  }
  // R^-1 R^-T.
  for (INT4 j = 1; j <= N; ++j) {
    double* colj = AP + Pk(1, j);
    for (INT4 k = 1; k < j; ++k) DAXPY1(k, colj[k - 1], colj, AP + Pk(1, k));
    DSCAL1(j, colj[j - 1], colj);
  }
  KernelYield();
}

void PPINVF(double* R, const INT4& /*LR*/, const INT4& N, double* A) {
  for (INT4 j = N; j >= 1; --j) {
    double* colj = R + Pk(1, j);
    colj[j - 1] = 1.0 / colj[j - 1];
    for (INT4 i = j - 1; i >= 1; --i) {
      double sum = 0.0;
      for (INT4 m = i + 1; m <= j; ++m) sum += R[Pk(i, m)] * colj[m - 1];
      colj[i - 1] = -sum / R[Pk(i, i)];
    }
  }
  const std::ptrdiff_t lda = N;
  for (INT4 i = 1; i <= N; ++i) {
    for (INT4 j = i; j <= N; ++j) {
      double sum = 0.0;
      for (INT4 m = j; m <= N; ++m) sum += R[Pk(i, m)] * R[Pk(j, m)];
      A[(i - 1) + (j - 1) * lda] = sum;
      A[(j - 1) + (i - 1) * lda] = sum;
    }
  }
}

void PPCHOL(const INT4& FIRST, double* AP, const INT4& LAST, const INT4& /*LAP*/, INT4& INFO, double& PIV) {
  for (INT4 j = FIRST; j <= LAST; ++j) {
    INFO = j;
    PIV = 0.0;
    double* colj = AP + Pk(1, j);
    for (INT4 m = 1; m < j; ++m) {
      double t = colj[m - 1];
      if (m >= FIRST) {
        const double* colm = AP + Pk(1, m);
        t = (t - DDOT(m - 1, colm, 1, colj, 1)) / colm[m - 1];
        colj[m - 1] = t;
      }
      PIV += t * t;
    }
    PIV = colj[j - 1] - PIV;
    if (PIV <= 0.0) return KernelYield();
    colj[j - 1] = std::sqrt(PIV);
  }
  INFO = 0;
  KernelYield();
}

void PPSOLV(const double* AP, const INT4& N, const INT4& /*LAP*/, double* B) {
  for (INT4 k = 1; k <= N; ++k) {
    const double* colk = AP + Pk(1, k);
    const double t = DDOT(k - 1, colk, 1, B, 1);
    B[k - 1] = (B[k - 1] - t) / colk[k - 1];
  }
  for (INT4 k = N; k >= 1; --k) {
    const double* colk = AP + Pk(1, k);
    B[k - 1] /= colk[k - 1];
    DAXPY(k - 1, -B[k - 1], colk, 1, B, 1);
  }
  KernelYield();
}

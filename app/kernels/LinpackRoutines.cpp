// LINPACK's positive definite and triangular routines (see LinpackRoutines.h).
// Indices count from 1 as in the published code; Mat maps them onto the caller's
// column-major storage.
#include "kernels/LinpackRoutines.h"

#include <cmath>
#include <cstddef>

#include "kernels/KernelReports.h"
#include "kernels/LevelOneBlas.h"
#include "kernels/PackedFactor.h"

namespace {

// Factors, inverts and solves with dense triangular matrices in the caller's own arrays, mostly
// column by column so that the inner loops run along contiguous storage. DPOFA leaves the upper
// factor R that DPODI and DPOSL take as input, so they need its INFO to have been 0. DCHUD and
// DCHDD change such a factor by one row through plane rotations: C and S are filled while working
// from R, then applied to Z and the residual norms. The routines share no state beyond those
// arrays.
struct Mat {
  double* m;
  std::ptrdiff_t ld;
  double& operator()(INT4 i, INT4 j) const { return m[(i - 1) + (j - 1) * ld]; }
  double* col(INT4 j) const { return m + (j - 1) * ld; }
};

struct ConstMat {
  const double* m;
  std::ptrdiff_t ld;
  double operator()(INT4 i, INT4 j) const { return m[(i - 1) + (j - 1) * ld]; }
  const double* at(INT4 i, INT4 j) const { return m + (i - 1) + (j - 1) * ld; }
};

}  // namespace

void DPOFA(double* A, const INT4& LDA, const INT4& N, INT4& INFO) {
  const Mat a{A, LDA};
  for (INT4 j = 1; j <= N; ++j) {
    // Set before the column is worked on, so the early return below already reports j.
    INFO = j;
    double s = 0.0;
    for (INT4 k = 1; k < j; ++k) {
      // Forward substitution with the finished columns. For A = (4 2; 2 5), r(1,1) = 2, r(1,2) =
      // 2/2 = 1 and r(2,2) = sqrt(5 - 1) = 2.
      double t = a(k, j) - DDOT(k - 1, a.col(k), 1, a.col(j), 1);
      t /= a(k, k);
      a(k, j) = t;
      s += t * t;
    }
    s = a(j, j) - s;
    if (s <= 0.0) return KernelYield();
    a(j, j) = std::sqrt(s);
  }
  INFO = 0;
  KernelYield();
}

void DPODI(double* A, const INT4& LDA, const INT4& N, double* DET, const INT4& JOB) {
  const Mat a{A, LDA};
  if (JOB / 10 != 0) {
    DET[0] = 1.0;
    DET[1] = 0.0;
    for (INT4 i = 1; i <= N; ++i) {
      // det A is the squared product of R's diagonal. Rescaling after each factor keeps the
      // running product in range: diagonals 2, 2 give 4, then 16, stored as 1.6 and exponent 1.
      DET[0] *= a(i, i) * a(i, i);
      // A zero would never leave the scaling loop below.
      if (DET[0] == 0.0) break;
      while (DET[0] < 1.0) {
        DET[0] *= 10.0;
        DET[1] -= 1.0;
      }
      while (DET[0] >= 10.0) {
        DET[0] *= 0.1;
        DET[1] += 1.0;
      }
    }
  }
  if (JOB % 10 != 0) {
    for (INT4 k = 1; k <= N; ++k) {
      a(k, k) = 1.0 / a(k, k);
      DSCAL(k - 1, -a(k, k), a.col(k), 1);
      for (INT4 j = k + 1; j <= N; ++j) {
        // Saved first because DAXPY also writes element k, which must start from 0 to become t *
        // a(k, k).
        const double t = a(k, j);
        a(k, j) = 0.0;
        DAXPY(k, t, a.col(k), 1, a.col(j), 1);
      }
    }
    // Multiplies inverse(R) by its transpose in place. Column j is scaled only after the columns
    // before it have used its unscaled values.
    for (INT4 j = 1; j <= N; ++j) {
      for (INT4 k = 1; k < j; ++k) DAXPY(k, a(k, j), a.col(j), 1, a.col(k), 1);
      DSCAL(j, a(j, j), a.col(j), 1);
    }
  }
  KernelYield();
}

void DPOSL(const double* A, const INT4& LDA, const INT4& N, double* B) {
  const ConstMat a{A, LDA};
  for (INT4 k = 1; k <= N; ++k) {
    const double t = DDOT(k - 1, a.at(1, k), 1, B, 1);
    B[k - 1] = (B[k - 1] - t) / a(k, k);
  }
  // Back substitution: once B[k - 1] is final, its share is removed from the equations above it.
  for (INT4 k = N; k >= 1; --k) {
    B[k - 1] /= a(k, k);
    DAXPY(k - 1, -B[k - 1], a.at(1, k), 1, B, 1);
  }
  KernelYield();
}

void DTRSL(const double* T, const INT4& LDT, const INT4& N, double* B, const INT4& JOB, INT4& INFO) {
  const ConstMat t{T, LDT};
  // INFO is the loop counter itself, and the whole diagonal is checked before B is touched.
  for (INFO = 1; INFO <= N; ++INFO) {
    if (t(INFO, INFO) == 0.0) return KernelYield();
  }
  INFO = 0;
  if (N >= 1) {
    // The units digit picks the triangle and the tens digit the transpose; 11 means T upper,
    // transposed.
    const bool upper = JOB % 10 != 0;
    const bool transposed = (JOB % 100) / 10 != 0;
    if (!transposed && !upper) {
      B[0] /= t(1, 1);
      for (INT4 j = 2; j <= N; ++j) {
        DAXPY(N - j + 1, -B[j - 2], t.at(j, j - 1), 1, B + (j - 1), 1);
        B[j - 1] /= t(j, j);
      }
    } else if (!transposed && upper) {
      B[N - 1] /= t(N, N);
      for (INT4 j = N - 1; j >= 1; --j) {
        DAXPY(j, -B[j], t.at(1, j + 1), 1, B, 1);
        B[j - 1] /= t(j, j);
      }
    } else if (transposed && !upper) {
      B[N - 1] /= t(N, N);
      for (INT4 j = N - 1; j >= 1; --j) {
        // Rows of T' are columns of T, so the transposed cases gather solved unknowns with a dot
        // product instead of spreading them with DAXPY.
        B[j - 1] -= DDOT(N - j, t.at(j + 1, j), 1, B + j, 1);
        B[j - 1] /= t(j, j);
      }
    } else {
      B[0] /= t(1, 1);
      for (INT4 j = 2; j <= N; ++j) {
        B[j - 1] -= DDOT(j - 1, t.at(1, j), 1, B, 1);
        B[j - 1] /= t(j, j);
      }
    }
  }
  KernelYield();
}

void DCHUD(double* R, const INT4& LDR, const INT4& P, const double* X, double* Z, const INT4& LDZ, const INT4& NZ,
           const double* Y, double* RHO, double* C, double* S) {
  const Mat r{R, LDR};
  for (INT4 j = 1; j <= P; ++j) {
    double xj = X[j - 1];
    for (INT4 i = 1; i < j; ++i) {
      // Earlier rotations must reach column j before its own is generated; t keeps the old r(i, j)
      // available for xj.
      const double t = C[i - 1] * r(i, j) + S[i - 1] * xj;
      xj = C[i - 1] * xj - S[i - 1] * r(i, j);
      r(i, j) = t;
    }
    ROTGEN(r(j, j), xj, C[j - 1], S[j - 1]);
  }
  const Mat z{Z, LDZ};
  for (INT4 j = 1; j <= NZ; ++j) {
    double zeta = Y[j - 1];
    for (INT4 i = 1; i <= P; ++i) {
      const double t = C[i - 1] * z(i, j) + S[i - 1] * zeta;
      zeta = C[i - 1] * zeta - S[i - 1] * z(i, j);
      z(i, j) = t;
    }
    const double azeta = std::fabs(zeta);
    double& rho = RHO[j - 1];
    // A negative rho, the mark DCHDD leaves, stays as it is. Scaling avoids squaring large values:
    // 3 and 4 give 7 * sqrt(25/49) = 5.
    if (azeta != 0.0 && rho >= 0.0) {
      const double scale = azeta + rho;
      const double a = azeta / scale, b = rho / scale;
      rho = scale * std::sqrt(a * a + b * b);
    }
  }
  KernelYield();
}

void DCHDD(double* R, const INT4& LDR, const INT4& P, const double* X, double* Z, const INT4& LDZ, const INT4& NZ,
           const double* Y, double* RHO, double* C, double* S, INT4& INFO) {
  const Mat r{R, LDR};
  INFO = 0;
  // Solves R's = x; a norm of s below 1 means that R'R - xx' is still positive definite.
  S[0] = X[0] / r(1, 1);
  for (INT4 j = 2; j <= P; ++j) {
    S[j - 1] = X[j - 1] - DDOT(j - 1, r.col(j), 1, S, 1);
    S[j - 1] /= r(j, j);
  }
  double norm = DNRM2(P, S, 1);
  if (norm >= 1.0) {
    INFO = -1;
    return KernelYield();
  }
  double alpha = std::sqrt(1.0 - norm * norm);
  // Runs from the last row up, alpha growing from sqrt(1 - norm^2) towards 1 as each S element is
  // folded in.
  for (INT4 i = P; i >= 1; --i) {
    const double scale = alpha + std::fabs(S[i - 1]);
    const double a = alpha / scale, b = S[i - 1] / scale;
    norm = std::sqrt(a * a + b * b);
    C[i - 1] = a / norm;
    S[i - 1] = b / norm;
    alpha = scale * norm;
  }
  for (INT4 j = 1; j <= P; ++j) {
    double xx = 0.0;
    // Rebuilds the removed row in xx from zero. With P = 1, R = 5 and X = 3, S = 0.6 and C = 0.8,
    // so R becomes 4 and xx 3.
    for (INT4 i = j; i >= 1; --i) {
      const double t = C[i - 1] * xx + S[i - 1] * r(i, j);
      r(i, j) = C[i - 1] * r(i, j) - S[i - 1] * xx;
      xx = t;
    }
  }
  const Mat z{Z, LDZ};
  for (INT4 j = 1; j <= NZ; ++j) {
    double zeta = Y[j - 1];
    for (INT4 i = 1; i <= P; ++i) {
      // Inverts DCHUD's step, so zeta must be advanced with the new z(i, j), not the old one.
      z(i, j) = (z(i, j) - S[i - 1] * zeta) / C[i - 1];
      zeta = C[i - 1] * zeta - S[i - 1] * z(i, j);
    }
    const double azeta = std::fabs(zeta);
    double& rho = RHO[j - 1];
    // A rho that is already negative also ends here; the remaining columns are still processed.
    if (azeta > rho) {
      INFO = 1;
      rho = -1.0;
    } else {
      rho *= std::sqrt(1.0 - (azeta / rho) * (azeta / rho));
    }
  }
  KernelYield();
}

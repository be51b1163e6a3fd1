// Level-1 BLAS: the strided vector operations of the reference BLAS that the
// linear-model kernels and the analysis-of-variance and factor-analysis commands
// call (there is no BLAS library for the Windows build), and the two unit-stride,
// unrolled forms the packed inverse uses.
//
// Every argument is passed by reference, vectors as the address of their first
// element, in the reference argument order: the length, then the scalar where
// there is one, then each vector with its increment. A negative increment walks
// the vector backwards from element 1 + (1 - N) * INC, as the reference BLAS does.
#pragma once
#include <cmath>
#include <limits>

#include "qvxtypes.h"

// The plane rotation that zeroes B against A: r = +-sqrt(A^2 + B^2) with the sign
// of A when |A| > |B| and of B otherwise; C = A / r, S = B / r (C = 1, S = 0 and
// r = 0 when both are 0). A receives r, B the reconstruction value z.
void DROTG(double& A, double& B, double& C, double& S);

// The construction DROTG and the linear-model kernels' ROTGEN share: r, C and S
// as DROTG builds them, except that r takes the sign of ROE; A receives r, B the
// reconstruction value (1 when A = B = 0). Inline: the factor updates build one
// per element of every row they add, most of them not needing B.
inline void PlaneRotation(double& A, double& B, double& C, double& S, double ROE) {
  const double scale = std::fabs(A) + std::fabs(B);
  if (scale == 0.0) {
    C = 1.0;
    S = 0.0;
    A = 0.0;
    B = 1.0;
    return;
  }
  const double as = A / scale, bs = B / scale;
  const double rs = std::sqrt(as * as + bs * bs);
  double r = scale * rs;
  if (ROE < 0.0) r = -r;
  if (scale < std::numeric_limits<double>::min()) {
    // Subnormal A and B carry few significant bits: A / r and B / r would not make
    // a rotation (C^2 + S^2 away from 1) and, applied to the rest of a row, would
    // change its length. The scaled pair gives an exact rotation.
    C = (ROE < 0.0 ? -as : as) / rs;
    S = (ROE < 0.0 ? -bs : bs) / rs;
  } else {
    C = A / r;
    S = B / r;
  }
  double z = 1.0;
  if (std::fabs(B) < std::fabs(A)) z = S;
  else if (C != 0.0) z = 1.0 / C;
  A = r;
  B = z;
}

// Y := A * X + Y over N elements; nothing when N < 1 or A = 0.
void DAXPY(const INT4& N, const double& A, const double* X, const INT4& INCX, double* Y, const INT4& INCY);
// The dot product of X and Y over N elements (0 when N < 1).
double DDOT(const INT4& N, const double* X, const INT4& INCX, const double* Y, const INT4& INCY);
// X := A * X over N elements; nothing when N < 1 or INCX < 1.
void DSCAL(const INT4& N, const double& A, double* X, const INT4& INCX);
// The Euclidean norm of X, computed with scaling so that it neither overflows
// nor underflows in between; 0 when N < 1 or INCX < 1.
double DNRM2(const INT4& N, const double* X, const INT4& INCX);

// Y := A * X + Y with unit strides; nothing when N < 1 or A = 0. N mod 4 single
// elements first, then groups of four.
void DAXPY1(const INT4& N, const double& A, const double* X, double* Y);
// X := A * X with unit stride; nothing when N < 1. N mod 5 single elements
// first, then groups of five.
void DSCAL1(const INT4& N, const double& A, double* X);

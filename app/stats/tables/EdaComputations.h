// The computations of the exploratory-analysis commands, free of the command
// line and the worksheet: letter values, median polish, the resistant line, the
// resistant smoothers and the normal distribution of the rootogram. Every scalar is
// passed by reference, as the statistical side passes them; vectors X(1..N) are
// X[0..N-1] in memory.
#pragma once
#include "qvxtypes.h"

// ----------------------------------------------------------------- letter values
// Letter values of the N values X: S receives them sorted; DEPTH(1..K) the depths
// (level 1 the median, level K the extremes at depth 1); LU(j) the lower and
// LU(15 + j) the upper letter value of level j (LU has 30 places). Returns K, 3 to
// 15 for N from 4 to 24576.
INT4 LVALCOMP(const double* X, const INT4& N, double* DEPTH, double* LU, double* S);

// ----------------------------------------------------------------- median polish
// Median polish of the N observations Y with row levels IROW and column levels ICOL
// (1..NR, 1..NC): ITER half-sweeps, rows first (START 1) or columns first (START 2),
// then the row effects centred on their median and the column effects on theirs,
// both medians going into COMMON. A level with no observation gets effect 0.
// RESID receives the residuals; ROWEFF(1..NR) and COLEFF(1..NC) the effects.
void MPSWEEP(const double* Y, const INT4* IROW, const INT4* ICOL, const INT4& N, const INT4& NR, const INT4& NC,
             double& COMMON, double* ROWEFF, double* COLEFF, double* RESID, const INT4& ITER, const INT4& START);
// COMP(i) = ROWEFF(IROW(i)) x COLEFF(ICOL(i)) / COMMON; all missing when COMMON is 0.
void MPCOMP(const INT4* IROW, const INT4* ICOL, const INT4& N, const double* ROWEFF, const double* COLEFF,
            const double& COMMON, double* COMP);

// --------------------------------------------------------------- resistant line
struct RlineFit {
  bool converged = false;
  double slope = 0.0;  // B and A: set when converged
  double level = 0.0;
  double low = 0.0;    // LOW and HIGH: the bracket when not converged
  double high = 0.0;
  double ratio = 0.0;  // H, the half-slope ratio; the missing value without a middle third
  double leftSlope = 0.0;  // BL and BR
  double rightSlope = 0.0;
  INT4 error = 0;      // 0, 19 (all x equal) or 24 (too few points in the outer thirds)
};
// The resistant line through the M pairs (X, Y), which it sorts by X; R and S are
// scratch of M values. MAXI bounds the step counter; TRACE writes the straightness
// check and the search lines.
RlineFit RLFIT(double* X, double* Y, const INT4& M, double* R, double* S, const INT4& MAXI, const INT4& TRACE);
// The thirds of M pairs sorted by X: the last index l1 of the left group and the
// first index r1 of the right group (from 1); the middle third is l1 + 1 .. r1 - 1.
// Returns 0, 19 or 24 as RLFIT.
INT4 mRlineThirds(const double* X, const INT4& M, INT4& l1, INT4& r1);

// ----------------------------------------------------------- resistant smoothing
// The smoother (CODE 1: 3RSSH, CODE 2: 4253H) applied twice to X(1..M): SMOOTH
// and ROUGH = X - SMOOTH. M is at least 7.
void RSTWICE(const double* X, const INT4& M, double* SMOOTH, double* ROUGH, const INT4& CODE);
void SM3RSSH(double* X, const INT4& N);
void SM4253H(double* X, const INT4& N);
// The steps, in place; each new value is computed from the values the step began with.
void MEDIAN3(const double& A, const double& B, const double& C, double& OUT, INT4& FLAG);
void SM3PASS(double* X, const INT4& N, INT4& FLAG);
void SM3R(double* X, const INT4& N);
void ENDPT(double* X, const INT4& N);
void SMSPLIT(double* X, const INT4& N, INT4& FLAG);
void HANN(double* X, const INT4& N);
void SM2(double* X, const INT4& N, const double& LAST);
void SM4(double* X, const INT4& N, double& LAST);
void SM5(double* X, const INT4& N);
// Running medians of span K (at most 5): position h + j, h = (K + 2) / 2, gets the
// median of X(1 + j) .. X(K + j).
void RUNMED(double* X, const INT4& N, const INT4& K);

// --------------------------------------------------------------------- rootogram
// The standard normal distribution function by a closed approximation (error below
// 7.2e-5).
double ROOTNORM(const double& Z);

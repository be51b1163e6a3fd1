// The fit of the response-surface regression on standardized model rows, and its
// coefficients and standard errors carried back to the units of the worksheet
// columns.
//
// Model columns, p of them: 1 the constant; 2..B the effect-coded block columns
// (with B blocks, block b < B gives 1 in column b and 0 elsewhere, block B -1 in
// all of them); then the terms in model order. A factor f is standardized to
// u = (x - m_f) / s_f over the rows of the fit (divisor the row count; s_f 1 for a
// factor without variation); a linear term is u_f, a square u_f^2, an interaction
// u_f u_g, and the raw row holds x_f in place of u_f. Standardized model column c
// is a combination of raw columns 1..c: the packed upper-triangular T.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct SurfaceFitData {
  std::vector<std::vector<double>> factors;    // k columns, the rows of the fit
  std::vector<std::vector<double>> responses;  // r columns
  INT4 B = 0;                                  // blocks; 0 without
  std::vector<INT4> block;                     // per row its block 1..B
  std::vector<INT4> first, second;             // per term factor positions 1..k; second 0 linear
};

struct SurfaceFit {
  INT4 p = 0, residualDf = 0;
  std::vector<double> factorMean, factorScale, responseMean, responseScale;
  std::vector<double> R;                       // the standardized factor, packed by columns
  std::vector<double> Z;                       // its rotated standardized responses, p per response
  std::vector<double> rho;                     // their residual norms
  std::vector<std::vector<double>> coef, se;   // per response, p values in data units
  std::vector<double> sse;                     // per response, residual sum of squares in data units
};

// The number of model columns.
INT4 mSurfaceModelColumns(const SurfaceFitData& d);
// The model row of row i (from 0): standardized or raw.
void RSXROW(bool standardized, const SurfaceFitData& d, const SurfaceFit& fit, size_t i, std::vector<double>& x);
// T, packed by columns (element (j, c) at c(c-1)/2 + j).
std::vector<double> RSTRANSM(const SurfaceFitData& d, const SurfaceFit& fit);
// Standardizes, fits row by row through plane rotations and unscales. False when a
// model column cannot be estimated (a zero diagonal of the factor), after the
// solver's error line.
bool mFitSurface(const SurfaceFitData& d, SurfaceFit& fit);

// The analysis of variance by term groups in data units: rows 1..K the groups
// (Blocks when the model has blocks, Linear, Square when it has squares,
// Interaction when it has interactions), K+1 Residual Error, K+2 Lack-of-Fit,
// K+3 Pure Error (from the caller: its degrees of freedom and, per response, its
// sum of squares of the standardized responses), K+4 Total. Sequential sums in
// model order; adjusted sums of a group with the other groups in the model, both
// for the model columns as the worksheet holds them (the factor R T^-1).
struct SurfaceAnova {
  INT4 K = 0;
  std::vector<INT4> df;                        // K + 4 rows
  std::vector<std::vector<double>> seq, adj;   // per response, K + 4 rows
};
SurfaceAnova RSANOVSS(const SurfaceFitData& d, const SurfaceFit& fit, INT4 pureDf, const std::vector<double>& pureSS);

// The Quadratic Column of one response: k, B, the block column, the k factor
// columns, then the coefficients of the full quadratic model in its fixed order
// (constant, the B - 1 block columns, the k linear, the k square, the k(k-1)/2
// interaction terms 12, 13 .. 1k, 23 .. (k-1)k); a term the model lacks has 0.
// coef holds the p coefficients of the model columns (0 for a removed column).
std::vector<double> RSQUADST(const SurfaceFitData& d, INT4 blockColumn, const std::vector<INT4>& factorColumns,
                             const std::vector<double>& coef);

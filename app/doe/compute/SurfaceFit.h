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

#include "kernels/LinearModelTolerances.h"
#include "qvxtypes.h"

struct SurfaceFitData {
  std::vector<std::vector<double>> factors;    // k columns, the rows of the fit
  std::vector<std::vector<double>> responses;  // r columns
  INT4 B = 0;                                  // blocks; 0 without
  std::vector<INT4> block;                     // per row its block 1..B
  std::vector<INT4> first, second;             // per term factor positions 1..k; second 0 linear
};

// Column kinds: 1 the constant or a block column, 2 a linear term, 3 a square, 4 an
// interaction; 0 a column that the screening removed.
enum SurfaceColumnKind : INT4 { kRsRemoved = 0, kRsConstant = 1, kRsLinear = 2, kRsSquare = 3, kRsInteraction = 4 };

struct SurfaceFit {
  INT4 p = 0, pe = 0, residualDf = 0;          // model columns, estimable ones, residual df
  std::vector<double> factorMean, factorScale, responseMean, responseScale;
  std::vector<INT4> status;                    // per model column its kind, 0 when removed
  std::vector<INT4> order;                     // the model column at each place of the factor
  std::vector<double> R;                       // the standardized factor, packed by columns; the
                                               // estimable columns first, in model order
  std::vector<double> Z;                       // its rotated standardized responses, p per response
  std::vector<double> rho;                     // their residual norms
  std::vector<double> T;                       // RSTRANSM over the estimable columns
  std::vector<std::vector<double>> coef, se;   // per response, pe values in data units
  std::vector<double> sse;                     // per response, residual sum of squares in data units
  // Where the screening stopped the fit: the phase (1 all zero, 2 constant, 3
  // collinear) and the model column; 0 when it did not.
  INT4 stopPhase = 0, stopColumn = 0;
  bool Removed() const { return pe < p; }
  // The rotated standardized response of response m at place c (from 1).
  double Rotated(size_t m, INT4 c) const { return Z[m * static_cast<size_t>(p) + static_cast<size_t>(c - 1)]; }
};

// The number of model columns.
INT4 mSurfaceModelColumns(const SurfaceFitData& d);
// The kind of every model column.
std::vector<INT4> RSTERMKIND(const SurfaceFitData& d);
// The estimable values of a model row (those of the columns the screening kept).
std::vector<double> mEstimable(const SurfaceFit& fit, const std::vector<double>& row);
// The model row of row i (from 0): standardized or raw.
void RSXROW(bool standardized, const SurfaceFitData& d, const SurfaceFit& fit, size_t i, std::vector<double>& x);
// T, packed by columns (element (j, c) at c(c-1)/2 + j).
std::vector<double> RSTRANSM(const SurfaceFitData& d, const SurfaceFit& fit);
// Standardizes, fits row by row through plane rotations, screens the columns and
// unscales. The screening (RSSCREEN, with the tolerances of the linear-model
// commands) moves a square or interaction column that is zero, constant or
// collinear with the columns before it to the end of the factor and leaves it out;
// such a block or linear column stops the fit (stopPhase, stopColumn). False when
// the fit stopped or a column cannot be solved for (after the solver's error line).
bool mFitSurface(const SurfaceFitData& d, SurfaceFit& fit, const LinearModelTolerances& tol = {});

// R_x = R T^-1 over the first pe columns, packed by columns: row i of R (zeros
// before place i) solved with T transposed. T's diagonal is 1, 1/s_f, 1/s_f^2 or
// 1/(s_f s_g), never 0 for a finite scale, and a forward solve keeps the zeros before
// place i exactly; either broken (a zero pivot, a value before place i) is an
// internal check of module RESPSURF (locations 302500 and 302900) and false.
bool RSTRANSR(const std::vector<double>& R, const std::vector<double>& T, INT4 pe, std::vector<double>& Rx);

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
// When RSTRANSR fails, the adjusted sums and the residual rows are not filled
// and the command is abandoned.
SurfaceAnova RSANOVSS(const SurfaceFitData& d, const SurfaceFit& fit, INT4 pureDf, const std::vector<double>& pureSS);

// The Quadratic Column of one response: k, B, the block column, the k factor
// columns, then the coefficients of the full quadratic model in its fixed order
// (constant, the B - 1 block columns, the k linear, the k square, the k(k-1)/2
// interaction terms 12, 13 .. 1k, 23 .. (k-1)k); a term the model lacks has 0.
// coef holds the p coefficients of the model columns; a column whose status is
// kRsRemoved places nothing (its term keeps 0, also when a term of the same
// factors was kept).
std::vector<double> RSQUADST(const SurfaceFitData& d, INT4 blockColumn, const std::vector<INT4>& factorColumns,
                             const std::vector<double>& coef, const std::vector<INT4>& status);

// The least-squares fit of REGRESS, free of the worksheet so that it can be tested
// on its own: the data pass that adds the rows one at a time to an upper-triangular
// factor by plane rotations (centred and scaled, weighted, over the row subset),
// the screening of the predictors for zero, constant and collinear columns, and
// the solve for the coefficients, their standard errors and the sums of squares.
//
// The factor R is packed by columns (element (i, j), i <= j, at j(j-1)/2 + i,
// counted from 1), the layout of the linear-model kernels. After the data pass it
// is the factor of the unscaled, uncentred design with the column of ones first
// when there is a constant and weighted rows multiplied by sqrt(w): X'WX = R'R;
// its diagonal may be negative. The pass itself runs in extended precision
// (long double): the rotations accumulate rounding over every row, and carrying
// them wider keeps the coefficients of ill-conditioned designs (the NIST
// polynomial and Longley data) to nearly the full double precision.
#pragma once
#include <vector>

#include "kernels/LinearModelTolerances.h"
#include "qvxtypes.h"

// The rows of one fit. Row r (1..rowCount) of a column is element r - 1.
struct RegressRows {
  INT4 rowCount = 0;
  const double* response = nullptr;
  std::vector<const double*> predictors;  // k columns, command-line order
  const double* weights = nullptr;        // nullptr: unweighted
  INT4 hasConstant = 1;
  MBOOL (*rowSelected)(const INT4& row) = nullptr;  // the row subset; nullptr: every row
};

// The factor and rotated response after the data pass.
struct RegressFactor {
  INT4 p = 0;
  std::vector<double> R;        // p(p+1)/2
  std::vector<double> effects;  // Q'y (p)
  // The same in the extended precision of the pass, for the back substitution.
  std::vector<long double> wideR, wideEffects;
  double rho = 0.0;             // the residual norm
  INT4 rowsUsed = 0;
};

// Adds the row (x, y) to the factor in extended precision: each x(j) is rotated
// into R by the rotations of the earlier columns and a DROTG rotation against
// R(j, j) (the sines and cosines land in c and s); y follows through the same
// rotations into the effects, and the residual norm grows to the hypotenuse of
// its old value and what is left of y. rho < 0 is an internal check (REGRESS
// 119700).
void REGADDROW(long double* R, const INT4& LR, const INT4& P, const long double* X, long double* EFFECTS,
               const long double& Y, long double& RHO, long double* C, long double* S);

// The data pass over rows 1..N with the predictors' centres and scales (each k
// long): rows outside the subset, with a missing response, predictor or weight, or
// with a weight of 0 are skipped. Returns 0, or the number of the first row with a
// negative weight (the pass stops there).
INT4 mRegressDataPass(const RegressRows& rows, const std::vector<double>& centre, const std::vector<double>& scale,
                      RegressFactor& f);

// What the screening found, in the order its lines are printed.
enum class ScreenEvent { kNearlyConstant, kHighlyCorrelated, kAllZero, kConstant, kCollinear };
struct ScreenNote {
  ScreenEvent event;
  INT4 position;  // coefficient position of the predictor
};
struct ScreenOutcome {
  std::vector<ScreenNote> notes;  // the notes and, last, the removal when there is one
  INT4 removePosition = 0;        // 0: every predictor stays
  bool negativeDiagonal = false;  // internal check REGRESS 145400
  std::vector<double> inverseDiagonal;  // the diagonal of (X'X)^-1 (p)
  std::vector<double> vifs;             // variance inflation factors by position (p, 0 for the constant)
};

// Screens the predictors of the factor (positions hasConstant+1..p), stopping at
// the first that must go.
void mRegressScreen(const RegressFactor& f, INT4 hasConstant, const LinearModelTolerances& tol, ScreenOutcome& out);

// The solution of the fit.
struct RegressSolution {
  std::vector<double> coefficients;  // b (p)
  std::vector<double> stdErrors;     // SE(b) (p)
  std::vector<double> seqSS;         // squared effects: the sequential sums of squares (p)
  double ssRegression = 0.0;
  double ssError = 0.0;   // the missing value when n = p
  double ssTotal = 0.0;
  double sigma = 0.0;     // the missing value when n = p
  double sLocal = 0.0;    // sigma, 0 where it is missing
};

// Sums of squares, S, coefficients and their standard errors from the factor and
// the diagonal of (X'X)^-1; exact fits are cleaned to exact zeros.
void mRegressSolve(const RegressFactor& f, INT4 hasConstant, const std::vector<double>& inverseDiagonal,
                   RegressSolution& s);

// Forward substitution R'z = x over p columns; the result is max(sum z^2, 0), the
// leverage x'(R'R)^-1 x of the design row.
double mRegressLeverage(const std::vector<double>& R, INT4 p, const double* x, double* z);

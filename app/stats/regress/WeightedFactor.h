// The least-squares factor that rank regression builds straight from worksheet
// columns (WLSFAC), the screening of its columns with notes that removes the first
// failing predictor from the caller's lists (COLLSCR), and a dot product that
// passes over missing values (DOTMIS).
//
// The factor is packed by columns as in kernels/PackedFactor.h: element (i, j),
// i <= j, at j(j-1)/2 + i counted from 1.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The rows of one weighted fit: row r (1..rowCount) of a column is element r - 1.
struct WeightedRows {
  INT4 rowCount = 0;
  const double* response = nullptr;
  std::vector<const double*> predictors;  // model columns hasConstant+1..P
  const double* weights = nullptr;        // nullptr: unweighted
  INT4 hasConstant = 1;                   // 1: model column 1 is the constant
};

// The factor after the pass: R (PF(PF+1)/2), the rotated response Z (PF) and the
// residual norm RHO, with the number of rows added.
struct WeightedFactor {
  INT4 order = 0;  // PF
  std::vector<double> R, Z;
  double rho = 0.0;
  INT4 rowsUsed = 0;
};

// Adds every row without a missing response, predictor or weight and with a
// nonzero weight to a factor of order PF (at least the model's P), each multiplied
// by the square root of its weight. A negative weight writes the error line
// "Negative weight in row", records message 24 and returns false with the factor
// partly built. A residual norm that is rounding against the total sum of squares
// ((1e-12)^2 of it) becomes 0.
bool WLSFAC(const WeightedRows& rows, INT4 PF, WeightedFactor& f);

// Screens model columns K+1..P of the factor (K = 0 or 1 leading columns, the
// constant, not screened) in ascending order with the shared tolerances, writing
// the nearly-constant and highly-correlated notes. CDIAG receives the diagonal of
// (R'R)^-1, SS each column's sum of squares after the first K, VIF (when given) the
// variance inflation factors by model column. The first failing column is reported
// and its predictor removed from LABCOL and XLIST (P and the lists shrink by one;
// with predictions asked for, the no-predictions note follows); IFAIL is 1 then,
// else 0. Fewer rows than P record message 18; removing the last predictor writes
// the error line "All variables eliminated from equation". Both cancel the command.
void COLLSCR(INT4 K, INT4& P, std::vector<INT4>& LABCOL, std::vector<const double*>& XLIST, INT4 PREDFLAG,
             INT4 NUSED, const std::vector<double>& R, std::vector<double>& CDIAG, std::vector<double>& SS,
             std::vector<double>* VIF, INT4& IFAIL, WorkArea& WORK);

// The sum of X(i) Y(i) over i = 1..N where neither value is missing; 0 for N < 1.
double DOTMIS(const INT4& N, const double* X, const double* Y);

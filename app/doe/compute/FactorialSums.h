// The least-squares solution of the factorial analysis once the confounding checks
// have decided which model columns are estimable: one packed factor of the kept
// columns in model order (built from centred rows and then turned into the factor
// of the uncentred ones), the sources table with sequential and adjusted sums of
// squares, curvature, lack of fit and pure error, and the coefficients with their
// standard errors.
#pragma once
#include <vector>

#include "doe/compute/FactorialRows.h"
#include "qvxtypes.h"

// The kept columns of the fit, in the order of the model columns: the constant,
// the covariates, the kept block columns, the kept terms (by increasing order),
// and the centre-point column.
struct FactorialLayout {
  INT4 covariates = 0;
  std::vector<INT4> blockColumns;  // 0-based among the b - 1 block columns
  std::vector<INT4> terms;         // 0-based model term numbers
  std::vector<INT4> termOrders;    // the order of each kept term
  INT4 maxOrder = 0;               // the highest order of the model's terms
  INT4 centre = 0;                 // FITC: 1 a source of its own, -1 curvature within the residual, 0 none
  INT4 Columns() const {
    return 1 + covariates + static_cast<INT4>(blockColumns.size() + terms.size()) + (centre != 0 ? 1 : 0);
  }
};

// Rows of the sources table past the s sources (0-based offsets from s).
enum FactorialSourceRow : INT4 { kResidualRow = 0, kCurvatureWithinRow, kLackOfFitRow, kPureErrorRow, kTotalRow };

struct FactorialSolution {
  INT4 n = 0;        // usable rows
  INT4 q = 0;        // estimated parameters (the curvature-within column left out)
  INT4 sources = 0;  // s
  std::vector<INT4> df;                       // s + 5
  std::vector<std::vector<double>> seq, adj;  // per response, s + 5
  std::vector<std::vector<double>> ms;        // adjusted mean squares
  std::vector<std::vector<double>> coef, se;  // per response, q
  std::vector<double> R;                      // the packed factor of the q estimated columns
  // Per usable-or-not run: the q model values of its row (coded or uncoded as
  // fitted); empty for a run not used.
  std::vector<std::vector<double>> X;
  INT4 ResidualDF() const { return df[static_cast<size_t>(sources + kResidualRow)]; }
  double ResidualSS(size_t r) const { return seq[r][static_cast<size_t>(sources + kResidualRow)]; }
};

// The model row of run i reduced to the kept columns; `centring` likewise.
// The work holds the full rows between calls (see FactorialRowWork).
void KEPTROW(const FactorialRuns& d, const FactorialLayout& layout, INT4 units, INT4 i, std::vector<double>& row,
             std::vector<double>& centring, std::vector<double>& y, FactorialRowWork& work);

// Fits the usable runs (status 0 or -1) in the given units. `full`: also the
// sources table and the standard errors (the coded pass); otherwise only the
// coefficients. False when the factor is singular (no solution). `rotated`, when
// given, is the factor that these very rows make in these units, columns and
// order, already formed (FITCUBE's when every usable run is a cube point and
// every column of the model is kept in its place): the rows are not rotated again.
bool FFSOLVE(const FactorialRuns& d, const FactorialLayout& layout, INT4 units, bool full, FactorialSolution& out,
             const FactorialFit* rotated = nullptr);

// Pure error: usable runs grouped into distinct design points (covariates within
// 1e-12, the same block, every factor at the same level, centre rows apart);
// its degrees of freedom and, per response, its sum of squares.
INT4 FFPUREERR(const FactorialRuns& d, std::vector<double>& ss);

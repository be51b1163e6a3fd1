// The numerical core of multiple correspondence analysis: the indicator matrix of
// categorical or indicator columns, its totals, the Burt table and the
// decomposition into principal axes of the categories. Matrices are held by
// columns (element (i, j), from 0, of an r-row matrix at i + j r). Every routine
// that can fail writes its error line (or records its message) and returns false.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/CaCompute.h"

// The principal axes of an indicator matrix as those of a table (the categories
// its columns, the observations its rows: G and Rs of `axes` are the categories'
// principal and the observations' standard coordinates), with the total inertia T
// of the non-trivial components and each category's share of it.
struct McaSolution {
  CaSolution axes;
  double T = 0.0;
  std::vector<double> shares;
};

// The I x J indicator matrix Z of the listed columns: indicator columns as they
// stand, or one column of zeros and ones for each category of each categorical
// column (its distinct values in ascending order), the columns' categories in list
// order. With `rows` above 0 every column must have that many rows.
bool MCAINPUT(bool indicator, const std::vector<INT4>& list, INT4 rows, INT4& J, INT4& I, std::vector<double>& Z,
              WorkArea& WORK);

// Column totals of an I x J matrix; with the row switch also the row totals, each
// above zero and equal to the first, and the grand total. Every column total must
// be above zero.
bool MCATOTALS(bool rowSwitch, INT4 I, INT4 J, const double* Z, double* rowTotals, double* columnTotals,
               double& total);

// The J x J Burt table Z'Z.
void MCABURT(INT4 I, INT4 J, const double* Z, double* B);

// The standardized residuals of Z, the eigen analysis of their cross products and
// the non-trivial components.
bool MCADECOMP(INT4 I, INT4 J, double n, const double* Z, const double* r, const double* c, McaSolution& s);

// The numerical core of correspondence analysis: the contingency table built from
// the input columns and checked, its totals, masses and profiles, the expected
// frequencies and chi-square quantities, the decomposition into principal axes,
// the placement of supplementary points and the storage of coordinates and of the
// table in worksheet columns.
//
// Matrices are held by columns: element (i, j), counted from 0, of a matrix of r
// rows is at i + j r. Every routine that can fail writes its error line (or records
// its message) and returns false; the command then stops.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/CaState.h"

// The principal axes of a table: K non-trivial components, component k (from 0)
// with principal inertia lambda[k], largest first; `counted` is the sum of the
// eigenvalues counted as non-trivial (all of them when none is trivial, K being
// then one less).
struct CaSolution {
  INT4 K = 0;
  double counted = 0.0;
  std::vector<double> lambda;
  std::vector<double> F, Rs;  // rows: principal and standard coordinates, I x K
  std::vector<double> G, Cs;  // columns: principal and standard coordinates, J x K
};

// Supplementary points placed in a solution: their masses, absolute inertias and
// principal and standard coordinates (count x q).
struct CaSupplementary {
  INT4 count = 0;
  std::vector<double> mass, inertia, principal, standard;
};

// The I x J table of counts N: the input columns as the table's columns (CONT), or
// the counts of the categories of one or two row classifiers against those of one
// or two column classifiers.
bool CAINPUT(const CaOptions& o, INT4& I, INT4& J, std::vector<double>& N, WorkArea& WORK);

// The supplementary rows (kind 1, each a column of `length` = J counts) or columns
// (kind 2, `length` = I counts): length, no missing value, whole non-negative
// counts, a total that is not zero.
bool CASUPCHK(INT4 kind, const std::vector<INT4>& list, INT4 length, WorkArea& WORK);

// Row totals, column totals and the grand total (the sum of the row totals) of an
// I x J table; every row total, then every column total, must be above zero. Applied
// to the chi-square distances too, it refuses a row or column whose profile is the
// average profile (its distances all 0).
bool CATOTALS(INT4 I, INT4 J, const double* table, double* rowTotals, double* columnTotals, double& total);

// Divides each entry of a rows x columns table by the divisor of its row (kind 1)
// or of its column (kind 2). A rows x 1 table with kind 2 and the one divisor n
// turns totals into masses.
void CAPROFILE(INT4 kind, INT4 rows, INT4 columns, const double* table, const double* divisors, double* result);

// Expected frequencies E, residuals D, chi-square distances C and relative inertias
// R (shares of the total inertia T); false when T is not above 1E-6.
bool CAEXPECT(INT4 I, INT4 J, const double* N, const double* r, const double* c, double n, double* E, double* D,
              double* C, double* R, double& T);

// The standardized residuals S of N, the eigen analysis of S'S and the K
// non-trivial components with the row and column coordinates.
bool CADECOMP(INT4 I, INT4 J, double n, const double* N, const double* r, const double* c, CaSolution& s);

// The components of the eigen analysis of a J x J cross-product matrix A: its
// eigenvalues ascending in d and eigenvectors in the columns of Z. Error 24 when
// the iteration failed.
bool CaEigen(INT4 J, const std::vector<double>& A, std::vector<double>& d, std::vector<double>& Z);

// The values of the listed columns, `length` each, one after the other.
std::vector<double> CaColumns(const std::vector<INT4>& list, INT4 length, WorkArea& WORK);

// Places supplementary points given as the columns of x (`length` counts each)
// through the standard coordinates of the other dimension (length x K by columns)
// and its masses: principal coordinate (x / x+) . standard, standard coordinate
// that over sqrt(lambda), mass x+ / n, absolute inertia
// sum (x - m x+)^2 / (m x+) / n, for the first q components.
CaSupplementary CaPlaceSupplementary(const std::vector<double>& x, INT4 count, INT4 length, INT4 q,
                                     const std::vector<double>& standard, const double* masses,
                                     const std::vector<double>& lambda, double n);

// Stores component m of the points into the m-th listed column: the active points'
// coordinates (active x components, by columns) followed by the supplementary ones
// (supplementary x components).
bool CASTORESUP(INT4 active, INT4 supplementary, const std::vector<INT4>& list, const double* activeCoordinates,
                const double* supplementaryCoordinates, WorkArea& WORK);
bool CASTORE(INT4 points, const std::vector<INT4>& list, const double* coordinates, WorkArea& WORK);

// Stores the J columns of the table into the first J listed columns.
bool CASAVETAB(const std::vector<INT4>& list, INT4 I, INT4 J, const double* N, WorkArea& WORK);

// The missing values of column c, blank texts included.
INT4 mCaMissingCount(INT4 c);

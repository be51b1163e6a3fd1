// The analysis services that the regression for mixture experiments shares with
// the response-surface analysis: the data check, the blocks, the standardization of
// the responses, the coefficients from the factor, the design points and pure
// error, R-Sq, the row diagnostics, the printers of the S line, the analysis of
// variance and the unusual observations, storage, labels and decimals.
//
// Where a routine words its output by the kind of model, mode 1 is the mixture
// wording and mode 2 the response-surface wording (the groups of the rows name
// their labels). The factor is
// packed by columns as in kernels/PackedFactor.h.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The rows of an analysis.
struct DoeRows {
  INT4 N = 0;                   // rows of the columns
  INT4 excluded = 0;            // rows left out
  std::vector<double> usable;   // per row: 0.0 usable, the missing value excluded
  bool patternsDiffer = false;  // the responses' missing values differ
  INT4 Used() const { return N - excluded; }
};

// Checks the columns (repeated: message 23; empty: 3; of another length than the
// first component: 14) and marks the rows with a missing response, component or
// block value (an empty text for a text blocking column). Fewer usable rows than q
// plus `extra` records message 18. False after an error.
bool DOECHECK(INT4 extra, const std::vector<INT4>& components, const std::vector<INT4>& responses, INT4 blockColumn,
              DoeRows& rows, WorkArea& WORK);

// Numbers the distinct block values of the usable rows with the grouping routines
// (levels 1..b; 0 for an excluded row). More than 64 levels or fewer than 2 write
// their error lines; false then.
bool DOEBLOCK(INT4 blockColumn, const DoeRows& rows, INT4& b, std::vector<INT4>& level, WorkArea& WORK);

// Centre (mean over the usable rows) and scale (the root mean square deviation) of
// each response; the scale is 1 when the sum of squared deviations is zero or
// negligible against the raw sum of squares (at most 1e-24 of it).
void DOESTAND(const std::vector<const double*>& responses, const DoeRows& rows, std::vector<double>& centres,
              std::vector<double>& scales);

// For each of r responses solves R b = Z over the first `kept` columns (Z has P
// values per response), and the diagonal of (R'R)^-1 over them (R'u = e_j). A zero
// diagonal writes the error line "Cannot solve for the coefficients"; false then.
bool DOECOEF(INT4 r, INT4 kept, const std::vector<double>& R, INT4 P, const std::vector<double>& Z,
             std::vector<std::vector<double>>& coef, std::vector<double>& diag);

// One design point: its key values and, per response, the count, sum and sum of
// squares of the standardized response.
struct DoePoint {
  std::vector<double> key;
  double count = 0.0;
  std::vector<double> sum, sumsq;
};
// Adds a usable row to the first point whose every key value v holds the row's
// value x within v(1 -+ 1e-12) (bounds exchanged for v < 0), or opens a new one.
void DOEPOINT(const std::vector<double>& key, const std::vector<double>& standardized, std::vector<DoePoint>& points);

// Pure error: df = usable rows - points; per response the sum over points with more
// than one row of (sum of squares - sum^2 / count); an absolute value below 1e-5
// (single precision) becomes 0.
void DOEPURE(INT4 usedRows, const std::vector<DoePoint>& points, INT4 r, INT4& df, std::vector<double>& ss);

// S, R-Sq and R-Sq(adj) from the residual and total sums of squares (missing where
// they do not exist).
void DOERSQ(INT4 residualDf, INT4 totalDf, double residualSS, double totalSS, double& S, double& rsq, double& rsqAdj);

// "S = " and S, then R-Sq and R-Sq(adj) when S exists.
void DOESLINE(double S, double rsq, double rsqAdj);

// The analysis of variance of one response. Rows in
// order: the term groups (block effects first when present), residual error, lack
// of fit, pure error, total; groups holds each term row's group (1 blocks, 2 linear,
// 3 quadratic, 4 special cubic, 5 full cubic; for a response surface 6 square
// and 7 interaction).
enum DoeTermGroup : INT4 { kDoeBlocks = 1, kDoeLinear = 2, kDoeSquare = 6, kDoeInteraction = 7 };
struct DoeAnova {
  std::vector<INT4> groups;
  std::vector<INT4> df;              // groups, then residual, lack of fit, pure error, total
  std::vector<double> seq, adj, ms;  // the same rows
};
void DOEANOVA(INT4 mode, INT4 responseColumn, const DoeAnova& a, WorkArea& WORK);

// The diagnostics of one row.
struct DoeRowDiag {
  double fit, residual, sres, tres, cook, dfits, leverage, seFit;
};
// Fit from the coefficients and the design row in amounts; leverage from the design
// row in proportions (R'u = x over the kept columns); the standardized residual and,
// with `extended`, the deleted residual, Cook's distance and DFITS.
DoeRowDiag DOEDIAG(INT4 kept, INT4 residualDf, bool extended, double y, double S, const std::vector<double>& R,
                   const std::vector<double>& coef, const std::vector<double>& proportions,
                   const std::vector<double>& amounts);

// The unusual-observation listing of one response, row by row. At output level 3
// every row is listed. The response-surface form has no empty line before the
// table and, at level 3, no title above the column header; the mixture form has
// both at every level.
struct DoeUnusual {
  double cutoff = 0.0;
  bool headed = false, anyR = false, anyX = false;
  bool responseSurface = false;
};
void DOEUNUS(INT4 kept, INT4 usedRows, INT4 brief, INT4 responseColumn, INT4 row, double y, const DoeRowDiag& d,
             DoeUnusual& u, WorkArea& WORK);
// The footnotes after the last row.
void DOEUNUSEND(const DoeUnusual& u);

// Prepares the column for the values and copies them in.
void DOESTCOL(const std::vector<double>& values, INT4 column, WorkArea& WORK);
// A k x k matrix with the upper triangle of the factor, zeros below.
void DOESTRM(const std::vector<double>& R, INT4 k, INT4 matrix, WorkArea& WORK);

// Width of the Term column of a coefficient table, mixture mode: from the three
// longest component labels L1 >= L2 >= L3, L = L1 (linear), L1 + L2 + 1
// (quadratic), L1 + L2 + L3 + 2 (cubic); L + 1 when L > 8, else 9.
INT4 DOETWID(INT4 mode, const std::vector<INT4>& components, INT4 modelType, WorkArea& WORK);

// Decimals for a set of values (the coefficients, the standard errors, a column of
// the analysis of variance): the smaller of the decimals OUTDIGITS gives the
// largest value in a field of 6 and the smallest in a field of 4, at most 6. Every
// value counts, signed, from a largest of -1e20 and a smallest of 1e20: one large
// value lowers the decimals of the whole set, and a 0 among them (decimals 9 for
// OUTDIGITS) leaves the choice to the largest.
INT4 RSDECIM(const std::vector<double>& values);

// The column's 8-character label without trailing blanks.
std::string DOELABEL(INT4 column, WorkArea& WORK);

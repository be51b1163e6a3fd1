// The printed results shared by the one-way commands: the analysis-of-variance
// table with one factor (ONEWTAB), the levels with their chart of individual 95%
// confidence intervals (CICHART), and the scale of every character interval chart
// (CISCALE), with the pieces of such a chart that the comparisons and the two-way
// means reuse. Every argument is passed by reference.
#pragma once
#include <string_view>
#include <span>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The analysis-of-variance table. A sum of squares not above 1e-12 times the total
// sum of squares is set to 0 (the caller sees it). N = the sum of the counts; MSE
// the error mean square, the missing value without error degrees of freedom.
// responseColumn 0: no " for " part; factorColumn 0: the row label "Factor  ".
void ONEWTAB(double& errorSS, double& factorSS, double& totalSS, const double& shift, const INT4* counts,
             const INT4& k, const INT4& responseColumn, const INT4& factorColumn, double& mse, INT4& N);

// Chart modes of CICHART.
constexpr INT4 kChartColumns = 0;  // levels are columns: first array standard deviations, second means
constexpr INT4 kChartOneWay = 1;   // first array sums of squares about the shift, second mean deviations

// The levels with their intervals; the second array becomes the level means and
// lower/upper receive the interval ends. Nothing when MSE is missing. levelCodes:
// the group number of each level (one-way) or the column number (columns mode);
// groups: the factor's level list (0: none).
void CICHART(const double* first, double* second, const INT4* counts, const INT4* levelCodes, const INT4& k,
             const double& shift, const double& mse, const INT4& N, double* lower, double* upper, const INT4& mode,
             WorkArea& WORK, const INT4& groups, const INT4& factorColumn);

// The chart scale for values from low to high on `width` positions: step h, the
// value g of the first tick mark and the number n of positions before it.
void CISCALE(const double& low, const double& high, const INT4& width, double& h, double& g, INT4& n);

// ---------------------------------------------------------------- chart pieces
// The decimals OUTDIGITS gives for n significant digits of v.
INT4 mAnovaDecimals(double v, INT4 n);
// The chart axis: n dashes, then "+---------" blocks, then "+" and dashes up to
// `width` characters; written at the current column.
void mChartAxis(INT4 width, INT4 n);
// The number of tick marks on that axis.
INT4 mChartTicks(INT4 width, INT4 n);
// Position (from 1) of value v on a chart with step h, first tick g and n positions
// before it.
INT4 mChartPosition(double v, double h, double g, INT4 n);
// Draws an interval: "(" at the lower position, ")" at the upper one, dashes
// between and "*" at the centre; a single "*" when the ends share a position.
// Position p is written at output column origin + p.
void mChartInterval(INT4 origin, INT4 lower, INT4 centre, INT4 upper);
// The tick labels: the first in 8 columns from column `firstColumn`, each further
// one 2 blanks and the next value, all with `decimals` decimals.
void mChartTickLabels(INT4 firstColumn, INT4 ticks, double g, double h, INT4 decimals);
// The label of level `level` of the factor's level list `groups`: the level's value
// written by the factor's display format (COLFMT of the factor, taken once by the
// caller) into `width` characters, right (align 1) or left (-1) aligned; with
// textLeft a text value starts at the left end.
void mLevelLabel(const INT4* format, INT4 factorColumn, INT4 groups, INT4 level, char* text, INT4 width, INT4 align,
                 bool textLeft, WorkArea& WORK);
// A variable's label (its name or C and its number) in 8 columns, left aligned.
void mColumnLabel(INT4 column, char* text, WorkArea& WORK);
// The head of an analysis-of-variance table: "Analysis of Variance", " for " and
// the response's label when there is a response column (not 0), then the line of
// column heads.
void mPutAnovaHeading(INT4 responseColumn, std::string_view heads, WorkArea& WORK);

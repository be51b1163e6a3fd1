// The rows of the analysis-of-variance table that ONEWAY, TWOWAY and REGRESS print
// under their own title and column heads: a factor (or regression) row with DF,
// SS, MS, F and P; the error row with DF, SS and MS; the total row with DF and SS.
// Also the mean squares and the F test of those rows.
#pragma once
#include <string_view>

#include "qvxtypes.h"

// The widths of a table's number fields. SS and MS take ssWidth columns each,
// after one blank; F takes fWidth columns (2 decimals) after fSkip blanks, and P
// the next 9 (3 decimals).
struct AnovaTableLayout {
  INT4 ssWidth;
  INT4 fSkip;
  INT4 fWidth;
};

// A row's source: its label as given (blanks in it are printed), the column moved
// on to labelWidth when the label is shorter, then DF in dfWidth columns.
struct AnovaSource {
  std::string_view label;
  INT4 labelWidth;
  INT4 df;
  INT4 dfWidth;
};

// The sums of squares and what follows from them; SS and MS print with the given
// decimals.
struct AnovaRows {
  AnovaSource factor, error, total;
  double factorSS, factorMS, F, P;
  double errorSS, errorMS;
  double totalSS;
};

// Prints the three rows, each ended.
void mPutAnovaRows(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows);
// The same in two parts, for a table that prints rows of its own between the
// error row and the total row: the factor and error rows, then the total row.
void mPutAnovaUpperRows(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows);
void mPutAnovaTotalRow(const AnovaTableLayout& layout, INT4 decimals, const AnovaRows& rows);

// A mean square: the sum of squares over its degrees of freedom; missing without
// degrees of freedom.
double mAnovaMeanSquare(double ss, INT4 df);

// The F test of a factor's mean square against the error's: F missing when either
// mean square is missing or the error's is not positive; P the upper tail of F on
// df and errorDf, missing with F.
struct AnovaTest {
  double F;
  double P;
};
AnovaTest mAnovaTest(double ms, double mse, INT4 df, INT4 errorDf);

// One row each, ended: a factor's (DF, SS, MS, F, P), the error's (DF, SS, MS) and
// the total's (DF, SS).
void mPutAnovaFactor(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss, double ms,
                     const AnovaTest& test);
void mPutAnovaError(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss, double ms);
void mPutAnovaTotal(const AnovaTableLayout& layout, INT4 decimals, const AnovaSource& source, double ss);

// Column display: the computations behind a column's cell texts and its automatic
// format, free of windows so that they can be tested and timed directly. The
// column operations themselves are members of WorkColumn (WorkVariableKinds.h,
// implemented in ColumnDisplay.cpp).
//
// Numbers take their digits from the program's one digit routine
// (kernels/RoundedDigits.h: rounded from the exact binary value, an exact tie away
// from zero, no dependence on the C runtime), so a cell shows the digits the output
// fields of PRINT and WRITE give the value at the same number of decimals; an
// exponent of three digits is written in full.
#pragma once
#include <string>

#include "worksheet/RowMask.h"
#include "qvxtypes.h"

// ------------------------------------------------------------------ value texts
// The value rounded to `decimals` places (0 when below 0) in fixed decimal, with
// `separator` as the decimal character: "-" for a negative value (never for a
// value that is 0), the integer digits ("0" when there are none), and the decimal
// character and the decimals when decimals > 0. 0.05 with 2 gives 0.05, 0 with 0
// gives 0, -0.001 with 2 gives -0.00. A value that is not finite gives "*".
std::string mFixedDecimalText(double value, INT4 decimals, char separator);
// The value rounded to decimals + 1 significant digits in exponential form: "-" for
// a negative value, the first digit, the separator and `decimals` digits when
// decimals > 0, "E", the exponent's sign and its digits, at least two (1234.5 with 2
// gives 1.23E+03, 1E-300 with 0 gives 1E-300). 0 has the exponent +00.
std::string mExponentialText(double value, INT4 decimals, char separator);

// ------------------------------------------------------------- automatic format
// What the automatic format needs of a numeric column's values, found in one pass.
struct ColumnFormatScan {
  // Smallest and largest value that counts (strictly below the missing value),
  // over all rows; both the missing value when none counts or when the smallest is
  // exactly the big-value limit 1.001E+18.
  double minimum;
  double maximum;
  // The largest k, searched downward from just above the largest magnitude, for
  // which every value that counts in a selected row is a multiple of 10^k within a
  // relative tolerance of 1.0E-12 or an absolute one of 1.0E-12 x 0.05 times that
  // magnitude; never below lowestExponent nor 37 places below the start; 0 when no
  // selected value counts or all are 0.
  INT4 decimalExponent;
};

// Scans values[0 .. rows - 1] (a column's rows from 1). The row mask, when given and
// covering at least one row, restricts the decimal exponent to the rows it selects
// (a row beyond the mask counts as selected); the minimum and maximum take every
// row. lowestExponent bounds the search (the automatic format never needs more than
// 7 decimals, so it passes -7).
ColumnFormatScan mScanColumnForFormat(const double* values, INT4 rows, const RowMask* mask, INT4 lowestExponent);

// The automatic format's last scan of a numeric column, kept so that a store of one
// value can bring it up to date without a pass over the rows. It serves the next
// format choice only when such a store followed it and the column's rows and
// missing count are still those it covers.
struct ColumnFormatMemo {
  ColumnFormatScan scan{};
  INT4 rows = -1;          // rows covered; -1 when nothing is kept (or a row mask was in force)
  INT4 missing = -1;       // the missing count of the column it goes with
  double largest = 0;      // largest magnitude counted
  INT4 holders = -1;       // counted values failing one place above the exponent; -1 nothing counted yet
  double least = 0;        // at most the smallest residue of those values there
  INT4 atMinimum = 0;      // values equal to the smallest
  INT4 atMaximum = 0;      // values equal to the largest
  bool followed = false;   // a one-value store brought it up to date since the last choice
};
// The memo of a scan just made of values[0 .. rows - 1] without a row mask.
ColumnFormatMemo mFormatMemo(const ColumnFormatScan& scan, INT4 rows, INT4 missing);
// Brings the memo up to date after row `row` (from 1), which held oldValue (the
// missing value beyond the old end), took `value`; values[0 .. rows - 1] are the
// column's rows now (rows the new row count). False when one value cannot tell the
// result: the memo must not serve.
bool mFollowFormatMemo(ColumnFormatMemo& memo, const double* values, INT4 rows, INT4 row, double oldValue,
                       double value, INT4 lowestExponent);

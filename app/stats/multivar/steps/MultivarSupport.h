// What the principal-components and factor-analysis routines share: output
// helpers, column access and the scratch columns their plots borrow.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

namespace multivar {

// The column's label (its name, or C and its number) in 8 characters, aligned left,
// trailing blanks kept.
void Label(INT4 column, WorkArea& WORK);
// The decimals OUTDIGITS gives x with s digits, at most 7 so that the value (a
// zero, a tiny one or one below 0 among them, for which OUTDIGITS asks 9) still
// fits a field of 10.
INT4 Decimals(double x, INT4 s);
// The decimals that show a set of values: the smaller of those OUTDIGITS gives its
// largest value with 6 digits and its smallest with 4, at most `most`; `before`
// receives the digits before the point of the largest.
INT4 SetDecimals(double largest, double smallest, INT4 most, INT4& before);
// The values of column c of the current worksheet (row r at element r - 1).
double* Column(INT4 c, WorkArea& WORK);
// Prepares column c for n values (COLALC, cleared first, new storage) and copies
// them in; false after an error (recorded).
bool StoreColumn(INT4 c, const double* values, INT4 n, WorkArea& WORK);
// Prepares the columns in order for n values each (COLALC, cleared first, new
// storage) and gives where each one's values go, so that a command can write its
// results in place rather than through a copy. Stops at the first that fails (the
// error recorded): the result then holds the columns prepared before it. New
// storage leaves a column's old values where they were until the work area is
// packed after the command, so values read through a pointer taken before stay
// readable, also when a prepared column is one of the command's data columns.
std::vector<double*> PrepareColumns(const std::vector<INT4>& columns, INT4 n, WorkArea& WORK);
// A scratch column among C500 to C1000 (CAGETCOL) that is none of the columns in
// `named`, made one row long holding 0 so that the next call finds another; -1
// when none is free. A named column met on the way is passed over.
INT4 TakeScratchColumn(const std::vector<INT4>& named, WorkArea& WORK);

}  // namespace multivar

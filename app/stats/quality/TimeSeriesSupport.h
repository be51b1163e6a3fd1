// What the time-series commands share: their messages, the argument kinds, a
// column's values in the work area, and the row range of the current subset.
#pragma once
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

namespace tseries {

constexpr INT4 kNumber = 1;
constexpr INT4 kConstant = 2;
constexpr INT4 kColumn = 3;
constexpr INT4 kCurrent = 0;  // the current worksheet

// Records the message with the severity; true when the command has failed since.
inline bool Report(INT4 message, INT4 severity) {
  REPERR(message, severity);
  return Failed();
}

// The storing mark of the error recorder: 3, or 4 when results go to columns.
void SetStoringMark(bool storing);

INT4 Rows(INT4 column);
// Row r of the column is element r - 1.
double* ColumnValues(INT4 column, WorkArea& WORK);
// A copy of the column's rows.
std::vector<double> ColumnCopy(INT4 column, WorkArea& WORK);
// Prepares the column for n values (reuse switch 2: new storage), true on success.
bool PrepareColumn(INT4 n, INT4 column, WorkArea& WORK);

// First and last row of the subset's run within the column; false after the error
// line "Subset must consist of consecutive rows." has ended the command.
bool ConsecutiveRows(INT4 column, INT4& first, INT4& last);

}  // namespace tseries

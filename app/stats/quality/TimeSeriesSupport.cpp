// What the time-series commands share (see TimeSeriesSupport.h).
#include "stats/quality/TimeSeriesSupport.h"

#include "compute/ColumnStorage.h"
#include "compute/SeriesRows.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

namespace tseries {

// Gives the time-series commands access to the current worksheet's columns and the error state;
// ColumnValues points into WORK, while ColumnCopy returns a separate vector that later changes to
// the column don't touch.
void SetStoringMark(bool storing) { mErrorState().ERMODE = storing ? 4 : 3; }

INT4 Rows(INT4 column) { return mFGetRCRowCt(kColumn, column, kCurrent); }

// The + 1 makes element 0 the value of row 1.
double* ColumnValues(INT4 column, WorkArea& WORK) { return WORK.Words(mFGetRCAddress(kColumn, column, kCurrent) + 1); }

std::vector<double> ColumnCopy(INT4 column, WorkArea& WORK) {
  const INT4 n = Rows(column);
  if (n <= 0) return {};
  const double* values = ColumnValues(column, WORK);
  return std::vector<double>(values, values + n);
}

bool PrepareColumn(INT4 n, INT4 column, WorkArea& WORK) {
  const INT4 options = 0, fresh = 2;
  // The outcome is read from the error state, so an error already standing also gives false.
  COLALC(n, column, options, fresh, WORK);
  return !Failed();
}

bool ConsecutiveRows(INT4 column, INT4& first, INT4& last) {
  if (mFGetColRowInfo(kColumn, column, first, last)) return true;
  const char text[] = "Subset must consist of consecutive rows.";
  mPutError(text);
  return false;
}

}  // namespace tseries

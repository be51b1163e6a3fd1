// The rows a time-series command may use: a series is one run of consecutive rows.
#pragma once
#include "compute/ColumnStorage.h"

// 1 and the column's length without a subset; else the first and last row of the
// subset's single run of consecutive rows, the last limited to the column's length.
// 0 (first and last 0) when the subset is not one run or the run begins after the
// column's end.
inline MBOOL mFGetColRowInfo(const INT4& kind, const INT4& c, INT4& first, INT4& last) {
  return mFGetColRowRange(kind, c, first, last);
}

// Small services of the data editor about column numbers and values: stepping from
// a column (through the running local macro's columns), whether Insert Columns can
// run, and the test for the missing value.
#pragma once
#include "qvxtypes.h"

// column + offset. While a local macro runs, the worksheet column that the macro's
// column translation gives (negative when there is none). Otherwise a result
// outside 1 to 1000 is reported by a (non-fatal) assertion, and a negative result
// becomes 0.
INT4 mGetOffsetCol(INT4 column, INT4 offset);
// column + 1, through the running local macro's translation as above.
INT4 mGetNextCol(INT4 column);

// Whether Insert Columns is possible on the current worksheet's selection: not with
// whole rows selected nor when the leftmost selected column lies past the column
// after the last one in use; else whether as many more columns as the selection
// spans fit below the limit of 1000.
MBOOL mDECanInsertColumns();

// Whether the double is the missing value, bit for bit.
MBOOL mDEIsMissing(double value);

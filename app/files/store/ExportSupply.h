// The cells of the current worksheet for a writer of the data file library: one
// column entry per column in use (its name, or "C%lu", "C%lu-D" and "C%lu-T" for an
// unnamed numeric, date/time and text column), then, row by row, the names row
// when names are written and the values with the save options' missing-value
// conversions.
#pragma once
#include "filelib/include/qvxfile.h"

// The largest row count of the columns in use.
UINT4 mLongestColumn();
// Makes the entries for a save into the file; 1 when they are ready, 0 when there is
// nothing to save (the "No data to save" box) or no memory (run-time error 8).
INT4 mPrepareExportColumns(const char* fileName);
// Fills the cell of (row, column) of the transfer.
void mSupplyExportCell(_DATATYPE& cell, UINT4 row, UINT4 column);
// The supply callback handed to EFileConvertTo: 0 for a request outside the
// transfer, for no cell, or once run-time errors are queued; else 1.
INT2 mExportSupplyCell(_DATATYPE* cell, UINT4 row, UINT4 column, MCALLERWORD user);

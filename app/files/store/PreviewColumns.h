// The columns of a preview import prepared from its cell buffer: blank rows and rows
// past the requested number skipped, each column's type and name decided, a display
// format chosen for numeric columns, and the names and labels entered in the name
// tables. The worksheet-open command prepares its columns the same way.
#pragma once
#include "filelib/include/qvxfile.h"

// 1 when every column was prepared; 0 when a name table could not be extended
// (the preparation stops at that column).
INT4 mPreparePreviewColumns();
// The numeric display format of the column, from its buffered values: "% 12.Nf"
// with the decimals the values need (at most 7 and the significant digits left),
// or "% 12.5e" for values of eleven or more integer digits.
void mChooseDisplayFormat(UINT4 column);
// A buffered cell converted in place to the entry's type, after the missing-value
// conversions; a cell that cannot be converted becomes missing. Always 1.
INT4 mConvertBufferedCell(const COLUMNINFO& entry, _DATATYPE& cell);

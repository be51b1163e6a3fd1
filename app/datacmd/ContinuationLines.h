// Commands that read their own lines (LET, CODE, DELETE, the USE and OMIT lines of
// COPY) continue a line that ends in "&" or "++" on the next one.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Cuts a final "&" or "++" off the line's significant part (end, counted from 1);
// true when there was one.
bool mCutContinuationMark(const char* line, INT4& end);

// Reads the next line of the command with the continuation prompt; false at the end
// of the input, or when the reader refused the line as longer than the input width
// (it has said so).
bool mReadContinuationLine(WorkArea& WORK);

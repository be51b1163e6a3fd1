// Routines of the graph argument readers that the symbol element calls and that
// are built with the readers. Until they land, PendingFromOthers.cpp holds a
// temporary minimal form of each.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Label k (from 1) of text reference r into text[0 .. capacity - 1], blank padded:
// r < 0 row k of column -r (its display text when it has a display format, else
// its text), r > 0 text k of text list r; with the cycle flag 1 a k beyond the
// count starts again from the first, else the label is empty. length: the position
// of the last non-blank character (0 for an empty label).
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK,
               WorkArea& IWORK);

// The row-label switch of the option state: 1 when the data labels are the rows'
// numbers (ROWNUM), 0 when they come from the LABEL source; set by the data-label
// reader.
INT4& mRowLabelSwitch();

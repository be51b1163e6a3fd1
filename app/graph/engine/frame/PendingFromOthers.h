// Routines of the graph engine that the frame drawers call and that are built
// beside them in other folders of the engine: the label text of a text reference
// and the categories of a categorical axis. The definitions in
// PendingFromOthers.cpp are temporary and do the least the frame needs; they go
// when the owners' own routines arrive.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Label k of text reference r into text (capacity characters, blank-padded):
// r < 0 row k of column -r (its display text), r > 0 text k of text list r; with
// cycle 1 a k beyond the count wraps round, else the label is empty. length: the
// label's length without trailing blanks.
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK);

// The categories of the variable on axis 1 or 2 of the current panel: their
// count, the text flag (1 for a text column), the words per value and the
// work-area index of the values (category i's words from word values + (i - 1) x
// words + 1 on), and for numeric categories the smallest and largest value.
void GCATLIST(INT4 axis, INT4& count, INT4& textFlag, INT4& words, INT4& values, double& minimum, double& maximum,
              WorkArea& WORK);

// The distinct values of a worksheet column for the window side: the levels the
// grouping commands list (sorted, a missing value or a blank text a level of its
// own, a text column in its value order), each written as the column displays it.
// The attribute tables of the graph dialogs label their groups with them.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct ColumnDistinctValues {
  INT4 column = 0;
  std::vector<std::string> labels;  // the levels in list order, as the column shows them
  bool keepLeading = false;         // a text column: leading blanks are part of the value
};

// Lists column c's distinct values into out; false for a column without rows, one
// that does not exist, or a listing the work area or the group limits refuse (out
// then holds no labels). The work area is left as it was.
bool mFindColumnDistinctValues(INT4 column, ColumnDistinctValues& out);

// Begins (1) or ends (0) a section in which the distinct-value search is quiet: the
// session's group limits neither ask nor refuse. Sections do not nest.
void mQuietDistinct(INT4 flag);

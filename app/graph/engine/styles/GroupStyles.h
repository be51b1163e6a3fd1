// Default line, fill and symbol types of groups: when an element is drawn in
// groups (grouping columns, or one group per overlaid graph) and no type was
// given, group k gets a type that changes from group to group. k counts from 1;
// k = 0 is read as the last position of each cycle.
#pragma once
#include "qvxtypes.h"

// The line type of group k: the cycle 1..7.
void GLTYPEK(const INT4& k, INT4& lineType);
// The fill of group k: solid (type 1, pattern 0) first, then hatched (type 3)
// with the patterns 4, 5, 6, 1, 2, 3, 7, 8, over and over.
void GFILLK(const INT4& k, INT4& fillType, INT4& pattern);
// The symbol type of group k: 4, 2, 5, 3, 1, then 6..30, over and over. The
// symbol drawer's marker cycle for groups and overlaid graphs is this routine.
void GSYMTYPEK(const INT4& k, INT4& symbolType);

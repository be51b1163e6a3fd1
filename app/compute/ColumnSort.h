// A column's rows sorted, index vectors in the work area, and the level-list
// routines fed from a column number.
//
// Every argument is passed by reference. WORK is the work area and IWORK the same
// memory seen as 4-byte integers; keybase, index (when an integer index) and the
// start of a column are indices into them. Caller arrays count from 1 in these
// comments and from 0 in memory: index(i) is index[i - 1]. Broken invariants are
// internal checks of module UTILITY (the command is abandoned).
#pragma once
#include "compute/WorkArea.h"

// ---------------------------------------------------------------------- sorting
// Reorders the row numbers index(1..n) of column c by the column's values, honouring
// a text column's value order (the user's order, or the order of first appearance).
void SORTCOL(const INT4& c, const INT4& n, INT4* index, const INT4& desc, const INT4& nocase, const INT4& unused,
             WorkArea& WORK, WorkArea& IWORK);

// ---------------------------------------------------------------- index vectors
// When n is not 0, takes n integers at the top of the work area (index receives
// their integer index) and, unless an error is pending or n < 1, sets
// IWORK(index + i) = i for i = 1..n.
void IDXVEC(const INT4& n, INT4& index, WorkArea& WORK, WorkArea& IWORK);
// n = the row count of column c, then IDXVEC.
void IDXCOL(const INT4& c, INT4& index, INT4& n, WorkArea& WORK, WorkArea& IWORK);

// ------------------------------------------------------------ grouping wrappers
// GRPBLD of column c (its work-area start, row count and text width).
void GRPBLDC(const INT4& c, const INT4& subset, INT4& L, INT4& D, WorkArea& WORK, WorkArea& IWORK);
// GRPSET of row `row` of column c (1..1000) in level list D.
void GRPCOL(const INT4& c, const INT4& row, INT4& level, const INT4& D, WorkArea& WORK);

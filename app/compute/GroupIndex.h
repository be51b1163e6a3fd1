// The group index: the rows of a data set split into the cells of a
// cross-classification by one or more grouping columns, built once in the work area
// and walked cell by cell.
//
// A group index is a block of 4-byte integers of the work area's integer view,
// identified by the index B of its first integer; with n classified rows, c grouping
// columns of L1 .. Lc levels and N = L1 x ... x Lc cells:
//   B                n
//   B+1 .. B+n       the classified row numbers in ascending cell order
//   B+n+1            c
//   B+n+1+j          Lj (j = 1..c)
//   B+n+c+2          G, the index of the start table
//   G                N
//   G+k              position (1..n) in the row list of the first row of cell k; for
//                    an empty cell that of the first row of the next non-empty cell
//   G+N+1            n + 1
// Cells are numbered in mixed radix, the first grouping column varying slowest:
// the cell of levels l1..lc is 1 + (l1 - 1) x L2 x ... x Lc + ... + (lc - 1). Each
// column's levels are those of its level list (LevelLists.h, built with GRPNAM):
// a missing value or a blank text is a level of its own, text levels follow the
// column's value order, and the session's group limits apply.
//
// Arguments are passed by reference; caller arrays count from 1 in these comments
// and from 0 in memory (rows(i) is rows[i - 1], counters(k) is counters[k]).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Builds the group index of rows(1..n). The per-column tables are integer arrays of
// the work area with entry j at index + j: the column's start index (address), its
// column number (number), its row count (rowcount; column 1's is the row count K of
// all) and its text width (width, 0 numeric). The rows must be distinct row numbers
// from 1 to K; on return the caller's list holds them in ascending order. With
// keeplists 1, C is an integer block with C = c and C+j = the index of column j's
// level list. stable 0 sorts the rows with the quicksort (order inside a cell not
// defined), otherwise with the stable merge sort (the given order kept inside each
// cell). On an error N and the outputs are left where the build stopped and the
// error is pending; a column without levels gives N = 0.
void GRPMAK(INT4* rows, const INT4& n, const INT4& address, const INT4& number, const INT4& rowcount,
            const INT4& c, const INT4& keeplists, const INT4& width, const INT4& stable, INT4& N, INT4& B, INT4& C,
            WorkArea& WORK, WorkArea& IWORK);

// GRPMAK from the column numbers columns(1..c) of the current worksheet; the four
// per-column tables stay on the work-area stack.
void GRPVAL(INT4* rows, const INT4& n, const INT4* columns, const INT4& c, const INT4& keeplists, const INT4& stable,
            INT4& N, INT4& B, INT4& C, WorkArea& WORK, WorkArea& IWORK);

// Starts a walk over the cells (direction 0 forward from cell 1, 1 backward from
// cell N); counters(0..c) is the caller's array of the cell number and the levels.
// Returns N (0 when no rows were classified).
INT4 GRPFST(const INT4& B, const INT4& c, const INT4& unused, const INT4& direction, INT4* counters,
            WorkArea& IWORK);

// Steps to the next cell: its rows are the integers position + 1 .. position + count.
// On a forward walk counters(1..c) then hold the cell's levels. A direction other
// than 0 or 1 leaves the cell number as it is.
void GRPNXT(const INT4& B, const INT4& c, const INT4& direction, INT4* counters, INT4& count, INT4& position,
            WorkArea& IWORK);

// Lists the rows 1..n whose value is not the missing value in any of the c numeric
// columns whose values follow the work-area words addresses(1..c): count of them in
// the integers index .. index + count - 1.
void CMPROW(const INT4& c, const INT4* addresses, const INT4& n, INT4& count, INT4& index, WorkArea& WORK,
            WorkArea& IWORK);

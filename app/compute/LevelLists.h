// Level lists of grouping columns.
//
// A command that treats a column as a factor or grouping variable lists the
// column's distinct values (its levels) once in the work area and then asks for the
// level of a row or of a value. A level list is a block of words identified by the
// index D of its first word; with L levels and a column of n rows:
//   D              L (stored as a real)
//   D+1 .. D+L     the levels in list order: the value (numeric column) or the number
//                  of a row holding the level's text (text column)
//   D+L+1          the column's text width (0: numeric)
//   D+L+2          the tolerance t of the numeric comparison (0 for text)
//   D+L+3          the column's start index: row r is word start + r (numeric) or
//                  the CHRWRD(width) words after start + (r - 1) x CHRWRD(width)
//   D+L+4          n
//   D+L+5          0
// The list lies on top of the work-area stack when a builder returns. Its start word
// refers to the column's storage, so a list is valid only within the command that
// built it. Levels count from 1; 0 stands for a missing value or a blank text and
// -1 for a value that is not in the list.
//
// Numbers are compared with a tolerance: t = max(-vmin, vmax) x 1E-12 x 0.01, where
// vmin and vmax are the smallest and largest non-missing values of the column and
// 0.01 is its single-precision value; a value x has the tolerance
// tx = |x| x 1E-12 + t and belongs to level y when y - tx <= x <= y + tx. Texts are
// the same level only when identical (TXTCMP 0); they are ordered by TXTCMP's sign.
//
// Two families of builders:
//   - GRPBLD lists the levels over rows 1..n (optionally only the rows of the current
//     row subset) in ascending order, leaving out missing values and blank texts;
//     the factors of a model use it with GRPSET and FACLEV;
//   - GRPNAM (through LEVSRT or LEVORD) lists the levels over a given list of rows,
//     with a missing value or a blank text as a level of its own, honours a text
//     column's value order and can add each row's (level - 1) x multiplier into a
//     running group code; the group index over several columns uses it.
// Every builder enforces the session's group limits with GRPCHK.
//
// Arguments are passed by reference. Caller arrays count from 1 in these comments
// and from 0 in memory: rows(i) is rows[i - 1], codes(r) is codes[r - 1]. Broken
// invariants are internal checks of module UTILITY (the command is abandoned).
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Builds the ascending level list of rows 1..n of the column whose values follow
// word start (width 0: numeric; else its text width). With subset not 0 only the rows
// the current row subset selects are examined. Missing values and blank texts form
// no level. On a work-area failure or when the group limits refuse, L is 0 (or the
// count reached) and the error is left pending.
void GRPBLD(const INT4& start, const INT4& n, const INT4& width, const INT4& subset, INT4& L, INT4& D,
            WorkArea& WORK, WorkArea& IWORK);

// Builds the level list of grouping column `column` (0: no column number) over
// rows(1..nrows) when userows is 1, else over rows 1..n. With addcodes 1, adds
// (level - 1) x multiplier to codes(row) for every examined row. A numeric column
// and a text column with the alphabetical value order (and a column number above
// 0) go to LEVSRT, any other text column to LEVORD.
void GRPNAM(const INT4& start, const INT4& column, const INT4& n, const INT4& userows, const INT4* rows,
            const INT4& nrows, const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L,
            INT4& D, WorkArea& WORK);

// The sorted builder of GRPNAM: a missing value forms one level that always stays
// last; a blank text is a level like any other (it sorts before printable texts).
void LEVSRT(const INT4& start, const INT4& n, const INT4& userows, const INT4* rows, const INT4& nrows,
            const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L, INT4& D,
            WorkArea& WORK);

// The order-preserving builder of GRPNAM for text: levels in the order of their
// first appearance among the examined rows, then, when the column has a value order
// of its own, sorted by their rank in it.
void LEVORD(const INT4& start, const INT4& column, const INT4& n, const INT4& userows, const INT4* rows,
            const INT4& nrows, const INT4& multiplier, const INT4& width, const INT4& addcodes, INT4* codes, INT4& L,
            INT4& D, WorkArea& WORK);

// The level (1..L) of row `row` of the column in list D; 0 for a missing value or a
// blank text; -1 when not found. start must be the list's start.
void GRPSET(const INT4& start, const INT4& row, INT4& level, const INT4& D, WorkArea& WORK);

// The level of a given text (text column; mode 1: identical texts only, any other
// mode: texts may differ in the case of letters) or value x (numeric column); 0 for
// a text beginning with a blank or the missing value; -1 when not found.
void FACLEV(const INT4& mode, FSTRING text, const INT4& textLength, const double& x, INT4& level, const INT4& D,
            WorkArea& WORK);

// Checks the list's fields and returns L.
INT4 LEVCHK(const INT4& D, WorkArea& WORK);

// Enforces the session's group limits for k levels (interp/GroupLimits.h), which
// the interpreter answers through InterpreterSession. Result 1 when accepted, 0
// when the command failed.
MBOOL GRPCHK(const INT4& k);

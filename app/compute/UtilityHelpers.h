// Small shared helpers of the statistical side's utility routines: text into
// character arrays and upper-case names, an in-place sort of doubles, index vectors
// in the work area, stable merge sorts of index vectors, the sort of a column's
// rows that honours its value order, the level-list routines fed from a column
// number, and the round step of a scale.
//
// Every argument is passed by reference. WORK is the work area and IWORK the same
// memory seen as 4-byte integers; keybase, index (when an integer index) and the
// start of a column are indices into them. Caller arrays count from 1 in these
// comments and from 0 in memory: index(i) is index[i - 1]. Broken invariants are
// internal checks of module UTILITY (the command is abandoned).
#pragma once
#include <array>

#include "compute/WorkArea.h"
#include "qvxbase.h"

// ------------------------------------------------------------------------ texts
// The longest name UPNAME makes.
constexpr INT4 kUpperNameLength = 31;
using UpperName = std::array<char, kUpperNameLength>;

// Copies the first n characters of the text into array(1..n), one character an
// element; positions past the text's length receive blanks. n < 1 is an internal
// check and copies nothing.
void TXTARR(FSTRING text, const INT4& textLength, char* array, const INT4& n);
// The first character of the text in upper case.
char UPCHAR(FSTRING text, const INT4& textLength);
// 31 characters: the first n characters of the text in upper case, stopping early
// at a zero character, blanks after them. n above 31 is an internal check; at most
// 31 characters are taken, and never more than the text holds.
UpperName UPNAME(FSTRING text, const INT4& textLength, const INT4& n);

// ---------------------------------------------------------------------- sorting
// Sorts a(1..n) ascending by straight insertion (stable; the missing value sorts as
// the large number it is). n < 1 is an internal check.
void SORTD(double* a, const INT4& n);
// Reorders index(1..n) so that the integer keys IWORK(keybase + index(i)) ascend
// (descend when desc is not 0); equal keys keep their order.
void MSORTIX(const INT4& keybase, const INT4& n, INT4* index, const INT4& desc, WorkArea& WORK, WorkArea& IWORK);
// Reorders index(1..n) by the doubles WORK(keybase + index(i)) (width 0; values
// closer than the relative tolerance count as equal) or by rows index(i) of the text
// block after word keybase of that width (nocase 1: texts that differ only in case
// are equal). Stable; descending when desc is not 0.
void MSORTVAL(const INT4& keybase, const INT4& n, const INT4& width, INT4* index, const INT4& desc,
              const INT4& nocase, const INT4& unused, WorkArea& WORK, WorkArea& IWORK);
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

// ------------------------------------------------------------------------ scales
// Chooses the step of a scale from xmin to xmax with at most about nwant intervals:
// mant from the ascending table nice(1..nnice) (ending with 10) times pow10, a power
// of ten; nticks the number of tick marks (one more with zeroflag not 0 when the
// scale crosses or ends at zero). xmax <= xmin is an internal check and leaves the
// outputs as they were.
void NICESTEP(const double& xmax, const double& xmin, const double* nice, const INT4& nnice, const INT4& nwant,
              const INT4& zeroflag, INT4& nticks, double& mant, double& pow10, double& step);

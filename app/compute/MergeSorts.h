// Sorting for the statistical side's utility routines: an in-place sort of
// doubles and stable merge sorts of index vectors by keys in the work area.
//
// Every argument is passed by reference. WORK is the work area and IWORK the same
// memory seen as 4-byte integers; keybase, index (when an integer index) and the
// start of a column are indices into them. Caller arrays count from 1 in these
// comments and from 0 in memory: index(i) is index[i - 1]. Broken invariants are
// internal checks of module UTILITY (the command is abandoned).
#pragma once
#include "compute/WorkArea.h"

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

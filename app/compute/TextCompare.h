// The case-aware comparison of blank-padded texts that the level lists, the text
// columns, LET's text comparisons, CODE, COPY and UNSTACK share.
#pragma once
#include "qvxtypes.h"

// Compares two blank-padded texts of length1 and length2 characters, each taken
// without its trailing blanks, with the base library's case-sensitive and
// case-insensitive comparisons: 0 when identical, 1 or -1 when they differ only in
// the case of letters, 2 or -2 when they differ otherwise; the sign is that of the
// case-sensitive comparison (positive when text1 sorts after text2).
INT4 mCompareBlankPaddedText(const char* text1, INT4 length1, const char* text2, INT4 length2);

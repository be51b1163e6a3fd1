// The values of a data line that holds nothing but plain decimal numbers, read
// without the free grammar: the reader's fast path for large data files.
#pragma once
#include <span>

#include "qvxtypes.h"

// Scans the first n characters of line. A plain line holds numbers, each an optional
// minus sign, then digits with at most one decimal point "." (at least one digit,
// at most 30), separated by blanks, commas and tabs. Each number gets the value the
// free grammar gives it, the nearest double (mDecimalValue, qvxdecimal.h), so the
// same bits are stored whichever way a line is read. The values go to values[0 .. count).
// False, with nothing promised of values and count, when the line holds anything
// else (exponents, stars, quotes, letters, a "#", a "+", a number run into a "-" or
// a second point) or more numbers than values holds: the free grammar reads such a
// line with its rules and messages.
bool mScanPlainNumbers(const char* line, INT4 n, std::span<double> values, INT4& count);

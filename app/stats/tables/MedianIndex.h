// MEDIANIX: the median of the non-missing values of an array.
#pragma once
#include "qvxtypes.h"

// The median of the non-missing values among X(1..N): the middle value of the
// sorted values for an odd count, the mean of the two middle ones for an even
// count, and the missing value when there is none. X is not changed.
double MEDIANIX(const double* X, const INT4& N);

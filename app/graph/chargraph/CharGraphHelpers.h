// Helpers of the character graphs that other subsystems use as well.
//
// The character graphs are not built yet. The stable index sort OMSORT stands here
// already because the interpreter's BY groups rely on it; its whole behaviour is
// given, so it is the real one.
#pragma once
#include "qvxtypes.h"

// Permutes IDX(1..N) so that X(IDX(1)) <= X(IDX(2)) <= ... (X(i) is X[i - 1]),
// keeping entries with equal values in their order in IDX: a bottom-up merge sort
// with the scratch vector IWORK of N integers. Nothing happens for N < 2.
void OMSORT(const double* X, INT4* IDX, INT4* IWORK, const INT4& N);

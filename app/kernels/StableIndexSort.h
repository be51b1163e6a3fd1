// The stable index sort OMSORT, which the interpreter's BY groups and the character
// graphs order their entries with. Unlike the quicksorts of SortKernels.h it keeps
// entries with equal values in their order.
#pragma once
#include "qvxtypes.h"

// Permutes IDX(1..N) so that X(IDX(1)) <= X(IDX(2)) <= ... (X(i) is X[i - 1]),
// keeping entries with equal values in their order in IDX: a bottom-up merge sort
// with the scratch vector IWORK of N integers. Nothing happens for N < 2.
void OMSORT(const double* X, INT4* IDX, INT4* IWORK, const INT4& N);

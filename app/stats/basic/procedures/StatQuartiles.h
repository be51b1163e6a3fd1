// The order statistics STAT stores: the quartiles and median by selection.
#pragma once
#include "qvxtypes.h"

// Reorders x[0 .. n - 1] by repeated partitioning around the median of three
// (MED3) of the first, middle and last values of the range until positions 1 to k
// hold the k smallest values and position k the k-th smallest; every later
// position holds a value not below it. kth receives it.
void SELECTKTH(double* x, INT4 n, INT4 k, double& kth);

// With p = n + 1: Q1 at p / 4, the median at p / 2 and Q3 at 3p / 4, each between
// the order statistic at the whole part and the next one. With fewer than three
// values Q1, Q3 and the interquartile range are the missing value; the median
// exists from one value. The values are reordered.
void QUARTILES(double* x, INT4 n, double& q1, double& median, double& q3, double& iqr);

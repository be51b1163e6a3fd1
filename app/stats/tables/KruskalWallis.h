// The Kruskal-Wallis test (KRUS): groups of a response column by the values of a
// numeric, date/time or text factor column, with each group's count, median, mean
// rank and z value, the statistic H with its chi-square P-value and H adjusted for
// ties. One routine checks the arguments and does the work; nothing is stored.
#pragma once
#include <span>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

void KRUSCMD(WorkArea& WORK);

// A valid value with the number (0 .. k-1) of its group among those present.
struct KrusValue {
  double value;
  INT4 group;
  INT4 spare;
};

// The ranking over values in ascending order: a run of ties starts at the smallest
// value v not yet ranked and takes every value <= v + max(1e-12 |v|, tiny), where
// tiny is 1e-12 x 0.1 (single precision) x the largest magnitude. Each value's
// mid-rank goes to the rank sum of its group; the result is T, the sum over the
// runs of t (t^2 - 1).
double KRUSRANK(std::span<const KrusValue> sorted, std::span<double> rankSums);

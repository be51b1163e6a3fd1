// Order statistics of the Walsh averages (x(i) + x(j))/2, i <= j, of n ascending
// values, selected exactly without forming the n(n+1)/2 averages: each row i of the
// implicitly sorted triangle of pair sums x(i) + x(j), j >= i, keeps the range of j
// whose sums are still candidates, and every pass counts the candidates on either
// side of a trial sum in O(n).
#pragma once
#include <vector>

#include "qvxtypes.h"

// The median of three: after ordering a and c so that a <= c, min(max(a, b), c).
void MED3(double a, double b, double c, double& m);

// Counts of the pair sums x(i) + x(j), i <= j, below s - tolerance, within
// s +- tolerance and above s + tolerance, over the candidates of every row
// (rows 0-based; first[i] .. last[i] the candidate j of row i, empty when
// first > last). below[i] and within[i] receive each row's first j at or above
// s - tolerance and first j above s + tolerance (over the whole row).
struct WalshCounts {
  double below = 0.0;
  double within = 0.0;
  double above = 0.0;
};
WalshCounts WALSHCNT(const double* x, INT4 n, double s, double tolerance, const std::vector<INT4>& first,
                     const std::vector<INT4>& last, std::vector<INT4>& belowEnd, std::vector<INT4>& aboveStart);

// The value at which the cumulative weight of the values (taken in ascending
// order) first reaches target (1 <= target <= total weight). The values and
// weights are reordered. false after the internal check NONPARM 396800.
bool WMEDSEL(std::vector<double>& values, std::vector<double>& weights, double target, double& value);

// The r-th smallest Walsh average (1 <= r <= n(n+1)/2) of the n ascending values,
// the first trial sum twice `start`; sums within eps of the trial sum count as
// equal to it. false after an internal check (NONPARM 357200, 396800).
bool WALSHSEL(const double* x, INT4 n, double r, double start, double eps, double& value);

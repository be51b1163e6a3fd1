// The statistics of one level of DESC: the basic statistics from one gathering of
// the level's nonmissing values and the order statistics found by selection, not
// by a full sort.
#pragma once
#include <array>
#include <span>

#include "qvxtypes.h"

// The eleven printed statistics of a level, with the decimals they print with.
struct DescStats {
  double column = 0.0;    // the column number
  double decimals = 2.0;  // decimals of the level's real statistics
  double n = 0.0;         // nonmissing values
  double nMissing = 0.0;  // missing values
  double mean = 0.0, median = 0.0, trMean = 0.0, stDev = 0.0, seMean = 0.0;
  double minimum = 0.0, maximum = 0.0, q1 = 0.0, q3 = 0.0;
  double group = 0.0;  // 0 without BY, 32700 for the rows whose BY value is missing
};

// The middle one of five values.
double MEDIAN5(double a, double b, double c, double d, double e);

// Splits x[lo .. hi] (0-based, inclusive) around `pivot` into the values below,
// equal to and above it: afterwards x[lo .. eqLo - 1] < pivot, x[eqLo .. eqHi] ==
// pivot and x[eqHi + 1 .. hi] > pivot. The pivot must be one of the values.
void DESCPART(std::span<double> x, INT4 lo, INT4 hi, double pivot, INT4& eqLo, INT4& eqHi);

// Places the ascending ranks (1-based, a repeated rank allowed) by repeated
// three-way partitioning: afterwards x[r - 1] is the r-th smallest value for every
// rank r asked, every value before it is not above it and every value after it not
// below it. values[i] receives the value of ranks[i].
void DESCSELECT(std::span<double> x, std::span<const INT4> ranks, std::span<double> values);

// The statistics of a level from its nonmissing values (reordered in place);
// decimals is the DECI value or -1 for automatic decimals.
DescStats DescribeLevel(std::span<double> x, INT4 missing, INT4 decimals);
// The same when the gathering pass has already summed the values.
DescStats DescribeLevel(std::span<double> x, double sum, INT4 missing, INT4 decimals);

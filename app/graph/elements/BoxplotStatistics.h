// The statistics of one box of a boxplot: median, quartiles at the positions
// (n + 1) / 4 and 3 (n + 1) / 4 of the sorted values, and the whisker ends, the
// most extreme values within 1.5 interquartile ranges of the box.
#pragma once
#include "qvxtypes.h"

struct BoxStatistics {
  double median = 0.0;
  double q1 = 0.0, q3 = 0.0;
  double lowerWhisker = 0.0, upperWhisker = 0.0;  // the whisker ends (data values)
  INT4 lowerRank = 0, upperRank = 0;               // their ranks in the sorted order, from 1
  double step = 0.0;                               // 1.5 x (Q3 - Q1)
};

// Statistics of the n >= 1 values y[0..n-1]; y is sorted ascending in place and
// rows (the values' worksheet rows, may be null) follows it.
void GBOXSTAT(double* y, INT4 n, INT4* rows, BoxStatistics& out);

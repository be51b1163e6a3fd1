// The histogram graph of descriptive statistics (DESC's GHIS and GNHI) and of the
// one-sample Z and t procedures: one graph request per column and BY group, with
// an optional fitted normal curve and, for the Z and t kinds, the interval for the
// mean drawn below the bars.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Interval kinds: 0 none, 1 Z test, 2 t test, 3 Z interval, 4 t interval.
// level in percent (kinds 1 to 4, in (0, 100]); mu0 the hypothesized mean (kinds 1
// and 2); sigma the known standard deviation (kinds 1 and 3). Failures are
// recorded and printed; they never stop the caller.
void DESCHIST(INT4 count, const INT4* columns, INT4 byColumn, INT4 curve, INT4 kind, double level, double mu0,
              double sigma, WorkArea& WORK);

// What one request shows.
struct DescHistPlot {
  std::string title, subtitle, name;  // the graph title, subtitle and x-axis label
  INT4 kind = 0;
  bool curve = false, by = false;
  INT4 k = 0;                     // intervals
  std::vector<double> positions;  // their lower edges p(1) .. p(k)
  double width = 0.0;             // p(2) - p(1)
  double m = 0.0;                 // values behind the curve
  double mean = 0.0, sd = 0.0;    // the group's, for the curve
  double highest = 0.0;           // F, the largest bar count
  double centre = 0.0, lower = 0.0, upper = 0.0, mu0 = 0.0;  // the interval's marks
};

// Builds one request (items and options in drawing order).
void DESCHPLOT(const DescHistPlot& p, WorkArea& WORK);

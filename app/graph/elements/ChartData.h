// The bars of a chart: the rows of every panel grouped by category (and by the
// levels of the cluster and stack columns), the chart function computed over the
// measured values of each cell, and the arrangement of the bars before they are
// drawn (order by size, running sums, percentages, cluster offsets, stacks).
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// One panel's bars in the order category (slowest), cluster level, stack level:
// the category number, height and cluster and stack level (from 1; 1 without the
// column) of each, and the numbers of cluster and stack levels.
struct ChartPanelBars {
  std::vector<double> categories, heights;
  std::vector<double> positions;  // along the category axis: the category numbers, or the cluster places
  INT4 orderedValues = 0;         // INCREASING/DECREASING: place of the category values in the new order
  INT4 orderedCount = 0;          // and their number
  std::vector<INT4> clusters, stacks;
  // Per bar: a row holding its category, its cluster level and its stack level
  // (each level's first row, so an empty cell's bar has them too).
  std::vector<INT4> categoryRows, clusterRows, stackRows;
  INT4 clusterLevels = 1, stackLevels = 1;
};
// The bars of every panel of the chart being drawn (entry p - 1 for panel p).
struct ChartBars {
  std::vector<ChartPanelBars> panels;
  INT4 clusterBars = 1;  // the cluster levels of the panel being drawn
};
ChartBars& mChartBars();

// The chart functions over one cell's measured values (missing values included
// in the span); noValue := 1 when the cell has no value (the result is then the
// missing value).
double GCHSUM(std::span<const double> x, INT4& noValue);
double GCHMEAN(std::span<const double> x, INT4& noValue);
double GCHSTDEV(std::span<const double> x, INT4& noValue);  // warning 239 for a constant cell
double GCHMEDIAN(std::span<const double> x, INT4& noValue);
double GCHMIN(std::span<const double> x, INT4& noValue);
double GCHMAX(std::span<const double> x, INT4& noValue);
double GCHSSQ(std::span<const double> x, INT4& noValue);
double GCHN(std::span<const double> x);
double GCHNMISS(std::span<const double> x);

// Builds the bars of every panel (their category numbers and heights become the
// panels' axis-1 and axis-2 values); emptyCell := 1 when a cell had no value while
// CUMULATIVE was set (which is then cleared). Error 126 when a panel has no bar.
void GCHDATA(INT4& emptyCell, WorkArea& WORK, WorkArea& IWORK);

// The arrangements, each on the panels' bars (see ChartArrange.cpp).
void GCHORDER(WorkArea& WORK, WorkArea& IWORK);
void GCHCUMU(WorkArea& WORK, WorkArea& IWORK);
void GCHPCT(WorkArea& WORK, WorkArea& IWORK);
void GCHCLUST(WorkArea& WORK, WorkArea& IWORK);
void GCHSTACK(WorkArea& WORK, WorkArea& IWORK);

// Writes panel p's bars back into its panel record: axis 1 the bars' positions,
// axis 2 their heights.
void mChartPanelRecord(INT4 p, WorkArea& WORK);

// A work-area block holding the values (from index + 1); 0 after a failure.
INT4 mValueBlock(const std::vector<double>& values, WorkArea& WORK);

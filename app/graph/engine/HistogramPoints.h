// The points a histogram's data element draws: one per interval and per
// combination of the element's grouping columns (none to three), with the
// interval's midpoint, its width, the height the histogram's display asks for
// (frequency, percent or density, optionally cumulative within each combination)
// and each grouping column's code (the position of the point's value among that
// column's values). Intervals come in ascending order; within an interval every
// combination, the last grouping column changing fastest, has a point, of height
// 0 when none of its rows fall in that interval.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct HistogramPoints {
  std::vector<double> x, heights, widths;
  std::vector<std::vector<INT4>> codes;  // one list per grouping column
  // Per grouping column, the first row (from 1) holding each of its values, in
  // the order of the codes: the legend's texts are read from these rows.
  std::vector<std::vector<INT4>> levelRows;
};

// cuts holds cut(0) .. cut(k); midpoints holds each row's interval midpoint (the
// missing value for a row in no interval); N is the panel's one total. The
// display is the histogram options' frequency, percent and cumulative switches
// (neither frequency nor percent: density).
void HISTGRPDAT(std::span<const double> cuts, std::span<const double> midpoints, INT4 N,
                std::span<const INT4> groupColumns, HistogramPoints& points, WorkArea& WORK);

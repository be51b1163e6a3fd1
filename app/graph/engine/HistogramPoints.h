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

// Finds the interval of a histogram's cut points c(0) < ... < c(k) that holds a
// value: interval i (1..k) holds x when c(i-1) - t <= x < c(i) - t, the last one
// up to c(k) + t, with t = (|x| + 0.01 M) x 1e-12 and M the larger of |c(0)| and
// |c(k)|; so a value on an inner cut point counts in the upper interval and one on
// the last cut point in the last. Equally spaced cut points are found by
// arithmetic, others by binary search; never by a scan of the intervals.
class IntervalLocator {
 public:
  explicit IntervalLocator(std::span<const double> cuts);
  // The interval holding x, 0 for none (x missing or outside the cut points).
  size_t Find(double x) const;

 private:
  std::span<const double> cuts_;
  double width_ = 0.0;  // 0: unequally spaced
  double M_ = 0.0;
};

struct HistogramPoints {
  std::vector<double> x, heights, widths;
  std::vector<std::vector<INT4>> codes;  // one list per grouping column
  // Per grouping column, the first row (from 1) holding each of its values, in
  // the order of the codes: the legend's texts are read from these rows.
  std::vector<std::vector<INT4>> levelRows;
};

// cuts holds cut(0) .. cut(k); values holds the histogram variable's rows, each
// counted in the interval that holds it (IntervalLocator; a missing value or one
// outside the cut points in none), as a row's interval midpoint is; N is the
// panel's one total. The display is the histogram options' frequency, percent and
// cumulative switches (neither frequency nor percent: density).
void HISTGRPDAT(std::span<const double> cuts, std::span<const double> values, INT4 N,
                std::span<const INT4> groupColumns, HistogramPoints& points, WorkArea& WORK);

// The points HISTGRPDAT gives without grouping columns, from the counts of the k
// intervals (counts[i - 1] for interval i) that the caller found in its own pass
// over the rows: no pass over the rows here.
void mHistogramPointsOfCounts(std::span<const double> cuts, std::span<const INT4> counts, INT4 N,
                              HistogramPoints& points);

// The histogram's points by groups (see HistogramPoints.h).
#include "graph/engine/HistogramPoints.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr size_t kMostGroupingColumns = 3;

// The 0-based level of each of the n rows of the column (a missing value or a
// blank text a level of its own, a text column's value order honoured) and the
// number of levels.
std::vector<INT4> RowLevels(INT4 column, INT4 n, INT4& levels, WorkArea& WORK) {
  std::vector<INT4> codes(static_cast<size_t>(std::max(n, 1)), 0);
  const INT4 start = mFGetRCAddress(VT_COL, column, 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  INT4 list = 0;
  GRPNAM(start, column, n, 0, nullptr, 0, 1, width, 1, codes.data(), levels, list, WORK);
  return codes;
}

// The height of c values in an interval of the width.
double Height(INT4 c, INT4 N, double width) {
  const graphopt::HistogramOptions& h = mGraphOptions().histogram;
  if (h.frequency == 1) return c;
  if (h.percent == 1) return 100.0 * c / N;
  return 100.0 * c / N / width * 0.01;
}

}  // namespace

IntervalLocator::IntervalLocator(std::span<const double> cuts) : cuts_(cuts) {
  if (cuts.size() < 2) return;
  M_ = std::max(std::fabs(cuts.front()), std::fabs(cuts.back()));
  const size_t k = cuts.size() - 1;
  const double w = (cuts.back() - cuts.front()) / static_cast<double>(k);
  for (size_t i = 0; i <= k; ++i)
    if (std::fabs(cuts[i] - (cuts.front() + static_cast<double>(i) * w)) > 1e-9 * w) return;
  width_ = w;
}

size_t IntervalLocator::Find(double x) const {
  if (x == kMissingValue || cuts_.size() < 2) return 0;
  const double t = (std::fabs(x) + 0.01 * M_) * 1e-12;
  if (x < cuts_.front() - t || x > cuts_.back() + t) return 0;
  // j: the last lower cut point at or below x + t, among c(0) .. c(k-1).
  const size_t last = cuts_.size() - 2;
  size_t j = 0;
  if (width_ > 0.0) {
    const double guess = std::floor((x - cuts_.front()) / width_);
    j = guess <= 0.0 ? 0 : std::min(static_cast<size_t>(guess), last);
    while (j < last && cuts_[j + 1] <= x + t) ++j;
    while (j > 0 && cuts_[j] > x + t) --j;
  } else {
    const auto above = std::upper_bound(cuts_.begin(), cuts_.end(), x + t);
    j = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(above - cuts_.begin() - 1, 0)), last);
  }
  return j + 1;
}

namespace {

// The points of the counts by interval and combination of the grouping columns'
// levels (counts[(i - 1) x combinations + c], the last column changing fastest).
void PointsOfCounts(std::span<const double> cuts, std::span<const INT4> counts, std::span<const INT4> levels, INT4 N,
                    HistogramPoints& points) {
  const size_t k = cuts.size() - 1, g = levels.size();
  size_t combinations = 1;
  for (INT4 l : levels) combinations *= static_cast<size_t>(std::max(l, 1));
  const bool cumulative = mGraphOptions().histogram.cumulative == 1;
  std::vector<double> running(combinations, 0.0);
  points.codes.assign(g, {});
  for (size_t i = 1; i <= k; ++i) {
    const double mid = cuts[i - 1] + (cuts[i] - cuts[i - 1]) * 0.5;
    const double width = i == 1 ? 2.0 * (mid - cuts[0]) : cuts[i] - cuts[i - 1];
    for (size_t c = 0; c < combinations; ++c) {
      double height = Height(counts[(i - 1) * combinations + c], N, width);
      if (cumulative) height = running[c] += height;
      points.x.push_back(mid);
      points.heights.push_back(height);
      points.widths.push_back(width);
      // The codes (from 1) of combination c, the last column fastest.
      size_t rest = c;
      for (size_t j = g; j-- > 0;) {
        const size_t l = static_cast<size_t>(std::max(levels[j], 1));
        points.codes[j].push_back(static_cast<INT4>(rest % l) + 1);
        rest /= l;
      }
    }
  }
}

}  // namespace

void mHistogramPointsOfCounts(std::span<const double> cuts, std::span<const INT4> counts, INT4 N,
                              HistogramPoints& points) {
  points = HistogramPoints{};
  if (Failed() || cuts.size() < 2 || counts.size() + 1 != cuts.size()) return;
  PointsOfCounts(cuts, counts, {}, N, points);
}

void HISTGRPDAT(std::span<const double> cuts, std::span<const double> values, INT4 N,
                std::span<const INT4> groupColumns, HistogramPoints& points, WorkArea& WORK) {
  points = HistogramPoints{};
  if (Failed() || cuts.size() < 2) return;
  if (groupColumns.size() > kMostGroupingColumns) return mGraphAssert("NOOPT32", "089000");
  const INT4 n = static_cast<INT4>(values.size());
  const size_t k = cuts.size() - 1, g = groupColumns.size();
  // Each row's combination number, the last column changing fastest.
  const INT4 mark = WRKTOP(WORK);
  std::vector<INT4> combination(g == 0 ? 0 : values.size(), 0), levels(g, 1);
  points.levelRows.assign(g, {});
  for (size_t j = 0; j < g; ++j) {
    const std::vector<INT4> codes = RowLevels(groupColumns[j], n, levels[j], WORK);
    if (Failed()) return WRKSTP(mark, WORK);
    std::vector<INT4>& first = points.levelRows[j];
    first.assign(static_cast<size_t>(std::max(levels[j], 1)), 1);
    for (size_t r = values.size(); r-- > 0;) first[static_cast<size_t>(codes[r])] = static_cast<INT4>(r) + 1;
    for (size_t r = 0; r < values.size(); ++r) combination[r] = combination[r] * levels[j] + codes[r];
  }
  WRKSTP(mark, WORK);
  size_t combinations = 1;
  for (INT4 l : levels) combinations *= static_cast<size_t>(std::max(l, 1));
  // Counts by interval and combination.
  std::vector<INT4> counts(k * combinations, 0);
  const IntervalLocator locate(cuts);
  for (size_t r = 0; r < values.size(); ++r) {
    const size_t i = locate.Find(values[r]);
    if (i == 0) continue;
    ++counts[(i - 1) * combinations + (g == 0 ? 0 : static_cast<size_t>(combination[r]))];
  }
  PointsOfCounts(cuts, counts, levels, N, points);
}

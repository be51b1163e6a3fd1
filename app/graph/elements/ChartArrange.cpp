// The arrangement of a chart's bars before they are drawn (see ChartData.h): the
// categories ordered by their totals, running sums along the categories within
// each cluster and stack series, percentages of the category totals, the bars of
// a category's cluster levels set beside each other, and stack tops.
#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>
#include <tuple>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/CategoryPositions.h"
#include "graph/elements/ChartData.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/symbol/Categories.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

namespace {

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// Modes 1 and 3 make axis 1 common to the panels. The category record that panel 1 leaves current
// then also serves the later panels.
bool SharedCategories() {
  const INT4 same = O().switches.sameAxes;
  return same == 1 || same == 3;
}

// The panel being drawn takes its ordered categories as the current record.
void UseOrdered(INT4 p) {
  const ChartPanelBars& b = mChartBars().panels.at(static_cast<size_t>(p - 1));
  // A zero place means no ordered list was built for the panel, so the record stays as it is.
  // Otherwise only place and count change: the ordered copy has the same words per category, so
  // the record's text width and word count still fit.
  if (b.orderedValues == 0) return;
  CategoryRecord& r = mCategoryPositions().axis[0];
  r.values = b.orderedValues;
  r.count = b.orderedCount;
}

}  // namespace

// Panel 1's call renumbers the bars of every panel, and a later call only switches the current
// record. It sums plain heights, so it has to run before GCHCUMU and GCHPCT change them.
void GCHORDER(WorkArea& WORK, WorkArea& IWORK) {
  if (Failed()) return;
  ChartBars& all = mChartBars();
  const INT4 current = O().panel;
  if (current != 1) {
    if (!SharedCategories()) UseOrdered(current);
    return;
  }
  const bool decreasing = mChartCategoryOrder().ordered == 2;
  std::map<INT4, INT4> firstOrder;  // panel 1's new number of each category
  for (INT4 p = 1; p <= static_cast<INT4>(all.panels.size()); ++p) {
    ChartPanelBars& b = all.panels[static_cast<size_t>(p - 1)];
    // Runs of equal category numbers with their sums.
    struct Run {
      INT4 category;
      size_t first, count;
      double sum;
    };
    std::vector<Run> runs;
    // GCHDATA stores bars in category order, so one category's bars are neighbours. Categories 1,
    // 1, 2, 3, 3 give three runs starting at bars 0, 2 and 3.
    for (size_t i = 0; i < b.categories.size(); ++i) {
      const INT4 c = static_cast<INT4>(b.categories[i]);
      if (runs.empty() || runs.back().category != c) runs.push_back({c, i, 0, 0.0});
      ++runs.back().count;
      runs.back().sum += b.heights[i];
    }
    // Indices are sorted instead of bars: the bars keep their places and only their numbers
    // change.
    std::vector<size_t> order(runs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (p >= 2 && SharedCategories()) {
      // A later panel follows panel 1's order, matched by category.
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) {
        // Runs still carry the numbers from before the ordering, which are the keys of firstOrder.
        // A category that panel 1 lacks reads as 0 and sorts first.
        return firstOrder[runs[a].category] < firstOrder[runs[c].category];
      });
    } else {
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) {
        // Equal sums keep their category order. Increasing sums 5, 9, 2 give the order 2, 0, 1, so
        // category 3 becomes 1, category 1 becomes 2 and category 2 becomes 3.
        return decreasing ? runs[a].sum > runs[c].sum : runs[a].sum < runs[c].sum;
      });
    }
    const CategoryRecord cats = mCategoryEntry(p, IWORK);
    const INT4 words = std::max(1, cats.words);
    INT4 place = 0;
    WRKGET(std::max<INT4>(1, static_cast<INT4>(runs.size()) * words), kWorkWords, place, WORK);
    if (Failed()) return;
    for (size_t k = 0; k < order.size(); ++k) {
      const Run& r = runs[order[k]];
      // Values are copied as raw 8-byte words, which serves numbers and text alike. With two words
      // per category, the second ordered category starts at place + 3.
      std::memcpy(WORK.WordChars(place + static_cast<INT4>(k) * words + 1),
                  WORK.WordChars(cats.values + (r.category - 1) * words + 1), static_cast<size_t>(words) * 8);
      const INT4 number = static_cast<INT4>(k) + 1;
      if (p == 1) firstOrder[r.category] = number;
      // Both fields change because GCHCLUST computes positions from the categories, while a chart
      // without clusters is drawn at the positions set here.
      for (size_t i = r.first; i < r.first + r.count; ++i) b.categories[i] = b.positions[i] = number;
    }
    b.orderedValues = place;
    b.orderedCount = static_cast<INT4>(runs.size());
  }
  UseOrdered(1);
}

void GCHCUMU(WorkArea& WORK, WorkArea& IWORK) {
  (void)WORK, (void)IWORK;
  if (Failed()) return;
  for (ChartPanelBars& b : mChartBars().panels) {
    // Each cluster-and-stack series accumulates along its categories.
    std::vector<size_t> order(b.heights.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Bars lie category by category and GCHORDER may have renumbered them, so sorting is what
    // brings a series together in its drawn order.
    std::stable_sort(order.begin(), order.end(), [&b](size_t a, size_t c) {
      return std::tie(b.clusters[a], b.stacks[a], b.categories[a]) <
             std::tie(b.clusters[c], b.stacks[c], b.categories[c]);
    });
    for (size_t k = 1; k < order.size(); ++k) {
      const size_t i = order[k], prev = order[k - 1];
      // The previous bar already holds its running total, so heights 2, 3, 4 become 2, 5, 9. A
      // change of cluster or stack starts again.
      if (b.clusters[i] == b.clusters[prev] && b.stacks[i] == b.stacks[prev]) b.heights[i] += b.heights[prev];
    }
  }
}

void GCHPCT(WorkArea& WORK, WorkArea& IWORK) {
  (void)WORK, (void)IWORK;
  if (Failed()) return;
  for (ChartPanelBars& b : mChartBars().panels) {
    std::map<double, double> totals;
    // Totals need a pass of their own, since the next loop overwrites the heights they are made
    // from.
    for (size_t i = 0; i < b.heights.size(); ++i) totals[b.categories[i]] += b.heights[i];
    for (size_t i = 0; i < b.heights.size(); ++i) {
      const double t = totals[b.categories[i]];
      // Heights 2 and 6 in one category become 25 and 75. A zero total gives 100 instead of a
      // division by zero.
      b.heights[i] = t == 0.0 ? 100.0 : b.heights[i] / t * 100.0;
    }
  }
}

void GCHCLUST(WorkArea& WORK, WorkArea& IWORK) {
  (void)WORK, (void)IWORK;
  if (Failed()) return;
  ChartBars& all = mChartBars();
  graphopt::GraphOptionState& o = O();
  double& offset = o.other.chart.clusterOffset;
  // The cluster levels present among a panel's bars, in level order.
  const auto levels = [](const ChartPanelBars& b) {
    std::vector<INT4> l(b.clusters.begin(), b.clusters.end());
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
  };
  const INT4 current = o.panel;
  if (current == 1) {
    for (ChartPanelBars& b : all.panels) {
      const std::vector<INT4> present = levels(b);
      const INT4 k = static_cast<INT4>(present.size());
      // With k bars per category, an offset of 1/(k-1) would put the last bar on the first bar of
      // the next category. The fallback leaves two offsets between categories: for k = 3 it is
      // 0.25, and category 2 has bars at 1.75, 2 and 2.25.
      const double largest = k > 1 ? 1.0 / (k - 1) : 1.0, fallback = 1.0 / (k + 1);
      // An unset offset takes the default without the note. The offset is the option itself, so
      // the value chosen for one panel is what the next panel tests.
      if (offset == kMissingValue) {
        offset = fallback;
      } else if (offset >= largest) {
        offset = fallback;
        constexpr std::string_view note = "* NOTE * Cluster offset too large--default used";
        mPutText(note);
        OUTLINE();
      }
      for (size_t i = 0; i < b.positions.size(); ++i) {
        // The rank among the levels present counts, not the level number: levels 1 and 4 take
        // ranks 1 and 2 without a gap.
        const INT4 j = static_cast<INT4>(std::lower_bound(present.begin(), present.end(), b.clusters[i]) -
                                         present.begin()) + 1;
        b.positions[i] = b.categories[i] + offset * (j - (k + 1) / 2.0);
      }
    }
  }
  // This runs on every call, because the number of bars side by side belongs to the panel being
  // drawn.
  all.clusterBars = static_cast<INT4>(levels(all.panels.at(static_cast<size_t>(current - 1))).size());
}

void GCHSTACK(WorkArea& WORK, WorkArea& IWORK) {
  (void)WORK, (void)IWORK;
  if (Failed()) return;
  for (ChartPanelBars& b : mChartBars().panels) {
    double total = 0.0;
    for (size_t i = 0; i < b.heights.size(); ++i) {
      // Bars of one stack are neighbours with the same position, because the stack level varies
      // fastest in GCHDATA's order. GCHCLUST must have run first, or the stacks of different
      // clusters would be added together. Heights 2, 3, 1 become the tops 2, 5, 6.
      total = i == 0 || b.positions[i] != b.positions[i - 1] ? b.heights[i] : total + b.heights[i];
      b.heights[i] = total;
    }
  }
}

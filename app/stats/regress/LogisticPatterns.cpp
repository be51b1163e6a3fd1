// Covariate patterns and response tallies (see LogisticPatterns.h).
#include "stats/regress/LogisticPatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/regress/KeyOrder.h"
#include "stats/reliablogistic/LogisticShared.h"

namespace {

size_t At(INT4 row) { return static_cast<size_t>(row - 1); }

// The count of one row: its frequency rounded half away from zero, or 1.
double RowCount(const PatternData& d, INT4 row) {
  if (d.frequencies.empty()) return 1.0;
  const double f = d.frequencies[At(row)];
  return f >= 0.0 ? std::trunc(f + 0.5) : std::trunc(f - 0.5);
}

double RowTotal(const PatternData& d, INT4 row) { return d.frequencies.empty() ? 1.0 : d.frequencies[At(row)]; }

// The passes over the sorted rows read each row's values scattered over the
// columns: they ask for those of the row this many places ahead.
constexpr size_t kAhead = 64;

void Prefetch(const PatternData& d, std::span<const INT4> rows, size_t k) {
  if (k + kAhead >= rows.size()) return;
  const size_t r = At(rows[k + kAhead]);
  for (const std::span<const double> f : d.factors) __builtin_prefetch(f.data() + r);
  for (const std::span<const double> x : d.covariates) __builtin_prefetch(x.data() + r);
}

}  // namespace

std::vector<double> LOGCSCAL(const std::vector<std::span<const double>>& covariates) {
  std::vector<double> scales;
  for (const std::span<const double> x : covariates) {
    double largest = 0.0;
    for (const double v : x)
      if (v < kMissingValue) largest = std::max(largest, std::fabs(v));
    scales.push_back(1e-14 * largest);
  }
  return scales;
}

bool SAMEPATT(const PatternData& d, INT4 r, INT4 s) {
  for (const std::span<const double> f : d.factors)
    if (f[At(r)] != f[At(s)]) return false;
  for (size_t i = 0; i < d.covariates.size(); ++i) {
    const double x = d.covariates[i][At(r)], y = d.covariates[i][At(s)];
    const double tol = 1e-12 * std::fabs(x) + d.scales[i];
    if (!(y - tol <= x && y + tol >= x)) return false;
  }
  return true;
}

void LOGSORTROWS(const PatternData& d, std::span<const INT4> valueOfRow, const std::vector<INT4>& orderOf,
                 std::span<INT4> rows, std::vector<bool>* ends) {
  const auto before = [&](INT4 r, INT4 s) {
    for (const std::span<const double> f : d.factors)
      if (f[At(r)] != f[At(s)]) return f[At(r)] < f[At(s)];
    for (const std::span<const double> x : d.covariates)
      if (x[At(r)] != x[At(s)]) return x[At(r)] < x[At(s)];
    return false;
  };
  // Patterns first, as runs of equal values, rows of equal values in row order;
  // then, within each run of one pattern (values within the tolerance), the
  // response order. The rows are sorted in place by their first value, the
  // others read only where it ties.
  const std::span<const double>* lead =
      !d.factors.empty() ? &d.factors.front() : !d.covariates.empty() ? &d.covariates.front() : nullptr;
  const double* key = lead != nullptr ? lead->data() : nullptr;
  const auto order = [&](INT4 a, INT4 b) {
    const double ka = key != nullptr ? key[At(a)] : 0.0, kb = key != nullptr ? key[At(b)] : 0.0;
    if (ka != kb) return ka < kb;
    return before(a, b) || (!before(b, a) && a < b);
  };
  // Without NaN the order is a total one, and the same when reached in two
  // steps: the rows ordered by the upper bits of their first values alone
  // (mUpperKeyBits, which keep the values' order), then each run of equal upper
  // bits by the whole order. The runs are put in order as the pass over the
  // patterns below reaches them (settle(k): every run up to place k's), so that
  // it reads the first values while it reads the rows' other values.
  const auto hasNaN = [](std::span<const double> x) {
    return std::any_of(x.begin(), x.end(), [](double v) { return std::isnan(v); });
  };
  const bool total = key != nullptr && std::none_of(d.factors.begin(), d.factors.end(), hasNaN) &&
                     std::none_of(d.covariates.begin(), d.covariates.end(), hasNaN);
  const size_t n = rows.size();
  size_t settled = n;  // the rows before this place are in the whole order
  if (total && mStableUpperKeyOrder(key, rows)) settled = 0;
  else std::sort(rows.begin(), rows.end(), order);
  const auto settle = [&](size_t k) {
    while (settled <= k) {
      size_t e = settled + 1;
      const uint32_t upper = mUpperKeyBits(key[At(rows[settled])]);
      while (e < n && mUpperKeyBits(key[At(rows[e])]) == upper) ++e;
      if (e - settled > 1)
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(settled), rows.begin() + static_cast<std::ptrdiff_t>(e),
                  order);
      settled = e;
    }
  };
  // The patterns' ends as the pass finds them before a run of one pattern is
  // put in the response order; a run so reordered has the ends at its rows and
  // on either side of it found again from its new rows.
  if (ends != nullptr) ends->assign(n, false);
  for (size_t b = 0; b < n;) {
    settle(b);
    size_t e = b + 1;
    Prefetch(d, rows, b);
    while (e < n) {
      settle(e);
      if (!SAMEPATT(d, rows[e - 1], rows[e])) break;
      Prefetch(d, rows, e++);
    }
    if (ends != nullptr) (*ends)[e - 1] = true;
    if (e - b > 1) {
      std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(b), rows.begin() + static_cast<std::ptrdiff_t>(e),
                       [&](INT4 r, INT4 s) {
                         const INT4 pr = orderOf[At(valueOfRow[At(r)])], ps = orderOf[At(valueOfRow[At(s)])];
                         return pr != ps ? pr < ps : r < s;
                       });
      if (ends != nullptr)
        for (size_t k = b > 0 ? b - 1 : 0; k < e; ++k) (*ends)[k] = k + 1 == n || !SAMEPATT(d, rows[k], rows[k + 1]);
    }
    b = e;
  }
}

bool LOGPATT(const PatternData& d, std::span<const INT4> valueOfRow, std::span<const INT4> rows,
             PatternCells& compact) {
  compact = PatternCells{};
  if (rows.empty()) return true;
  // At most one cell per row.
  compact.counts.reserve(rows.size());
  compact.values.reserve(rows.size());
  compact.pattern.reserve(rows.size());
  compact.rows.reserve(rows.size());
  compact.patterns = 1;
  compact.trials.assign(1, 0.0);
  double total = 0.0, open = 0.0;
  INT4 smallest = rows[0];
  size_t firstCell = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    const INT4 r = rows[k];
    smallest = std::min(smallest, r);
    const double w = RowCount(d, r);
    total += RowTotal(d, r);
    if (!NOBSCHK(total)) return false;
    compact.trials.back() += w;
    open += w;
    const bool last = k + 1 == rows.size();
    const bool newPattern = !last && !SAMEPATT(d, r, rows[k + 1]);
    const bool newValue = !last && !newPattern && valueOfRow[At(r)] != valueOfRow[At(rows[k + 1])];
    if (!(last || newPattern || newValue)) continue;
    compact.counts.push_back(open);
    compact.values.push_back(valueOfRow[At(r)]);
    compact.pattern.push_back(compact.patterns);
    compact.rows.push_back(0);
    open = 0.0;
    if (newValue) continue;
    for (size_t c = firstCell; c < compact.rows.size(); ++c) compact.rows[c] = smallest;
    firstCell = compact.rows.size();
    if (last) break;
    ++compact.patterns;
    compact.trials.push_back(0.0);
    smallest = rows[k + 1];
  }
  return true;
}

bool mLogisticPatternCells(const PatternData& d, std::span<const INT4> valueOfRow,
                           const std::vector<INT4>& positionOf, std::span<const INT4> rows,
                           const std::vector<bool>& ends, INT4 m, LinearDesignRows& design, LogisticCells& cells,
                           ScratchVector<INT4>& patternRows) {
  cells = LogisticCells{};
  cells.k = m;
  patternRows.clear();
  if (rows.empty()) return true;
  // A pattern ends where the sort found its end; its counts gather by
  // position, each count added up row by row as LOGPATT adds up a cell's, the
  // positions it lacks 0 as in the grid.
  const size_t patterns = static_cast<size_t>(std::count(ends.begin(), ends.end(), true));
  cells.width = design.width();
  cells.reserve(patterns, cells.width);
  patternRows.reserve(patterns);
  std::vector<double> x(cells.width), counts(static_cast<size_t>(m), 0.0);
  double total = 0.0;
  INT4 smallest = rows[0];
  for (size_t k = 0; k < rows.size(); ++k) {
    const INT4 r = rows[k];
    Prefetch(d, rows, k);
    if (k + kAhead < rows.size()) __builtin_prefetch(valueOfRow.data() + At(rows[k + kAhead]));
    smallest = std::min(smallest, r);
    total += RowTotal(d, r);
    if (!NOBSCHK(total)) return false;
    counts[At(positionOf[At(valueOfRow[At(r)])])] += RowCount(d, r);
    if (!ends[k]) continue;
    design.row(smallest, x.data());
    cells.add(x.data(), counts.data());
    patternRows.push_back(smallest);
    std::fill(counts.begin(), counts.end(), 0.0);
    if (k + 1 < rows.size()) smallest = rows[k + 1];
  }
  return true;
}

void LOGGRID(const PatternCells& compact, const std::vector<INT4>& order, PatternCells& grid) {
  grid = PatternCells{};
  grid.patterns = compact.patterns;
  grid.trials = compact.trials;
  const size_t cells = static_cast<size_t>(compact.patterns) * order.size();
  grid.counts.reserve(cells);
  grid.rows.reserve(cells);
  grid.values.reserve(cells);
  grid.pattern.reserve(cells);
  size_t next = 0;
  for (INT4 p = 1; p <= compact.patterns; ++p) {
    // Every cell of a pattern carries its representative row; the pattern's
    // compact cells all hold it.
    INT4 row = 0;
    for (size_t c = next; c < compact.pattern.size() && row == 0; ++c)
      if (compact.pattern[c] == p) row = compact.rows[c];
    for (const INT4 v : order) {
      const bool match = next < compact.pattern.size() && compact.pattern[next] == p && compact.values[next] == v;
      grid.counts.push_back(match ? compact.counts[next] : 0.0);
      grid.rows.push_back(row);
      grid.values.push_back(v);
      grid.pattern.push_back(p);
      if (match) ++next;
    }
  }
}

bool LOGPATST(const PatternData& d, INT4 form, const std::vector<double>& a, const std::vector<double>& b,
              std::span<const INT4> rows, PatternCells& grid) {
  grid = PatternCells{};
  double total = 0.0, success = 0.0, failure = 0.0;
  bool anySuccess = false, anyFailure = false;
  INT4 smallest = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    const INT4 r = rows[k];
    smallest = k == 0 ? r : std::min(smallest, r);
    const double x = std::trunc(a[At(r)]), y = std::trunc(b[At(r)]);
    const double s = form == 3 ? y - x : x;
    const double f = form == 1 ? y - x : form == 2 ? y : x;
    success += s;
    failure += f;
    total += form == 2 ? x + y : y;
    if (!NOBSCHK(total)) return false;
    if (k + 1 < rows.size() && SAMEPATT(d, r, rows[k + 1])) continue;
    ++grid.patterns;
    grid.counts.insert(grid.counts.end(), {success, failure});
    grid.rows.insert(grid.rows.end(), {smallest, smallest});
    grid.values.insert(grid.values.end(), {1, 2});
    grid.pattern.insert(grid.pattern.end(), {grid.patterns, grid.patterns});
    grid.trials.push_back(success + failure);
    anySuccess = anySuccess || success != 0.0;
    anyFailure = anyFailure || failure != 0.0;
    success = failure = 0.0;
    if (k + 1 < rows.size()) smallest = rows[k + 1];
  }
  if (!anySuccess) {
    mPutError("The number of successes for all nonmissing rows equals 0.");
    return false;
  }
  if (!anyFailure) {
    mPutError("The number of failures for all nonmissing rows equals 0.");
    return false;
  }
  return true;
}

LogisticCells LOGCELLS(const PatternCells& grid, INT4 m, const LinearDesign& design) {
  std::vector<std::span<const double>> covariates(design.data.covariates.begin(), design.data.covariates.end());
  LinearDesignRows rows(design, std::move(covariates));
  return LOGCELLS(grid, m, rows);
}

LogisticCells LOGCELLS(const PatternCells& grid, INT4 m, LinearDesignRows& design) {
  LogisticCells cells;
  cells.k = m;
  cells.width = design.width();
  cells.reserve(static_cast<size_t>(grid.patterns), cells.width);
  std::vector<double> x(cells.width);
  for (INT4 p = 0; p < grid.patterns; ++p) {
    const size_t first = static_cast<size_t>(p) * static_cast<size_t>(m);
    design.row(grid.rows[first], x.data());
    cells.add(x.data(), grid.counts.data() + first);
  }
  return cells;
}

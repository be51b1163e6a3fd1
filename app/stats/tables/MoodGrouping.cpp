// The levels of a numeric factor found without sorting all the rows (see
// MoodState.h): one pass numbers each distinct factor value and counts its rows,
// the overall median is found by selection, and only each level's own responses
// are sorted.
//
// The sorts of the general way compare values with a tolerance, so factor values
// closer than it may share a level or open new levels as the responses run. Here
// every distinct value is its own level; that is the same partition exactly when
// neighbouring distinct values lie beyond both tolerances, which is checked before
// anything is changed. Otherwise the caller takes the general way.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkIntegers.h"
#include "stats/tables/MoodState.h"
#include "worksheet/VariableRef.h"

namespace {

// More distinct factor values than this go the general way.
constexpr INT4 kMostLevels = INT4{1} << 20;
constexpr double kRelative = 1e-12;
// The sort's tolerance factor: 0.01 as the single-precision constant it is.
const double kToleranceFactor = static_cast<double>(0.01F);

// The distinct values met so far, each numbered from 0 in order of first
// appearance, in an open-addressed table; -0 and +0 are one value.
class DistinctValues {
 public:
  DistinctValues() : slots_(64, 0) {}

  // The number of v, given the next number when v is new; -1 once there would be
  // more than kMostLevels values.
  INT4 Number(double v) {
    size_t slot = Slot(v);
    while (slots_[slot] != 0) {
      if (values_[static_cast<size_t>(slots_[slot] - 1)] == v) return slots_[slot] - 1;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    if (static_cast<INT4>(values_.size()) == kMostLevels) return -1;
    values_.push_back(v);
    slots_[slot] = static_cast<INT4>(values_.size());
    if (2 * values_.size() > slots_.size()) Grow();
    return static_cast<INT4>(values_.size()) - 1;
  }
  const std::vector<double>& values() const { return values_; }

 private:
  size_t Slot(double v) const {
    const uint64_t bits = std::bit_cast<uint64_t>(v == 0.0 ? 0.0 : v);
    const int shift = 64 - std::countr_zero(slots_.size());
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> shift);
  }
  void Grow() {
    slots_.assign(2 * slots_.size(), 0);
    for (size_t k = 0; k < values_.size(); ++k) {
      size_t slot = Slot(values_[k]);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = static_cast<INT4>(k + 1);
    }
  }

  std::vector<double> values_;
  std::vector<INT4> slots_;  // value number + 1; 0 empty
};

// True when every two neighbours u < v of the ascending distinct values are told
// apart both by the stable sort of the factor column (tolerance sortTol, relative
// to the larger) and by the level rule (tolerance s.factorTol, relative to the
// level's first value), in the very expressions those use.
bool Separated(const std::vector<double>& ascending, double sortTol, double levelTol) {
  for (size_t k = 1; k < ascending.size(); ++k) {
    const double u = ascending[k - 1], v = ascending[k];
    if (!(v - std::fabs(v) * kRelative - sortTol > u)) return false;
    if (!(v > u + std::fabs(u) * kRelative + levelTol)) return false;
  }
  return true;
}

}  // namespace

bool GroupNumericLevels(MoodState& s, WorkArea& WORK) {
  if (s.factorIsText) return false;
  const INT4 n = s.nUsed;
  const INT4 mark = WRKTOP(WORK);
  INT4 valuesAt = 0, numbersAt = 0, rowsAt = 0;
  WRKGET(n, kWorkWords, valuesAt, WORK);
  const INT4 afterValues = WRKTOP(WORK);
  WRKGET(n, kWorkIntegers, numbersAt, WORK);
  WRKGET(n, kWorkIntegers, rowsAt, WORK);
  if (Failed()) return false;
  double* values = WORK.Words(valuesAt + 1);
  INT4* number = mWorkInts(WORK, numbersAt + 1);
  INT4* grouped = mWorkInts(WORK, rowsAt + 1);
  const double* x = mGetRCValuePtr(VT_COL, s.factorColumn);
  const double* y = mGetRCValuePtr(VT_COL, s.responseColumn);

  // Each row's value number; per value its row count and the row that comes first
  // in order of response (the lowest row among equal responses), whose factor
  // value labels the level.
  DistinctValues distinct;
  std::vector<INT4> count, firstRow;
  std::vector<double> firstResponse;
  for (INT4 i = 0; i < n; ++i) {
    const INT4 r = s.rowList[i];
    // A value that is not a number (from a damaged file) has no place in an order.
    const INT4 g = std::isnan(x[r - 1]) ? -1 : distinct.Number(x[r - 1]);
    if (g < 0) {
      WRKSTP(mark, WORK);
      return false;
    }
    const double v = y[r - 1];
    if (static_cast<size_t>(g) == count.size()) {
      count.push_back(0);
      firstRow.push_back(r);
      firstResponse.push_back(v);
    } else if (v < firstResponse[static_cast<size_t>(g)]) {
      firstRow[static_cast<size_t>(g)] = r;
      firstResponse[static_cast<size_t>(g)] = v;
    }
    ++count[static_cast<size_t>(g)];
    number[i] = g;
    values[i] = v;
  }

  const std::vector<double>& seen = distinct.values();
  const INT4 k = static_cast<INT4>(seen.size());
  std::vector<INT4> byValue(static_cast<size_t>(k));
  for (INT4 g = 0; g < k; ++g) byValue[static_cast<size_t>(g)] = g;
  std::sort(byValue.begin(), byValue.end(),
            [&](INT4 a, INT4 b) { return seen[static_cast<size_t>(a)] < seen[static_cast<size_t>(b)]; });
  std::vector<double> ascending(static_cast<size_t>(k));
  for (INT4 j = 0; j < k; ++j) ascending[static_cast<size_t>(j)] = seen[static_cast<size_t>(byValue[static_cast<size_t>(j)])];
  // The stable sort's tolerance comes from the first n values of the factor column.
  double low = 0.0, high = 0.0;
  XMINMX(x, n, low, high);
  const double sortTol = std::max(high, -low) * kRelative * kToleranceFactor;
  if (!Separated(ascending, sortTol, s.factorTol)) {
    WRKSTP(mark, WORK);
    return false;
  }

  // The overall median: the middle value, or the mean of the two middle ones.
  const INT4 m1 = (n + 1) / 2, m2 = (n + 2) / 2;
  std::nth_element(values, values + (m1 - 1), values + n);
  const double a = values[m1 - 1];
  const double b = m2 == m1 ? a : *std::min_element(values + m1, values + n);
  s.overallMedian = (a + b) / 2.0;

  // The rows level by level (ascending factor values), each level's first row the
  // one that labels it, and the responses of each level ascending in `values`.
  std::vector<INT4> start(static_cast<size_t>(k)), next(static_cast<size_t>(k)), level(static_cast<size_t>(k));
  INT4 at = 0;
  for (INT4 j = 0; j < k; ++j) {
    const INT4 g = byValue[static_cast<size_t>(j)];
    level[static_cast<size_t>(g)] = j;
    start[static_cast<size_t>(j)] = next[static_cast<size_t>(j)] = at;
    at += count[static_cast<size_t>(g)];
  }
  std::vector<INT4> labelAt(static_cast<size_t>(k));
  for (INT4 i = 0; i < n; ++i) {
    const INT4 g = number[i];
    const INT4 j = level[static_cast<size_t>(g)];
    const INT4 r = s.rowList[i];
    const INT4 p = next[static_cast<size_t>(j)]++;
    grouped[p] = r;
    values[p] = y[r - 1];
    if (r == firstRow[static_cast<size_t>(g)]) labelAt[static_cast<size_t>(j)] = p;
  }
  s.levels.clear();
  for (INT4 j = 0; j < k; ++j) {
    const INT4 first = start[static_cast<size_t>(j)];
    const INT4 rows = count[static_cast<size_t>(byValue[static_cast<size_t>(j)])];
    std::swap(grouped[first], grouped[labelAt[static_cast<size_t>(j)]]);
    std::sort(values + first, values + first + rows);
    s.levels.push_back({rows, first + 1});
  }
  std::copy(grouped, grouped + n, s.rowList);
  // The value numbers and grouped rows are given back; the responses stay.
  WRKSTP(afterValues, WORK);
  s.sortedY = values;
  return true;
}

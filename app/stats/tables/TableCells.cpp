// The numbers of a TABL table (see TableCells.h).
#include "stats/tables/TableCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/TableLines.h"
#include "worksheet/VariableRef.h"

namespace {

// Limit for one plan column, not for the whole table; Plan enforces it.
constexpr INT4 kMostAccumulators = 10;
constexpr double kBig = 1.0e86;  // the starting values of minima and maxima
constexpr double kLevelLimit = 10000.09;
// Slack for sums of weights in mTableMedian, where a total that should be whole may be slightly
// off.
constexpr double kTolerance = 0.09;

// Accumulator kinds.
constexpr INT4 kList = 1, kWeight = 2, kSum = 3, kSumSq = 4, kMin = 5, kMax = 6, kNmiss = 7, kNvalid = 8;


// Negative values are mirrored so that halves move away from zero: -2.5 becomes -3, where a plain
// floor(x + 0.5) would give -2.
double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// 1 where the row of text column c is blank, as the values 0 and missing.
std::vector<double> TextValues(INT4 c, INT4 n) {
  std::vector<double> v(static_cast<size_t>(n), 0.0);
  const INT4 width = mFGetRCTextWidth(VT_COL, c, 0);
  const char* text = mGetRCTextPtr(VT_COL, c);
  // Rows are stored in whole 8-byte words, so the step from row to row can exceed the width in
  // characters; only the first width characters are tested.
  const size_t rowBytes = static_cast<size_t>(CHRWRD(width)) * 8;
  for (INT4 r = 0; r < n; ++r) {
    const char* cell = text + static_cast<size_t>(r) * rowBytes;
    if (std::all_of(cell, cell + width, [](char ch) { return ch == ' ' || ch == '\0'; }))
      v[static_cast<size_t>(r)] = kMissingValue;
  }
  return v;
}

// The accumulators an item needs beyond the weight, which each plan column has anyway. A negative
// code denotes a proportion and is its own kind. Counts and percentages fall to the default, as
// the weight is enough for them.
std::vector<INT4> ItemKinds(INT4 code) {
  if (code < 0) return {code};
  switch (code) {
    case kItemNmiss: return {kNmiss};
    case kItemN: return {kNvalid};
    case kItemMean: case kItemSum: return {kSum};
    case kItemMinimum: return {kMin};
    case kItemMaximum: return {kMax};
    case kItemSumSq: return {kSumSq};
    case kItemStDev: case kItemVariance: return {kSum, kSumSq};
    case kItemDataSorted: case kItemData: case kItemMedian: return {kList};
    default: return {};
  }
}

}  // namespace

// -------------------------------------------------------------------- checks

bool mTableCheckColumns(TableSpec& s, INT4& n, WorkArea& WORK) {
  // The first classification variable sets the row count n that the other columns must match, so s
  // needs at least one variable. Later steps index all of these columns by the same row number.
  const auto fail = [](INT4 message) {
    REPERR(message, sev::kSevere);
    return false;
  };
  const auto rows = [](INT4 c) { return mFGetRCRowCt(VT_COL, c, 0); };
  n = rows(s.vars[0].column);
  for (INT4 j = 0; j < s.variables; ++j) {
    const INT4 m = rows(s.vars[static_cast<size_t>(j)].column);
    if (m < 1) return fail(msg::kNoDataInColumn);
    if (m != n) return fail(msg::kColumnLengthsNotEqual);
  }
  if (s.frequency != 0) {
    if (rows(s.frequency) != n) return fail(msg::kColumnLengthsNotEqual);
    if (mFGetRCTextWidth(VT_COL, s.frequency, 0) == 0) {
      const double* f = mGetRCValuePtr(VT_COL, s.frequency);
      // Frequencies may be off a whole number by up to 0.1: 2.95 passes, 2.5 is refused. Missing
      // ones pass here and get weight 0 later.
      for (INT4 r = 0; r < n; ++r)
        if (!mIsMissingValue(f[r]) && std::fabs(f[r] - RoundHalfAway(f[r])) > 0.1) return fail(msg::kNonIntegerValue);
    }
  }
  for (const TableItem& item : s.items) {
    const INT4 c = item.column > 0 ? item.column : item.named;
    if (c == 0) continue;
    if (rows(c) < 1) return fail(msg::kNoDataInColumn);
    if (rows(c) != n) return fail(msg::kColumnLengthsNotEqual);
  }
  WRKCHK(n, WORK);
  return mErrorCount() == 0;
}

// -------------------------------------------------------------------- levels

bool mTableFindLevels(TableSpec& s, INT4 n) {
  // A bad variable does not stop the loop, so one call reports the problems of all variables
  // before it returns false.
  WorkArea& WORK = mWorkArea();
  bool ok = true;
  for (INT4 j = 0; j < s.variables; ++j) {
    TableClassVar& v = s.vars[static_cast<size_t>(j)];
    if (v.codes == 0) {
      mPutText(" * ERROR * Column ");
      OUTINT(v.column, 3);
      mPutText("  is undefined");
      OUTLINE();
      ok = false;
      continue;
    }
    // The group codes are whole numbers from 1 up: the levels are the codes that occur.
    const double* codes = WORK.Words(v.codes);
    std::vector<char> seen;
    v.missingRows = 0;
    for (INT4 r = 0; r < n; ++r) {
      const double x = codes[r];
      if (mIsMissingValue(x)) {
        ++v.missingRows;
        continue;
      }
      const size_t k = static_cast<size_t>(x);
      if (k >= seen.size()) seen.resize(k + 1, 0);
      seen[k] = 1;
    }
    v.levelValues.clear();
    INT4 outOfRange = 0;
    // Scanning by code yields the levels in ascending order without a sort. Codes 3, 1, missing, 3
    // give levelValues {1, 3} and missingRows 1.
    for (size_t k = 0; k < seen.size(); ++k) {
      if (!seen[k]) continue;
      const double x = static_cast<double>(k);
      // The limit is 10000.09, so code 10000 still passes and 10001 does not.
      if (x < -kLevelLimit || x > kLevelLimit) ++outOfRange;
      v.levelValues.push_back(x);
    }
    v.levels = static_cast<INT4>(v.levelValues.size());
    // The missing level goes last, at index v.levels. Build and mTableAccumulate recognise it by
    // that position, so nothing may be appended after it or sorted in front of it.
    if (v.showMissing && v.missingRows > 0) v.levelValues.push_back(kMissingValue);
    v.levelsUsed = static_cast<INT4>(v.levelValues.size());
    if (outOfRange > 0) {
      mPutText(" * ERROR * Values of variable ");
      OUTINT(v.column, 3);
      mPutText(",  dimension");
      OUTINT(j + 1, 3);
      OUTLINE();
      mPutText("           not all in range");
      OUTREAL(-kLevelLimit, 9, 2);
      mPutText("  to");
      OUTREAL(kLevelLimit, 8, 2);
      OUTLINE();
      ok = false;
    }
  }
  return ok;
}

// ------------------------------------------------------------------ the cells

bool TableCells::Build(TableSpec& s, INT4 n, bool placeRows, WorkArea& WORK) {
  work_ = &WORK;
  std::int64_t cells = 1;
  std::int64_t product = 1;
  for (INT4 j = 0; j < s.variables; ++j) {
    TableClassVar& v = s.vars[static_cast<size_t>(j)];
    // A cell number is the sum of level times stride, with the first variable running fastest.
    // With 3 and 4 levels the strides are 1 and 3, there are 12 cells, and levels (2, 1) fall in
    // cell 2 + 1 * 3 = 5.
    v.stride = static_cast<INT4>(std::min<std::int64_t>(product, kWorkIndexLimit));
    product *= std::max(v.levelsUsed, 0);
    // Tested after each factor, so the 64-bit product never starts a multiplication above the
    // limit and cannot overflow.
    if (product > kWorkIndexLimit) {
      REPERR(msg::kInsufficientStorage, sev::kSevere);  // far more cells than the work area can count
      return false;
    }
  }
  // A variable without levels makes the product 0. One empty cell is kept so that the start array
  // still has a valid first and last entry.
  cells = product == 0 ? 1 : product;
  // Two integers share a word, and two words are spare. For 12 cells and 100 rows this is (13 +
  // 101) / 2 + 2 = 59 words.
  const std::int64_t words = (cells + 1 + n + 1) / 2 + 2;
  if (words > static_cast<std::int64_t>(WRKFRE(WORK))) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  WRKGET(static_cast<INT4>(cells + 1), kWorkIntegers, cellStart_, WORK);
  WRKGET(n + 1, kWorkIntegers, rowOrder_, WORK);
  if (mErrorCount() > 0) return false;

  // Each row's cell, -1 when a missing value without a level leaves it out; the
  // per-row array holds it until the rows are placed.
  INT4* start = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(cellStart_));
  INT4* order = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(rowOrder_));
  INT4* rowCell = order;
  std::fill(rowCell, rowCell + n, 0);
  for (INT4 j = 0; j < s.variables; ++j) {
    const TableClassVar& v = s.vars[static_cast<size_t>(j)];
    std::vector<INT4> index;  // group code -> level index
    for (INT4 k = 0; k < v.levels; ++k) {
      const size_t code = static_cast<size_t>(v.levelValues[static_cast<size_t>(k)]);
      if (code >= index.size()) index.resize(code + 1, -1);
      index[code] = k;
    }
    const INT4 missingLevel = v.levelsUsed > v.levels ? v.levels : -1;
    const double* codes = WORK.Words(v.codes);
    for (INT4 r = 0; r < n; ++r) {
      INT4& cell = rowCell[r];
      // A row dropped by an earlier variable stays dropped, whatever its other codes are.
      if (cell < 0) continue;
      const double x = codes[r];
      INT4 level = missingLevel;
      if (!mIsMissingValue(x)) {
        const size_t code = static_cast<size_t>(x);
        // The levels were collected from these same codes, so a code without a level means that
        // the codes and the level table no longer agree.
        level = code < index.size() ? index[code] : -1;
        if (level < 0) {
          mPutText("* ERROR * ");
          mPutText(" Internal system error in tabmap ");
          OUTLINE();
          REPERR(msg::kSystemError, sev::kSevere);
          return false;
        }
      }
      cell = level < 0 ? -1 : cell + level * v.stride;
    }
  }
  // Counts are tallied one place to the right, so that the running sum below turns them into
  // starting points. Cells with 2, 0 and 3 rows give 0, 2, 2, 5: cell k occupies start[k] up to
  // but excluding start[k + 1].
  std::fill(start, start + cells + 1, 0);
  for (INT4 r = 0; r < n; ++r)
    if (rowCell[r] >= 0) ++start[rowCell[r] + 1];
  for (std::int64_t k = 0; k < cells; ++k) start[k + 1] += start[k];
  // The rows in cell order, ascending within each cell; a table of counts alone
  // needs only the number of rows per cell.
  if (placeRows) {
    // The rows are placed in a separate vector because order and rowCell are the same memory;
    // writing there directly would destroy cell numbers not yet read.
    std::vector<INT4> placed(static_cast<size_t>(start[cells]));
    // A copy is advanced as the cells fill up, since start itself must survive for Rows.
    std::vector<INT4> next(start, start + cells);
    for (INT4 r = 0; r < n; ++r) {
      const INT4 c = rowCell[r];
      if (c >= 0) placed[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = r;
    }
    std::copy(placed.begin(), placed.end(), order);
  }
  return true;
}

// Returns a half-open range of 0-based row numbers. If Build ran without placeRows, only the
// distance between the two pointers means anything: the memory then still holds cell numbers by
// row. The pointers are rebuilt from the work area base on each call.
std::pair<const INT4*, const INT4*> TableCells::Rows(INT4 k) const {
  const INT4* start = reinterpret_cast<const INT4*>(work_->base + WorkArea::IntOffset(cellStart_));
  const INT4* order = reinterpret_cast<const INT4*>(work_->base + WorkArea::IntOffset(rowOrder_));
  return {order + start[k], order + start[k + 1]};
}

// A missing, zero or negative frequency gives 0, and AddCell then skips the row entirely, even for
// the counts of missing values.
double TableCells::Weight(INT4 row) const {
  if (!weights_) return 1.0;
  const double w = weights_[row];
  return mIsMissingValue(w) || w <= 0.0 ? 0.0 : w;
}

bool TableCells::Plan(const TableSpec& s) {
  plan_.clear();
  weights_ = s.frequency != 0 ? mGetRCValuePtr(VT_COL, s.frequency) : nullptr;
  const INT4 n = mFGetRCRowCt(VT_COL, s.vars[0].column, 0);
  // Finds or creates the plan entry of a column. A positive number is a worksheet column, 0 the
  // plain count without values, and a negative one a set of missing marks: -2 reads
  // missingMarks[1]. The returned reference holds only until the next call, as plan_ may grow.
  const auto column = [&](INT4 c) -> TablePlanColumn& {
    for (TablePlanColumn& p : plan_)
      if (p.column == c) return p;
    TablePlanColumn p;
    p.column = c;
    // The weight comes first in each entry. It is added only for rows where the column has a
    // value, so it is the right divisor for that column's mean.
    p.kinds.push_back(kWeight);
    if (c > 0) {
      if (mFGetRCTextWidth(VT_COL, c, 0) != 0)
        p.own = TextValues(c, n);
      else
        p.values = mGetRCValuePtr(VT_COL, c);
    } else if (c < 0) {
      const auto& marks = s.missingMarks[static_cast<size_t>(-c - 1)];
      p.own.resize(marks.size());
      for (size_t r = 0; r < marks.size(); ++r) p.own[r] = marks[r] ? kMissingValue : 0.0;
    }
    plan_.push_back(std::move(p));
    return plan_.back();
  };
  // Must come first: plan column 0 holds the overall weights from which AddCell's shortcut, the
  // table margins and the chi-square statistic work.
  column(0);
  for (const TableItem& item : s.items) {
    TablePlanColumn& p = column(item.column);
    for (INT4 kind : ItemKinds(item.code)) {
      if (kind == kList) p.list = true;
      if (std::find(p.kinds.begin(), p.kinds.end(), kind) != p.kinds.end()) continue;
      // A list counts double towards the limit although it takes one slot: after nine kinds
      // another plain one still fits, a list does not.
      if (static_cast<INT4>(p.kinds.size()) + (kind == kList ? 2 : 1) > kMostAccumulators) {
        mTableSystemError("ACA", 511);
        return false;
      }
      p.kinds.push_back(kind);
    }
  }
  // The pointers into own are set once plan_ has stopped growing, so none can refer to an entry
  // that was since relocated.
  for (TablePlanColumn& p : plan_)
    if (!p.own.empty()) p.values = p.own.data();
  firstSlot_.clear();
  slots_ = 0;
  // The slots of all plan columns lie end to end. Entries with 1 and 3 kinds start at 0 and 1 and
  // make 4 slots per table position.
  for (const TablePlanColumn& p : plan_) {
    firstSlot_.push_back(slots_);
    slots_ += static_cast<INT4>(p.kinds.size());
  }
  return true;
}

INT4 TableCells::PlanIndex(INT4 column) const {
  for (size_t k = 0; k < plan_.size(); ++k)
    if (plan_[k].column == column) return static_cast<INT4>(k);
  return -1;
}

// Gives -1 for a kind the plan does not hold; mTableItemValue turns that into 0.
INT4 TableCells::Slot(INT4 planColumn, INT4 kind) const {
  const auto& kinds = plan_[static_cast<size_t>(planColumn)].kinds;
  const auto at = std::find(kinds.begin(), kinds.end(), kind);
  return at == kinds.end() ? -1 : firstSlot_[static_cast<size_t>(planColumn)] + static_cast<INT4>(at - kinds.begin());
}

// --------------------------------------------------------------- accumulation

namespace {

void InitialValues(const TableCells& cells, double* acc) {
  for (INT4 k = 0; k < cells.Columns(); ++k) {
    const TablePlanColumn& p = cells.PlanColumn(k);
    for (INT4 kind : p.kinds) {
      const INT4 slot = cells.Slot(k, kind);
      // Minima start high and maxima low, so that the first value replaces them. A position
      // without values keeps these extremes, and mTableItemValue marks it blank.
      acc[slot] = kind == kMin ? kBig : kind == kMax ? -kBig : 0.0;
    }
  }
}

// Adds the rows of one cell into the accumulators of a position.
void AddCell(const TableSpec& s, const TableCells& cells, INT4 cell, double* acc,
             std::vector<std::vector<std::pair<double, double>>>& lists, INT4& taken) {
  const auto [first, last] = cells.Rows(cell);
  if (first == last) return;

  // Counts only: the rows of the cell need not be visited one by one.
  if (cells.CountsOnly()) {
    // Each row weighs 1 here, so the length of the range is the whole weight, and slot 0 is the
    // weight of plan column 0. This is also why Build may leave the rows unplaced for such a
    // table.
    acc[0] += static_cast<double>(last - first);
    taken += static_cast<INT4>(last - first);
    return;
  }
  for (const INT4* it = first; it != last; ++it) {
    const INT4 r = *it;
    const double w = cells.Weight(r);
    if (w <= 0.0) continue;
    ++taken;
    for (INT4 k = 0; k < cells.Columns(); ++k) {
      const TablePlanColumn& p = cells.PlanColumn(k);
      const double x = p.values ? p.values[r] : 0.0;
      const bool missing = p.values && mIsMissingValue(x);
      double* slots = acc + cells.FirstSlot(k);
      for (size_t q = 0; q < p.kinds.size(); ++q) {
        const INT4 kind = p.kinds[q];
        // A missing value feeds nothing but the count of missing values, not even the column's
        // weight.
        if (missing && kind != kNmiss) continue;
        double& a = slots[q];
        if (kind < 0) {
          // The negative kind leads to a 1-based number of a proportion; both of its bounds are
          // inclusive.
          const auto& bounds = s.proportions[static_cast<size_t>(mTableProportion(kind) - 1)];
          if (bounds[0] <= x && x <= bounds[1]) a += w;
          continue;
        }
        switch (kind) {
          case kWeight: a += w; break;
          // Counts of present and missing values go up by one per row whatever its weight, unlike
          // the weight and the sums.
          case kList: case kNvalid: a += 1.0; break;
          case kNmiss: if (missing) a += 1.0; break;
          case kSum: a += w * x; break;
          case kSumSq: a += w * x * x; break;
          case kMin: a = std::min(a, x); break;
          case kMax: a = std::max(a, x); break;
          default: break;
        }
      }
      if (p.list && !missing) lists[static_cast<size_t>(k)].push_back({x, w});
    }
  }
}

// Merges one position into another, which works because each kind combines from its parts: minima
// and maxima by comparison, the rest by addition.
void AddInto(const TableCells& cells, const double* from, double* to) {
  for (INT4 k = 0; k < cells.Columns(); ++k) {
    for (INT4 kind : cells.PlanColumn(k).kinds) {
      const INT4 slot = cells.Slot(k, kind);
      if (kind == kMin)
        to[slot] = std::min(to[slot], from[slot]);
      else if (kind == kMax)
        to[slot] = std::max(to[slot], from[slot]);
      else
        to[slot] += from[slot];
    }
  }
}

}  // namespace

// Fills the grid for one layer. Body positions are summed from the rows of their cells, and the
// margins are then merged from the body, so no row is read twice for a total. The extra row and
// column hold the margins: a 3 by 4 table has 4 * 5 = 20 positions.
void mTableAccumulate(const TableSpec& s, const TableCells& cells, const TableLayer& layer, TableGrid& g) {
  const auto& vars = s.vars;
  g.rows = layer.rowVar >= 0 ? vars[static_cast<size_t>(layer.rowVar)].levelsUsed : 1;
  g.cols = layer.colVar >= 0 ? vars[static_cast<size_t>(layer.colVar)].levelsUsed : 1;
  const INT4 positions = (g.rows + 1) * (g.cols + 1);
  const INT4 slots = cells.Slots();
  g.acc.assign(static_cast<size_t>(positions) * static_cast<size_t>(slots), 0.0);
  g.lists.assign(static_cast<size_t>(positions),
                 std::vector<std::vector<std::pair<double, double>>>(static_cast<size_t>(cells.Columns())));
  g.taken.assign(static_cast<size_t>(positions), 0);
  for (INT4 p = 0; p < positions; ++p) InitialValues(cells, g.acc.data() + static_cast<size_t>(p) * slots);
  const auto isMissingLevel = [&](INT4 var, INT4 i) {
    if (var < 0) return false;
    const TableClassVar& v = vars[static_cast<size_t>(var)];
    return i >= v.levels;
  };
  g.missingRow.assign(static_cast<size_t>(g.rows), 0);
  g.missingCol.assign(static_cast<size_t>(g.cols), 0);
  for (INT4 i = 0; i < g.rows; ++i) g.missingRow[static_cast<size_t>(i)] = isMissingLevel(layer.rowVar, i);
  for (INT4 j = 0; j < g.cols; ++j) g.missingCol[static_cast<size_t>(j)] = isMissingLevel(layer.colVar, j);

  // The fixed part of the cell index and the variables walked at "All".
  INT4 base = 0;
  std::vector<INT4> walked;
  for (INT4 v = 0; v < s.variables; ++v) {
    if (v == layer.rowVar || v == layer.colVar) continue;
    const INT4 level = layer.level[static_cast<size_t>(v)];
    if (level < 0)
      walked.push_back(v);
    else
      base += level * vars[static_cast<size_t>(v)].stride;
  }
  // A grid of one row and one column adds nothing into its margins.
  const bool single = g.rows == 1 && g.cols == 1;
  for (INT4 i = 0; i < g.rows; ++i) {
    for (INT4 j = 0; j < g.cols; ++j) {
      const INT4 pos = g.Pos(i, j);
      double* acc = g.acc.data() + static_cast<size_t>(pos) * slots;
      INT4 cell = base;
      if (layer.rowVar >= 0) cell += i * vars[static_cast<size_t>(layer.rowVar)].stride;
      if (layer.colVar >= 0) cell += j * vars[static_cast<size_t>(layer.colVar)].stride;
      // Walk every combination of the levels (not the "Missing" level) of the
      // variables at "All".
      std::vector<INT4> at(walked.size(), 0);
      // If a variable at "All" has no levels there is no combination to visit; without this flag
      // the loop would still read the cell for level 0 once.
      bool none = false;
      for (INT4 v : walked)
        if (vars[static_cast<size_t>(v)].levels == 0) none = true;
      while (!none) {
        INT4 k = cell;
        for (size_t w = 0; w < walked.size(); ++w) k += at[w] * vars[static_cast<size_t>(walked[w])].stride;
        AddCell(s, cells, k, acc, g.lists[static_cast<size_t>(pos)], g.taken[static_cast<size_t>(pos)]);
        // Advances at[] like an odometer, first variable fastest: 2 and 3 levels give (0,0),
        // (1,0), (0,1), (1,1), (0,2), (1,2). When all digits have wrapped, w reaches the end and
        // the walk stops. With no variable at "All" the body runs exactly once.
        size_t w = 0;
        for (; w < walked.size(); ++w) {
          if (++at[w] < vars[static_cast<size_t>(walked[w])].levels) break;
          at[w] = 0;
        }
        if (w == walked.size()) break;
      }
      // "Missing" rows and columns are filled but kept out of the margins, so totals, and
      // percentages based on them, cover the real levels only.
      if (g.taken[static_cast<size_t>(pos)] == 0 || single || g.missingRow[static_cast<size_t>(i)] ||
          g.missingCol[static_cast<size_t>(j)])
        continue;
      // The margins in turn are the row total, the column total and the grand total.
      for (const INT4 m : {g.Pos(i, g.cols), g.Pos(g.rows, j), g.Pos(g.rows, g.cols)}) {
        AddInto(cells, acc, g.acc.data() + static_cast<size_t>(m) * slots);
        auto& into = g.lists[static_cast<size_t>(m)];
        const auto& from = g.lists[static_cast<size_t>(pos)];
        for (size_t k = 0; k < from.size(); ++k) into[k].insert(into[k].end(), from[k].begin(), from[k].end());
      }
    }
  }
}

// ------------------------------------------------------------------ the items

double mTableMedian(std::vector<std::pair<double, double>> values) {
  // values is a copy, so sorting leaves the list in the grid as it was.
  std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  double W = 0.0;
  for (const auto& [x, w] : values)
    if (!mIsMissingValue(x) && !mIsMissingValue(w)) W += w;
  const double t = 0.5 * W;
  const double k = std::trunc(t + 0.5);
  // When half the weight is a whole number the median can fall between two values; otherwise it
  // lies inside one. Values 1, 2, 3 of weight 1 give t = 1.5, and the running weight first reaches
  // it at 2.
  const bool whole = k - kTolerance <= t && t <= k + kTolerance;
  double c = 0.0;
  double previous = kMissingValue;
  double last = kMissingValue;
  for (const auto& [x, w] : values) {
    if (mIsMissingValue(x) || mIsMissingValue(w) || w < kTolerance) continue;
    const double before = c;
    c += w;
    if (whole) {
      // Averages when the values before x hold exactly half the weight: for 1, 2, 3, 4 of weight
      // 1, t = 2 and the result at x = 3 is (2 + 3) / 2 = 2.5. If half falls within x's own
      // weight, x is the median: 1 with weight 1 and 5 with weight 3 give 5.
      if (c > t + kTolerance) return before >= t - kTolerance && !mIsMissingValue(previous) ? (previous + x) / 2.0 : x;
    } else if (c >= t) {
      return x;
    }
    previous = x;
    last = x;
  }
  // Reached when no value passed the half; an empty list returns the missing value.
  return last;
}

// The value of one item at row i and column j, where i == g.rows or j == g.cols addresses a
// margin. The caller must check blank first, since some items return a raw accumulator along with
// it.
double mTableItemValue(const TableSpec&, const TableCells& cells, const TableGrid& g, const TableItem& item, INT4 i,
                       INT4 j, bool& blank) {
  blank = false;
  const INT4 slots = cells.Slots();
  const auto at = [&](INT4 pi, INT4 pj, INT4 planColumn, INT4 kind) {
    const INT4 slot = cells.Slot(planColumn, kind);
    return slot < 0 ? 0.0 : g.acc[static_cast<size_t>(g.Pos(pi, pj)) * slots + slot];
  };
  const INT4 k = cells.PlanIndex(item.column);
  const double W = at(i, j, k, kWeight);
  const bool inMissing = (i < g.rows && g.missingRow[static_cast<size_t>(i)]) ||
                         (j < g.cols && g.missingCol[static_cast<size_t>(j)]);
  const INT4 code = item.code;
  // Percentages, expected counts and residuals refer to margins that leave out the "Missing"
  // levels, so they are blank there. The range test depends on these item codes staying adjacent.
  if (code >= kItemRowPercent && code <= kItemResidual && inMissing) {
    blank = true;
    return 0.0;
  }
  // Row, column and grand totals come from plan column 0, so missing values in an item's own
  // column do not shrink them.
  const double R = at(i, g.cols, 0, kWeight);
  const double C = at(g.rows, j, 0, kWeight);
  const double N = at(g.rows, g.cols, 0, kWeight);
  if (code < 0) {
    blank = W == 0.0;
    return blank ? 0.0 : at(i, j, k, code) / W;
  }
  switch (code) {
    case kItemCount: return W;
    case kItemRowPercent: blank = W == 0.0; return blank ? 0.0 : W / R * 100.0;
    case kItemColPercent: blank = W == 0.0; return blank ? 0.0 : W / C * 100.0;
    case kItemTablePercent: blank = W == 0.0; return blank ? 0.0 : W / N * 100.0;
    // With row total 30, column total 40 and grand total 100 the expected count is 40 / 100 * 30 =
    // 12.
    case kItemExpected: blank = N == 0.0; return blank ? 0.0 : C / N * R;
    case kItemResidual: {
      const double E = N == 0.0 ? 0.0 : C / N * R;
      blank = N == 0.0 || E == 0.0 || i == g.rows || j == g.cols;
      // The residual is standardised: a count of 15 where 9 is expected gives (15 - 9) / 3 = 2. It
      // has no meaning in the margins, which are blank.
      return blank ? 0.0 : (W - E) / std::sqrt(E);
    }
    case kItemNmiss: return at(i, j, k, kNmiss);
    case kItemN: return cells.Weighted() ? W : at(i, j, k, kNvalid);
    case kItemMean: blank = W == 0.0; return blank ? 0.0 : at(i, j, k, kSum) / W;
    case kItemMedian:
      blank = W == 0.0;
      return blank ? 0.0 : mTableMedian(g.lists[static_cast<size_t>(g.Pos(i, j))][static_cast<size_t>(k)]);
    case kItemMinimum: blank = W == 0.0; return at(i, j, k, kMin);
    case kItemMaximum: blank = W == 0.0; return at(i, j, k, kMax);
    case kItemSum: blank = W == 0.0; return at(i, j, k, kSum);
    case kItemSumSq: blank = W == 0.0; return at(i, j, k, kSumSq);
    case kItemStDev:
    case kItemVariance: {
      blank = W < 2.0;
      if (blank) return 0.0;
      const double S = at(i, j, k, kSum);
      const double Q = at(i, j, k, kSumSq);
      // The weights act as repeat counts. For 2, 4, 6 the sum is 12 and the sum of squares 56, so
      // v = (56 - 144 / 3) / 2 = 4. Rounding can push the difference slightly below zero, which
      // max stops before the square root.
      const double v = std::max(0.0, Q - S * S / W) / (W - 1.0);
      return code == kItemStDev ? std::sqrt(v) : v;
    }
    default: blank = W == 0.0; return 0.0;  // "Data": printed from the list
  }
}

// Chooses decimals for items still at -1. A directly following item on the same column reuses the
// last result, which saves scanning the data again.
void mTableDecimals(TableSpec& s) {
  const auto f = [](float v) { return static_cast<double>(v); };
  INT4 lastColumn = 0, lastDecimals = 0;
  for (TableItem& item : s.items) {
    if (item.decimals != -1) continue;
    if (item.code < 0) {
      item.decimals = 4;
    } else if (item.code == kItemCount) {
      item.decimals = 0;
    } else if (item.column <= 0) {
      item.decimals = 2;
    } else if (item.column == lastColumn) {
      item.decimals = lastDecimals;
    } else {
      const INT4 c = item.column;
      const INT4 n = mFGetRCRowCt(VT_COL, c, 0);
      const double* x = mGetRCValuePtr(VT_COL, c);
      double sum = 0.0;
      INT4 count = 0;
      bool negative = false;
      for (INT4 r = 0; r < n; ++r) {
        if (mIsMissingValue(x[r])) continue;
        sum += x[r];
        ++count;
        if (x[r] < 0.0) negative = true;
      }
      INT4 decimals = 0;
      if (count > 0) {
        const double m = sum / count;
        double ss = 0.0;
        for (INT4 r = 0; r < n; ++r)
          if (!mIsMissingValue(x[r])) ss += (x[r] - m) * (x[r] - m);
        const double v = count > 1 ? ss / (count - 1) : 0.0;
        // Mean size plus one standard deviation serves as the typical magnitude; a single value
        // has spread 0.
        const double d = std::fabs(m) + std::sqrt(std::fabs(v));
        const double boundsA[] = {f(9999.5F), f(999.95F), f(99.995F), f(9.9995F), f(0.99995F), f(0.099995F)};
        const double boundsB[] = {f(99999.5F), f(9999.95F), f(999.995F), f(99.9995F), f(9.99995F), f(0.999995F)};
        INT4 a = 0, b = 0;
        // The bounds fall, so a and b end as the number of bounds above d. For d = 12.3, a = 3 and
        // b = 4, which gives 3 decimals; a column with a negative value gets at most 5.
        for (INT4 k = 0; k < 6; ++k) {
          if (d < boundsA[k]) a = k + 1;
          if (d < boundsB[k]) b = k + 1;
        }
        decimals = std::min({a, 6 - (negative ? 1 : 0), b});
      }
      item.decimals = decimals;
      lastColumn = c;
      lastDecimals = decimals;
    }
  }
}

TableChiSquare mTableChiSquare(const TableCells& cells, const TableGrid& g) {
  TableChiSquare r;
  const INT4 slots = cells.Slots();
  const INT4 slot = cells.Slot(0, kWeight);
  const auto at = [&](INT4 i, INT4 j) { return g.acc[static_cast<size_t>(g.Pos(i, j)) * slots + slot]; };
  // Empty rows and columns are left out, as are "Missing" ones: they would make E zero and inflate
  // the degrees of freedom. A 3 by 4 table with one empty row has (2 - 1) * (4 - 1) = 3.
  std::vector<INT4> rows, cols;
  for (INT4 i = 0; i < g.rows; ++i)
    if (!g.missingRow[static_cast<size_t>(i)] && at(i, g.cols) > 0.0) rows.push_back(i);
  for (INT4 j = 0; j < g.cols; ++j)
    if (!g.missingCol[static_cast<size_t>(j)] && at(g.rows, j) > 0.0) cols.push_back(j);
  r.df = (static_cast<INT4>(rows.size()) - 1) * (static_cast<INT4>(cols.size()) - 1);
  if (r.df <= 0) {
    // With one usable row or column there is nothing to test; the statistic -1, impossible for a
    // sum of squares, signals this.
    r.statistic = -1.0;
    return r;
  }
  const double N = at(g.rows, g.cols);
  double chi = 0.0;
  for (INT4 i : rows) {
    for (INT4 j : cols) {
      const double E = at(g.rows, j) / N * at(i, g.cols);
      // An expected count under 1 is tallied in both below1 and below5.
      if (E < 1.0) ++r.below1;
      if (E < 5.0) ++r.below5;
      const double d = E - at(i, j);
      chi += d * d / E;
    }
  }
  r.statistic = chi;
  r.p = UPTAIL1(r.df, chi);
  return r;
}

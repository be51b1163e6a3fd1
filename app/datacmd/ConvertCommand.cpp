// CONVERT: the values of a data column looked up in a conversion table of two
// columns (values to look for, new values) into an output column.
//
// The look-up runs in n log n, not rows times table rows: a value matches table row
// v when it lies within v's tolerance interval, and since both ends of that interval
// grow with v, the rows that match one value form one run of the table sorted by
// value; the first of them in table order (the smallest row number in the run,
// found through a range-minimum table) gives the new value. Texts match exactly
// after trailing blanks are dropped, the first row of the table again winning.
// Inputs are located before the output is prepared, so the output may be any of
// them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "compute/ColumnAttributes.h"
#include "datacmd/DataCommands.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kLongestText = 80;
constexpr INT4 kHere = 0;
constexpr double kRelative = 1.0E-12;
// 0.01 as the single-precision constant it is, widened: 0.009999999776482582.
constexpr double kShare = static_cast<double>(0.01f);

// A column as it stood when the command began.
struct Located {
  INT4 start = 0;  // the work-area word before its values
  INT4 width = 0;  // text width, 0 for numbers
  INT4 rows = 0;
};

Located Locate(INT4 c) {
  return {mFGetRCAddress(VT_COL, c, kHere), mFGetRCTextWidth(VT_COL, c, kHere), mFGetRCRowCt(VT_COL, c, kHere)};
}

std::string TextRow(const Located& column, INT4 row, WorkArea& WORK) {
  std::array<char, kLongestText> text;
  const INT4 width = std::min(column.width, kLongestText);
  TXAGET(column.start, row, column.width, width, FSTRING{text.data(), width}, WORK);
  std::string s(text.data(), static_cast<size_t>(width));
  const size_t end = s.find_last_not_of(' ');
  s.resize(end == std::string::npos ? 0 : end + 1);
  return s;
}

// The numeric table: the row of the first table entry that matches a value, or 0.
class NumericTable {
 public:
  NumericTable(const double* values, INT4 n) {
    double vmin = 0.0, vmax = 0.0;
    XMINMX(values, n, vmin, vmax);
    shared_ = std::max(vmax, -vmin) * kRelative * kShare;
    entries_.reserve(static_cast<size_t>(n));
    for (INT4 r = 1; r <= n; ++r) entries_.push_back({values[r - 1], r});
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.v < b.v; });
    // Range minimum of the row numbers over the sorted entries.
    levels_.push_back({});
    for (const Entry& e : entries_) levels_[0].push_back(e.row);
    for (size_t span = 2; span <= entries_.size(); span *= 2) {
      const std::vector<INT4>& below = levels_.back();
      std::vector<INT4> level(entries_.size() - span + 1);
      for (size_t i = 0; i < level.size(); ++i) level[i] = std::min(below[i], below[i + span / 2]);
      levels_.push_back(std::move(level));
    }
  }

  INT4 FirstMatch(double x) const {
    // The run of entries whose interval holds x: upper end not below x, lower end not above it.
    const auto first = std::partition_point(entries_.begin(), entries_.end(),
                                            [&](const Entry& e) { return e.v + Tolerance(e.v) < x; });
    const auto last = std::partition_point(first, entries_.end(),
                                           [&](const Entry& e) { return e.v - Tolerance(e.v) <= x; });
    if (first == last) return 0;
    const size_t lo = static_cast<size_t>(first - entries_.begin());
    const size_t count = static_cast<size_t>(last - first);
    size_t k = 0;
    while ((size_t{2} << k) <= count) ++k;
    const size_t span = size_t{1} << k;
    return std::min(levels_[k][lo], levels_[k][lo + count - span]);
  }

 private:
  struct Entry {
    double v;
    INT4 row;
  };
  double Tolerance(double v) const { return std::fabs(v) * kRelative + shared_; }
  double shared_ = 0.0;
  std::vector<Entry> entries_;
  std::vector<std::vector<INT4>> levels_;
};

void Note(INT4 count, bool text) {
  OUTLINE();
  const char* prefix = "* NOTE * ";
  mPutText(prefix);
  OUTINT(count, 0);
  const char* middle = " other values converted to ";
  mPutText(middle);
  const char* word = text ? "blank" : "missing";
  mPutText(word);
  OUTLINE();
  OUTLINE();
}

}  // namespace

void CONVCMD(WorkArea& WORK) {
  if (mArgCount() != 4) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  for (INT4 i = 1; i <= 4; ++i)
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
  const Located look = Locate(mArgRef(1));
  const Located fresh = Locate(mArgRef(2));
  const Located data = Locate(mArgRef(3));
  const INT4 out = mArgRef(4);
  if ((look.width > 0) != (data.width > 0)) {
    const char text[] = "Mismatched data and conversion table";
    return mPutError(text);
  }
  if (look.rows != fresh.rows) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);

  const ColumnAttributes attributes({mArgRef(2)});
  // The row of the table each data row takes its new value from (0: none).
  std::vector<INT4> match(static_cast<size_t>(data.rows), 0);
  INT4 unmatched = 0;
  if (data.width == 0) {
    const NumericTable table(WORK.Words(look.start + 1), look.rows);
    const double* x = WORK.Words(data.start + 1);
    for (INT4 r = 0; r < data.rows; ++r) {
      match[static_cast<size_t>(r)] = table.FirstMatch(x[r]);
      if (match[static_cast<size_t>(r)] == 0 && x[r] != kMissingValue) ++unmatched;
    }
  } else {
    std::unordered_map<std::string, INT4> table;
    for (INT4 r = 1; r <= look.rows; ++r) table.emplace(TextRow(look, r, WORK), r);
    for (INT4 r = 1; r <= data.rows; ++r) {
      const std::string text = TextRow(data, r, WORK);
      const auto found = table.find(text);
      if (found != table.end()) match[static_cast<size_t>(r - 1)] = found->second;
      else if (!text.empty()) ++unmatched;
    }
  }

  // Every value is read; now the output.
  if (fresh.width > 0) {
    TXTALC(data.rows, fresh.width, out, WORK);
  } else {
    const INT4 options = 0;
    const INT4 newStorage = 1;
    COLALC(data.rows, out, options, newStorage, WORK);
  }
  if (mErrorCount() > 0) return;
  if (fresh.width == 0) {
    double* to = WORK.Words(mFGetRCAddress(VT_COL, out, kHere) + 1);
    const double* from = WORK.Words(fresh.start + 1);
    for (INT4 r = 0; r < data.rows; ++r) {
      const INT4 m = match[static_cast<size_t>(r)];
      to[r] = m > 0 ? from[m - 1] : kMissingValue;
    }
  } else {
    const INT4 words = CHRWRD(fresh.width);
    const INT4 target = mFGetRCAddress(VT_COL, out, kHere);
    for (INT4 r = 0; r < data.rows; ++r) {
      const INT4 m = match[static_cast<size_t>(r)];
      if (m > 0) {
        WORK.MoveWords(target + r * words + 1, fresh.start + (m - 1) * words + 1, words);
      } else {
        std::memset(WORK.WordChars(target + r * words + 1), ' ', static_cast<size_t>(words) * 8);
      }
    }
  }
  attributes.GiveTo({out});
  if (unmatched > 0) Note(unmatched, fresh.width > 0);
}

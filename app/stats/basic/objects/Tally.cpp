// TALL: the distinct values of each of a list of columns with their counts,
// cumulative counts, percents and cumulative percents, side by side in blocks that
// fit the output width, closed by the nonmissing count ("N= ") and the missing
// count ("*= "); STORE keeps the values and statistics in columns. Every row
// counts; the row subset is not applied.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/RowGroupsLink.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

// The values index TallyOptions::on and are the entries of TallyOptions::order, so they must stay
// 0 to 3 and fit the size of on.
enum Statistic : INT4 { kCount = 0, kCumCount = 1, kPercent = 2, kCumPercent = 3 };
constexpr INT4 kValueWidth = 8;

struct TallyOptions {
  CDLVariableList columns;
  CDLVariableList storage;
  MBOOL store = 0;
  // on tells whether a statistic was asked for; order holds the same statistics in the sequence in
  // which they are printed and stored. The two must be changed together.
  MBOOL on[4] = {0, 0, 0, 0};
  std::vector<INT4> order;
  INT4 decimals = 2;
};

// A statistic asked for twice keeps its first place, so it gets one printed field and one storage
// column.
void SwitchOn(TallyOptions& o, INT4 statistic) {
  if (o.on[statistic]) return;
  o.on[statistic] = 1;
  o.order.push_back(statistic);
}

INT4 mTallyRead(TallyOptions& o, const CDLQVXCommand& command) {
  // The definition requires columns; a parse without them runs nothing.
  if (command.vecInputs.empty()) return 0;
  mCDLGetColumns(command.vecInputs, 0, o.columns);
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (mIsSubcommand(node, "COUNTS")) {
      SwitchOn(o, kCount);
    } else if (mIsSubcommand(node, "PERCENTS")) {
      SwitchOn(o, kPercent);
    } else if (mIsSubcommand(node, "CUMCOUNTS")) {
      SwitchOn(o, kCumCount);
    } else if (mIsSubcommand(node, "CUMPERCENTS")) {
      SwitchOn(o, kCumPercent);
    } else if (mIsSubcommand(node, "ALL")) {
      // ALL replaces any order built so far with the fixed one. Statistics named after it are
      // already on and change nothing.
      std::fill(std::begin(o.on), std::end(o.on), 1);
      o.order = {kCount, kCumCount, kPercent, kCumPercent};
    } else if (mIsSubcommand(node, "DECIMALS")) {
      o.decimals = mCDLGetArgInt(node.vecInputs, 0);
    } else if (mIsSubcommand(node, "STORE")) {
      o.store = 1;
      // A repeated STORE replaces the earlier list instead of adding to it.
      o.storage.clear();
      mCDLGetOutputColumns(node, 0, o.storage);
    } else {
      mUnknownSubcommand(__LINE__);
    }
  }
  // Without any of the other three statistics the tally shows counts, whether or not COUNTS was
  // given.
  if (!o.on[kPercent] && !o.on[kCumCount] && !o.on[kCumPercent]) {
    o.on[kCount] = 1;
    o.order = {kCount};
  }
  // Checked after the loop because STORE may come before the subcommands that add statistics. Each
  // tallied column needs one storage column for its values and one per statistic: two columns with
  // counts and percents need (2 + 1) * 2 = 6.
  const size_t statistics = o.order.size();
  if (o.store && o.storage.size() != (statistics + 1) * o.columns.size()) {
    mStreamWriteError("Wrong number of storage columns.");
    return 0;
  }
  return 1;
}

// The values for the storage columns, kept until the printout is done: numbers, or
// texts for the value column of a text column.
struct Stored {
  // Both lists are indexed by the position in the storage list. For each position at most one of
  // them is filled, and WriteStorage uses that to tell texts from numbers.
  std::vector<std::vector<double>> numbers;
  std::vector<std::vector<std::string>> texts;
  void put(size_t column, INT4 row, double value) { At(numbers[column], row) = value; }
  void put(size_t column, INT4 row, const std::string& text) { At(texts[column], row) = text; }
  template <class T>
  static T& At(std::vector<T>& v, INT4 row) {
    // Rows count from 1. The vector grows to the row being written and is never shortened.
    v.resize(std::max(v.size(), static_cast<size_t>(row)));
    return v[static_cast<size_t>(row) - 1];
  }
};

// One column's tally.
struct ColumnTally {
  // Null when the column has no nonmissing rows; values is then 0, so PutValue is not reached for
  // it.
  std::unique_ptr<RowGroups> groups;
  INT4 values = 0;   // distinct values
  INT4 n = 0;        // nonmissing rows
  INT4 missing = 0;  // rows - n
};

// Field widths of a block. A field includes its leading blank: 7 for the counts is 1 + 6. block
// starts at 8 for the value and countOffset is the width of the statistics printed before the
// count.
struct Widths {
  INT4 percent = 8, cumPercent = 6, block = 8, countOffset = 0;
  INT4 field(INT4 statistic) const {
    return statistic == kPercent ? percent + 1 : statistic == kCumPercent ? cumPercent + 1 : 7;
  }
};

Widths LayOut(const TallyOptions& o) {
  Widths w;
  // The widths grow with the decimals so that 100 still fits: with 2 decimals a cumulative percent
  // needs 6 places ("100.00"), with 5 it needs 9. PutHeader widens its gaps by the same rule, so
  // change both together.
  if (o.decimals > 4) w.percent += o.decimals - 4;
  if (o.decimals > 2) w.cumPercent = o.decimals + 4;
  for (INT4 s : o.order) w.block += w.field(s);
  // With PERCENTS before COUNTS and 2 decimals, the offset is 9, the width of the percent field.
  for (INT4 s : o.order) {
    if (s == kCount) break;
    w.countOffset += w.field(s);
  }
  return w;
}

void PutHeader(const TallyOptions& o, const std::vector<ColumnTally>&, size_t first, size_t last) {
  for (size_t c = first; c < last; ++c) {
    if (c > first) mStreamSkip(3);
    mStreamPutText(mFit(mColumnLabel(o.columns[c]), kValueWidth, true).c_str());
    for (INT4 s : o.order) {
      if (s == kCount) {
        mStreamPutText("  Count");
      } else if (s == kCumCount) {
        mStreamPutText(" CumCnt");
      } else if (s == kPercent) {
        mStreamSkip(2 + std::max(o.decimals - 4, 0));
        mStreamPutText("Percent");
      } else {
        mStreamSkip(1 + std::max(o.decimals - 2, 0));
        mStreamPutText("CumPct");
      }
    }
  }
  mStreamEndLine();
}

// Value line r (from 1) of column c; stores the value and statistics with STORE.
void PutValue(const TallyOptions& o, const Widths& w, ColumnTally& t, size_t c, INT4 r, INT4& cumulative,
              Stored& stored) {
  const INT4 group = r - 1;
  const INT4 count = t.groups->groupRowCount(group);
  // Added before the statistics are worked out, so the cumulative figures include this line's own
  // count.
  cumulative += count;
  mStreamPutText(mFit(mTrim(t.groups->valueText(0, group, kValueWidth, FMT_RIGHT)), kValueWidth, true).c_str());
  // Start of column c's run of storage columns, its value first and then the statistics in order.
  // With two statistics, column 1 starts at 3 and its statistics go to 4 and 5.
  const size_t base = c * (o.order.size() + 1);
  if (o.store) {
    if (mIsTextColumn(o.columns[c]))
      stored.put(base, r, t.groups->textValue(0, group));
    else
      stored.put(base, r, t.groups->numericValue(0, group));
  }
  for (size_t k = 0; k < o.order.size(); ++k) {
    const INT4 s = o.order[k];
    const double value = s == kCount      ? count
                         : s == kCumCount ? cumulative
                         : s == kPercent  ? 100.0 * count / t.n
                                          : 100.0 * cumulative / t.n;
    mStreamSkip(1);
    if (s == kCount || s == kCumCount)
      mStreamPutInt(static_cast<INT4>(value), 6);
    else
      mStreamPutReal(value, s == kPercent ? w.percent : w.cumPercent, o.decimals);
    // The unrounded value is stored; the decimals affect the printout only.
    if (o.store) stored.put(base + 1 + k, r, value);
  }
}

// Fills exactly one block so that the columns to its right stay aligned. The 15 is the 6 blanks,
// the 3 characters of the label and the 6 of the number, which therefore ends where the count
// field ends.
void PutCountLine(const Widths& w, const char* label, INT4 value) {
  mStreamSkip(6);
  mStreamPutText(label);
  mStreamSkip(w.countOffset);
  mStreamPutInt(value, 6);
  mStreamSkip(w.block - 15 - w.countOffset);
}

// A storage column that received nothing, as when its input has no nonmissing values, is skipped
// here.
void WriteStorage(const TallyOptions& o, const Stored& stored) {
  for (size_t k = 0; k < o.storage.size(); ++k) {
    if (!stored.texts[k].empty())
      mStoreTexts(o.storage[k], stored.texts[k]);
    else if (!stored.numbers[k].empty())
      mStoreNumbers(o.storage[k], static_cast<INT4>(stored.numbers[k].size()), 1, stored.numbers[k].data());
  }
}

INT4 mTallyRun(TallyOptions& o) {
  if (o.store)
    for (WorkVariable* s : o.storage) s->mClearVariable(1);
  const Widths w = LayOut(o);
  // The 3 blanks stand only between blocks, hence the + 3 on both sides. A width of 79 with blocks
  // of 15 gives 82 / 18 = 4. The minimum of 1 keeps the loop over the blocks advancing on a narrow
  // output.
  const size_t perBlock =
      static_cast<size_t>(std::max<INT4>(1, (mStreamGetOutputWidth() + 3) / (w.block + 3)));
  std::vector<ColumnTally> tallies(o.columns.size());
  for (size_t c = 0; c < o.columns.size(); ++c) {
    std::vector<INT4> rows;
    mCDLGetNonMissingRows(o.columns[c], rows);
    ColumnTally& t = tallies[c];
    t.n = static_cast<INT4>(rows.size());
    t.missing = mRowCount(o.columns[c]) - t.n;
    if (!rows.empty()) {
      t.groups = mGroupRows({o.columns[c]}, rows);
      if (!t.groups) return 0;
      t.values = t.groups->groupCount();
    }
  }
  Stored stored;
  stored.numbers.resize(o.storage.size());
  stored.texts.resize(o.storage.size());
  mBeginPrintout();
  for (size_t first = 0; first < o.columns.size(); first += perBlock) {
    const size_t last = std::min(o.columns.size(), first + perBlock);
    // The longest column of the block sets the number of lines; the two extra are for the "N= "
    // and "*= " lines.
    INT4 lines = 0;
    for (size_t c = first; c < last; ++c) lines = std::max(lines, tallies[c].values);
    if (o.on[kCount]) lines += 2;
    mStreamEndLine();
    PutHeader(o, tallies, first, last);
    // Running counts, one for each column of this block. A column lies in one block only, so they
    // can start at 0 each time.
    std::vector<INT4> cumulative(last - first, 0);
    for (INT4 r = 1; r <= lines; ++r) {
      for (size_t c = first; c < last; ++c) {
        ColumnTally& t = tallies[c];
        if (c > first) mStreamSkip(3);
        // Each column closes right below its own last value, so a short column prints its totals
        // beside the values of a longer one. Columns that are finished print blanks to hold the
        // alignment.
        if (r <= t.values)
          PutValue(o, w, t, c, r, cumulative[c - first], stored);
        else if (o.on[kCount] && r == t.values + 1)
          PutCountLine(w, "N= ", t.n);
        else if (o.on[kCount] && r == t.values + 2 && t.missing > 0)
          PutCountLine(w, "*= ", t.missing);
        else
          mStreamSkip(w.block);
      }
      mStreamEndLine();
    }
    mStreamEndLine();
  }
  // Must follow the print loop, because PutValue fills stored while it prints.
  WriteStorage(o, stored);
  return 1;
}

}  // namespace

INT4 mTallyCommand(CDLQVXCommand& command) {
  return mRunObjectCommand<TallyOptions>(command, mTallyRead, mTallyRun);
}

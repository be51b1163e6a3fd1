// The success counting of the proportion tests (see SuccessCounting.h).
#include "stats/basic/objects/SuccessCounting.h"

#include <memory>
#include <string>

#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/RowGroupsLink.h"
#include "worksheet/RowMask.h"

using objcmd::mTrim;

namespace {

// Counts trials and successes per column when success is known only as one of at most two distinct
// values. Each column is first reduced to its distinct values and their row counts; then a
// reference column is chosen to define the value pair, and every column is counted against it.
// Errors are written to the output and end the count with 0. This width is the room given to the
// text of the success value before it is trimmed.
constexpr INT4 kValueWidth = 40;

// One column's distinct values (as numbers or texts) and their counts.
struct ColumnValues {
  std::unique_ptr<RowGroups> groups;
  std::vector<double> numbers;
  std::vector<std::string> texts;
  std::vector<INT4> counts;
  INT4 trials = 0;
  INT4 size() const { return static_cast<INT4>(counts.size()); }
  bool same(INT4 i, const ColumnValues& other, INT4 j) const {
    return numbers[i] == other.numbers[j] && texts[i] == other.texts[j];
  }
};

// Rows with missing values or excluded by the row mask are dropped before grouping, so trials
// equals the number of rows that the groups divide.
bool Gather(WorkVariable* column, ColumnValues& v) {
  std::vector<INT4> rows;
  mCDLGetNonMissingRows(column, rows);
  std::erase_if(rows, [](INT4 row) { return !mRowMaskTest(row); });
  v.trials = static_cast<INT4>(rows.size());
  v.groups = mGroupRows({column}, rows);
  if (!v.groups) return false;
  for (INT4 g = 0; g < v.groups->groupCount(); ++g) {
    v.numbers.push_back(v.groups->numericValue(0, g));
    v.texts.push_back(v.groups->textValue(0, g));
    v.counts.push_back(v.groups->groupRowCount(g));
  }
  return true;
}


}  // namespace

INT4 mCountSuccesses(const CDLVariableList& columns, MBOOL successIsSecond, SuccessCount& count) {
  std::vector<ColumnValues> values(columns.size());
  INT4 reference = -1;  // the first column with two values
  for (size_t c = 0; c < columns.size(); ++c) {
    ColumnValues& v = values[c];
    if (!Gather(columns[c], v)) return 0;
    if (v.size() > 2) {
      mStreamWriteError("Column contains more than two distinct values.");
      return 0;
    }
    if (v.size() != 2) continue;
    // Groups come in value order, so comparing position by position is enough to show that two
    // columns hold the same pair.
    if (reference < 0) {
      reference = static_cast<INT4>(c);
    } else if (!v.same(0, values[reference], 0) || !v.same(1, values[reference], 1)) {
      mStreamWriteError("Column contains different values for success and failure.");
      return 0;
    }
  }
  // The reference column and the index of the success value in it.
  INT4 refColumn = reference, success = successIsSecond ? 1 : 0;
  // No column has two values, so there is no second value to choose: the single value found counts
  // as success, whatever successIsSecond says.
  if (reference < 0) {
    refColumn = 0;
    success = 0;
    for (const ColumnValues& v : values) {
      if (v.size() == 1 && !v.same(0, values[0], 0)) {
        mStreamWriteError("Ambiguous definition of success and failure.");
        return 0;
      }
    }
  }
  const ColumnValues& ref = values[refColumn];
  // A column may hold just one value of the pair. If the reference holds 0 and 1 with 1 as
  // success, a column of twelve 1s gives 12 successes in 12 trials, and one of twelve 0s gives 0
  // in 12.
  for (const ColumnValues& v : values) {
    INT4 x = 0;
    for (INT4 i = 0; i < v.size(); ++i) {
      bool known = false;
      for (INT4 j = 0; j < ref.size(); ++j) known = known || v.same(i, ref, j);
      if (!known) {
        mStreamWriteError("Success and failure must be the same for both columns.");
        return 0;
      }
      if (ref.size() > 0 && v.same(i, ref, success)) x += v.counts[i];
    }
    count.trials.push_back(v.trials);
    count.successes.push_back(x);
  }
  if (ref.size() > 0) count.successText = mTrim(ref.groups->valueText(0, success, kValueWidth, FMT_LEFT));
  return 1;
}

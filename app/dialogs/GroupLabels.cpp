// The row labels of an attribute table for each group (see GroupLabels.h).
#include "dialogs/GroupLabels.h"

#include <algorithm>

#include "compute/VariableLabels.h"
#include "dialogs/TextBoxItems.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns the text of a grouping cell into worksheet columns, lists their distinct values in a table
// column's groupLabels, and answers labels and headers from that list. mClgTakeGroupLabels fills
// the list; while it is empty, mClgGroupLabel and mClgGroupHeader give "". No label is stored per
// row: mClgGroupLabel works it out from the row number.
constexpr INT4 kHeaderLength = 8;

// The distinct values are listed quietly for the section's length.
class QuietSection {
 public:
  QuietSection() { mQuietDistinct(1); }
  ~QuietSection() { mQuietDistinct(0); }
  QuietSection(const QuietSection&) = delete;
  QuietSection& operator=(const QuietSection&) = delete;
};

}  // namespace

bool mClgGroupingColumns(const ClgTableColumn& column, const std::string& text, std::vector<UINT2>& columns) {
  columns.clear();
  if (!column.hasFilter || text.find_first_not_of(' ') == std::string::npos) return false;
  // The loop below reads the whole shared item table, so items of an earlier parse must be gone
  // first.
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(column.filter, scanned, names, count, false) != 0) return false;
  for (const ClgItem& item : mClgItemTable())
    if (item.kind == KIND_COLUMN && item.cls != CLASS_NUMBER && item.cls != CLASS_COLON && item.number != 0 && item.number != kNewName)
      columns.push_back(item.number);
  // When more than three columns are named, columns still holds them all: callers must go by the
  // result.
  return !columns.empty() && columns.size() <= kMostGroupingColumns;
}

bool mClgTakeGroupLabels(ClgTableColumn& labels, const std::vector<UINT2>& columns, UINT4& groups) {
  labels.groupLabels.clear();
  groups = 0;
  if (columns.empty() || columns.size() > kMostGroupingColumns) return false;
  const QuietSection quiet;
  unsigned long long product = 1;
  for (UINT2 c : columns) {
    ColumnDistinctValues values;
    if (!mFindColumnDistinctValues(c, values)) {
      labels.groupLabels.clear();
      return false;
    }
    // Held after each factor, so the running product stays within 32 bits: 3, 2 and 4 distinct
    // values give 3, 6, 24.
    product = std::min<unsigned long long>(product * values.labels.size(), 0xFFFFFFFFull);
    labels.groupLabels.push_back(std::move(values));
  }
  // Set only after every column gave its values; a failure leaves these two fields as they were.
  labels.i2Storage = STORE_GROUPLABELS;
  labels.groupVariables = static_cast<UINT2>(columns.size());
  groups = static_cast<UINT4>(product);
  return true;
}

std::string mClgGroupLabel(const ClgTableColumn& labels, UINT4 row, INT4 j) {
  const std::vector<ColumnDistinctValues>& g = labels.groupLabels;
  if (j < 0 || static_cast<size_t>(j) >= g.size()) return "";
  unsigned long long groups = 1;
  for (const ColumnDistinctValues& values : g) groups *= values.labels.size();
  if (row < 1 || row > groups) return "";
  // Row - 1 in mixed radix, the last grouping column the lowest digit.
  unsigned long long rest = row - 1;
  // With 2 and 3 distinct values, row 5 gives rest 4: column 1 takes 4 % 3 = 1, its second label,
  // then rest is 1 and column 0 takes its second label too.
  for (size_t k = g.size(); k-- > 0;) {
    const size_t radix = g[k].labels.size();
    if (k == static_cast<size_t>(j)) return g[k].labels[static_cast<size_t>(rest % radix)];
    rest /= radix;
  }
  return "";
}

std::string mClgGroupHeader(const ClgTableColumn& labels, INT4 j) {
  if (j < 0 || static_cast<size_t>(j) >= labels.groupLabels.size()) return "";
  char name[kHeaderLength + 1] = {};
  mGetRCNameBuf(VT_COL, labels.groupLabels[static_cast<size_t>(j)].column, kHeaderLength, name, 0, 0);
  return name;
}

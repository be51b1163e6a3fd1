// Groups of a grouping column and their means (see GroupMeans.h).
#include "graph/engine/GroupMeans.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/StatGraphSupport.h"
#include "qvxconsts.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// The text of a row of a text column, trailing blanks dropped.
std::string CellText(INT4 column, INT4 row) {
  char buffer[256];
  const INT4 n = mGetColCellText(column, row, nullptr, buffer, static_cast<INT4>(sizeof buffer));
  // Clamping the length keeps a negative n from turning into a huge size_t.
  std::string text(buffer, static_cast<size_t>(std::max(n, INT4{0})));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

}  // namespace

GroupCodes mGroupCodes(INT4 groupColumn) {
  GroupCodes out;
  const INT4 n = mGetRCRowCt(VT_COL, groupColumn);
  // There is one entry per row of the column, already 0, so a row skipped below needs no further
  // marking.
  out.code.assign(static_cast<size_t>(std::max(n, INT4{0})), 0);
  const bool text = mIsRCText(VT_COL, groupColumn) == MTRUE;
  std::vector<double> values;
  std::vector<std::string> texts;
  std::vector<INT4> rows;
  const double* x = text ? nullptr : mGetRCValuePtr(VT_COL, groupColumn);
  for (INT4 r = 1; r <= n; ++r) {
    if (mRowMaskTest(r) != MTRUE) continue;
    if (text) {
      std::string t = CellText(groupColumn, r);
      if (t.empty()) continue;
      texts.push_back(std::move(t));
    } else {
      if (x[r - 1] >= kMissingValue) continue;
      values.push_back(x[r - 1]);
    }
    rows.push_back(r);
  }
  // rows runs parallel to values or texts. Sorting positions into them leaves those lists in
  // place, so rows[order[k]] still names the right row.
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  auto less = [&](size_t a, size_t b) { return text ? texts[a] < texts[b] : values[a] < values[b]; };
  std::stable_sort(order.begin(), order.end(), less);
  for (size_t k = 0; k < order.size(); ++k) {
    // After sorting, equal values are neighbours, so a new group starts where the previous value
    // is strictly less. The values 5, 2, 5 in rows 1 to 3 give the codes 2, 1, 2.
    if (k == 0 || less(order[k - 1], order[k])) ++out.groups;
    out.code[static_cast<size_t>(rows[order[k]] - 1)] = out.groups;
  }
  return out;
}

INT4 GRPCOUNT(INT4 groupColumn) { return mGroupCodes(groupColumn).groups; }

void GRPMEANS(INT4 dataColumn, INT4 groupColumn, INT4& groups, INT4& meansColumn, INT4& meansIndex,
              std::vector<double>& means, WorkArea& WORK) {
  groups = meansColumn = meansIndex = 0;
  means.clear();
  if (Failed()) return;
  const GroupCodes g = mGroupCodes(groupColumn);
  // Rows that exist in one of the two columns but not in the other are left out.
  const INT4 n = std::min(mGetRCRowCt(VT_COL, dataColumn), static_cast<INT4>(g.code.size()));
  const double* y = mGetRCValuePtr(VT_COL, dataColumn);
  std::vector<double> m(static_cast<size_t>(g.groups), 0.0);
  std::vector<INT4> k(static_cast<size_t>(g.groups), 0);
  for (INT4 r = 0; r < n; ++r) {
    const INT4 c = g.code[static_cast<size_t>(r)];
    // A row with missing data still belongs to a counted group, so k[i] can stay 0.
    if (c == 0 || y[r] >= kMissingValue) continue;
    const size_t i = static_cast<size_t>(c - 1);
    ++k[i];
    // Dividing by the count so far avoids a large sum. The values 2, 4, 9 take the mean through 2,
    // 3 and 5.
    m[i] += (y[r] - m[i]) / k[i];
  }
  for (size_t i = 0; i < m.size(); ++i)
    if (k[i] == 0) m[i] = kMissingValue;
  // The outputs are set after this step, so a failure here leaves them 0 and empty.
  const auto [c, d] = mGraphScratchColumn(m, WORK);
  if (Failed()) return;
  groups = g.groups;
  meansColumn = c;
  meansIndex = d;
  means = std::move(m);
}

// The sort of a design's rows (see DesignSort.h).
#include "doe/dialogs/DesignSort.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/SortCommand.h"
#include "doe/design/ColumnList.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/UnitsConversion.h"
#include "worksheet/VariableRef.h"

// Gathers the qualifying columns in parallel lists, where one index gives a column's id, address
// and text width, and hands them to SORTRUN in one call so that rows stay together. Inputs and
// outputs are the same ids, so the columns are sorted in place. mDOEApplyDisplay calls this after
// the unit conversion, with the standard-order or run-order column as key.
void DSGSORT(WorkArea& WORK, INT4 nrows, INT4 key, const std::vector<INT4>& excluded) {
  SortOptions s;
  const INT4 last = mGetLastUsedVarID(VT_COL);
  for (INT4 c = 1; c <= last; ++c) {
    if (!mRCExists(VT_COL, c) || mGetRCRowCt(VT_COL, c) != nrows) continue;
    // The key stays in even when the exclusion list names it, since without it the sort ends
    // below.
    if (c != key && std::find(excluded.begin(), excluded.end(), c) != excluded.end()) continue;
    const INT4 width = mGetRCTextWidth(VT_COL, c);
    s.inputs.push_back(c);
    s.outputs.push_back(c);
    s.addresses.push_back(mGetRCAddress(VT_COL, c));
    s.widths.push_back(width);
    // A column with no text width adds 1 word to the row, a text column CHRWRD of its width.
    s.wordsPerRow += width > 0 ? CHRWRD(width) : 1;
  }
  if (std::find(s.inputs.begin(), s.inputs.end(), key) == s.inputs.end()) return;  // the key is not a design column
  s.m = static_cast<INT4>(s.inputs.size());
  s.keys.push_back(key);
  SORTRUN(s, WORK);
}

bool mDOEApplyDisplay(DOEHolder& holder) {
  DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  if (!mDOEConvertUnits(holder, a.u4DisplayUnitsSel, false)) return false;
  constexpr size_t kMostExcluded = 1000;
  // strnlen bounds the read when the text fills the array without a terminating zero.
  std::vector<INT4> excluded = mDOEReadColumnList(std::string_view(a.szSortExclude, strnlen(a.szSortExclude, sizeof a.szSortExclude)));
  if (excluded.size() > kMostExcluded) excluded.resize(kMostExcluded);
  const INT4 key = a.u4DisplayOrderSel == 1 ? mDOEGetStdOrderCol(holder) : mDOEGetRunOrderCol(holder);
  DSGSORT(mWorkArea(), d.u2TotalRuns, key, excluded);
  d.u4DisplayOrder = a.u4DisplayOrderSel;
  d.u4Units = a.u4DisplayUnitsSel;
  return true;
}

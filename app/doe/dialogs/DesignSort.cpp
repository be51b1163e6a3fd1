// The sort of a design's rows (see DesignSort.h).
#include "doe/dialogs/DesignSort.h"

#include <algorithm>

#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "datacmd/SortCommand.h"
#include "worksheet/VariableRef.h"

void DSGSORT(WorkArea& WORK, INT4 nrows, INT4 key, const std::vector<INT4>& excluded) {
  SortOptions s;
  const INT4 last = mGetLastUsedVarID(VT_COL);
  for (INT4 c = 1; c <= last; ++c) {
    if (!mRCExists(VT_COL, c) || mGetRCRowCt(VT_COL, c) != nrows) continue;
    if (c != key && std::find(excluded.begin(), excluded.end(), c) != excluded.end()) continue;
    const INT4 width = mGetRCTextWidth(VT_COL, c);
    s.inputs.push_back(c);
    s.outputs.push_back(c);
    s.addresses.push_back(mGetRCAddress(VT_COL, c));
    s.widths.push_back(width);
    s.wordsPerRow += width > 0 ? CHRWRD(width) : 1;
  }
  if (std::find(s.inputs.begin(), s.inputs.end(), key) == s.inputs.end()) return;  // the key is not a design column
  s.m = static_cast<INT4>(s.inputs.size());
  s.keys.push_back(key);
  SORTRUN(s, WORK);
}

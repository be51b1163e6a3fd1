// Temporary definitions of the routines declared in PendingFromOthers.h: they do
// the least the frame drawers need until their owners' routines replace them.
#include "graph/engine/frame/PendingFromOthers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

// Supplies the frame drawers with label texts and categories out of worksheet columns and the work
// area. GRDLABTXT blanks its buffer first, so a reference it cannot resolve leaves an empty label
// of length 0, and then fetches one text from a column's display or from a stored list. GCATLIST
// collects the distinct values of an axis variable and leaves them in a block it takes from the
// work area.
void GRDLABTXT(INT4 r, INT4 k, INT4 cycle, char* text, INT4 capacity, INT4& length, WorkArea& WORK) {
  std::memset(text, ' ', static_cast<size_t>(std::max(capacity, INT4{0})));
  length = 0;
  if (k < 1 || capacity < 1) return;
  std::string label;
  if (r < 0) {
    const INT4 column = -r;
    const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
    if (rows < 1 || (k > rows && cycle != 1)) return;
    // Wraps counting from 1: with 3 rows, k = 5 gives (5 - 1) % 3 + 1 = row 2.
    const INT4 row = k > rows ? (k - 1) % rows + 1 : k;
    char cell[128];
    INT4 n = 0;
    mGetColCellDisplay(column, row, cell, &n, static_cast<INT4>(sizeof cell));
    label.assign(cell, static_cast<size_t>(std::clamp(n, INT4{0}, INT4{127})));
  } else if (r > 0) {
    const INT4 m = WORK.Int(r);
    if (m < 1 || (k > m && cycle != 1)) return;
    // The list is a count at r followed by one index per text; the word at that index holds the
    // text's length, and its characters start in the next word.
    const INT4 t = WORK.Int(r + (k > m ? (k - 1) % m + 1 : k));
    label.assign(WORK.WordChars(t + 1), static_cast<size_t>(std::max(0, static_cast<INT4>(WORK.Word(t)))));
  }
  const size_t n = std::min(label.size(), static_cast<size_t>(capacity));
  std::memcpy(text, label.data(), n);
  while (length < static_cast<INT4>(n) && label.find_last_not_of(' ', n - 1) != std::string::npos)
    length = static_cast<INT4>(label.find_last_not_of(' ', n - 1)) + 1;
}

void GCATLIST(INT4 axis, INT4& count, INT4& textFlag, INT4& words, INT4& values, double& minimum, double& maximum,
              WorkArea& WORK) {
  count = textFlag = values = 0;
  words = 1;
  minimum = maximum = kMissingValue;
  PanelAxis x, y, z;
  GETPANEL(mGraphOptions().panel, x, y, z, WORK);
  const PanelAxis& a = axis == 1 ? x : y;
  // Width 0, also used when the axis has no column, leads to the numeric branch.
  const INT4 width = a.column > 0 ? mFGetRCTextWidth(VT_COL, a.column, 0) : 0;
  if (width > 0) {
    // Text categories in the order of first appearance.
    std::vector<std::string> found;
    const INT4 rows = mFGetRCRowCt(VT_COL, a.column, 0);
    for (INT4 row = 1; row <= rows; ++row) {
      std::string cell(static_cast<size_t>(width), ' ');
      mFGetColCellDisplayText(a.column, row, FSTRING{cell.data(), width}, width);
      if (std::find(found.begin(), found.end(), cell) == found.end()) found.push_back(cell);
    }
    textFlag = 1;
    // Texts take whole 8-byte words: width 10 gives 2 words, so 6 blanks fill up each category
    // below.
    words = (width + 7) / 8;
    count = static_cast<INT4>(found.size());
    WRKGET(std::max(count * words, INT4{1}), kWorkWords, values, WORK);
    // count is already set here, so a caller has to check the error state before reading the
    // values.
    if (mErrorState().IERROR > 0) return;
    for (INT4 i = 0; i < count; ++i) {
      char* to = WORK.WordChars(values + i * words + 1);
      std::memset(to, ' ', static_cast<size_t>(words) * 8);
      std::memcpy(to, found[static_cast<size_t>(i)].data(), static_cast<size_t>(width));
    }
    return;
  }
  // Numeric categories ascending, the missing value left out.
  std::vector<double> found;
  for (INT4 i = 1; i <= a.rows; ++i) {
    const double v = WORK.Word(a.data + i);
    if (v != kMissingValue) found.push_back(v);
  }
  std::sort(found.begin(), found.end());
  // unique drops only neighbouring equals, which is why the sort comes first: 3, 1, 3 becomes 1,
  // 3.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  count = static_cast<INT4>(found.size());
  WRKGET(std::max(count, INT4{1}), kWorkDoubles, values, WORK);
  if (mErrorState().IERROR > 0) return;
  for (INT4 i = 0; i < count; ++i) WORK.SetWord(values + i + 1, found[static_cast<size_t>(i)]);
  // With no values at all, both limits stay missing.
  if (count > 0) minimum = found.front(), maximum = found.back();
}

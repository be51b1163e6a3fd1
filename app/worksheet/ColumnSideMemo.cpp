// What the passes at the start of every command last saw of the columns (see
// ColumnSideMemo.h).
#include "worksheet/ColumnSideMemo.h"

#include <algorithm>
#include <utility>

#include "worksheet/CurrentVariables.h"
#include "worksheet/MacroVariableQuery.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Lets the passes at the start of a command skip the columns when nothing differs from what the
// last passes left. One static memo carries that state: the scope's constructor compares the
// current worksheet with it, mColumnPassesMaySkip tests the lookup stamps again while the passes
// run, and the destructor notes the new state for the next command. Because the memo is shared, a
// scope that ends also clears `unchanged` for a scope around it.
void StoredExtent(const Worksheet& worksheet, INT4 (&extent)[4]) {
  const DE& de = worksheet.editorState;
  extent[0] = de.i4FirstCol;
  extent[1] = de.i4LastCol;
  extent[2] = de.i4LastRow;
  extent[3] = de.i4ColsInUse;
}

// The running local macro's flags of the columns, or nullptr outside one.
const char* LocalColumnFlags() { return mInLocalMacro() ? mMacroVariableQuery().localColumnFlags() : nullptr; }

// The memo's worksheet pointer is only compared, never followed. Any doubt, such as macro flags
// that cannot be read, answers false, which costs a full pass but misses no change.
bool AsNoted(const ColumnSideMemo& memo, const Worksheet* worksheet) {
  if (!memo.noted || !worksheet || worksheet != memo.worksheet || memo.local != (mInLocalMacro() != MFALSE))
    return false;
  if (memo.local) {
    const char* flags = LocalColumnFlags();
    if (!flags || !std::equal(memo.localColumns.begin(), memo.localColumns.end(), flags)) return false;
  }
  if (worksheet->mGetLookupStamp(VT_COL) != memo.columnStamp || worksheet->mGetLookupStamp(VT_MAT) != memo.matrixStamp)
    return false;
  INT4 extent[4];
  StoredExtent(*worksheet, extent);
  return std::equal(std::begin(extent), std::end(extent), std::begin(memo.extent));
}

}  // namespace

ColumnSideMemo& mColumnSideMemo() {
  static ColumnSideMemo memo;
  return memo;
}

ColumnPassesScope::ColumnPassesScope(bool countsOnly) {
  ColumnSideMemo& memo = mColumnSideMemo();
  const Worksheet* worksheet = mGetCurrentWorksheet();
  memo.unchanged = AsNoted(memo, worksheet);
  memo.countsOnly = countsOnly;
  // These are read only while `unchanged` is true, and then they equal the worksheet's own stamps.
  memo.startColumnStamp = memo.columnStamp;
  memo.startMatrixStamp = memo.matrixStamp;
}

ColumnPassesScope::~ColumnPassesScope() {
  ColumnSideMemo& memo = mColumnSideMemo();
  const bool passedOver = memo.unchanged;
  memo.unchanged = false;
  // The exchange resets countsOnly on either path. Returning here keeps the older note: with a
  // note at column stamp 12 and the worksheet now at 15, the next full passes still see a
  // difference and run.
  if (std::exchange(memo.countsOnly, false) && !passedOver) return;
  const Worksheet* worksheet = mGetCurrentWorksheet();
  memo.noted = worksheet != nullptr;
  if (!worksheet) return;
  memo.worksheet = worksheet;
  memo.columnStamp = worksheet->mGetLookupStamp(VT_COL);
  memo.matrixStamp = worksheet->mGetLookupStamp(VT_MAT);
  memo.local = mInLocalMacro() != MFALSE;
  if (memo.local) {
    // Flags that cannot be read leave nothing noted: the next passes run.
    const char* flags = LocalColumnFlags();
    if (flags) std::copy(flags, flags + memo.localColumns.size(), memo.localColumns.begin());
    else memo.noted = false;
  }
  StoredExtent(*worksheet, memo.extent);
}

void ColumnPassesScope::cancel() { mColumnSideMemo().unchanged = false; }

bool mColumnPassesMaySkip() {
  ColumnSideMemo& memo = mColumnSideMemo();
  if (!memo.unchanged) return false;
  const Worksheet* worksheet = mGetCurrentWorksheet();
  // While `unchanged` is true the memo's worksheet is not null, so a missing current worksheet
  // fails the first comparison and is not dereferenced.
  if (worksheet != memo.worksheet || worksheet->mGetLookupStamp(VT_COL) != memo.startColumnStamp ||
      worksheet->mGetLookupStamp(VT_MAT) != memo.startMatrixStamp)
    memo.unchanged = false;
  return memo.unchanged;
}

void mColumnPassesLookedAgain() {
  ColumnSideMemo& memo = mColumnSideMemo();
  const Worksheet* worksheet = mGetCurrentWorksheet();
  if (!memo.unchanged || !worksheet) return;
  // Call this directly after the passes' own lookups, since a stamp taken by anything else before
  // it is accepted too.
  memo.startColumnStamp = worksheet->mGetLookupStamp(VT_COL);
  memo.startMatrixStamp = worksheet->mGetLookupStamp(VT_MAT);
}

// The scratch columns the column sort borrows (see ScratchColumns.h).
#include "compute/ScratchColumns.h"

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {

// The default lending keeps no list of what is lent: take scans this range, both ends included,
// from the lowest number each time, and only a column's in-use state tells it apart, so giveBack
// has to erase the column to make it available again.
constexpr INT4 kFirstScratchColumn = 500;
constexpr INT4 kLastScratchColumn = 1000;

constinit ServiceSlot<ScratchColumns> g_columns;

}  // namespace

INT4 ScratchColumns::take(WorkArea&) { return mFirstUnusedScratchColumn(); }
void ScratchColumns::giveBack(INT4 c) { mEraseScratchColumn(c); }

ScratchColumns& mScratchColumns() { return g_columns.get(); }
void mSetScratchColumns(ScratchColumns* columns) { g_columns.install(columns); }

INT4 mFirstUnusedScratchColumn() {
  for (INT4 k = kFirstScratchColumn; k <= kLastScratchColumn; ++k)
    if (!mIsRCInUse(VT_COL, k)) return k;
  return -1;
}

void mEraseScratchColumn(INT4 c) {
  const INT4 here = 0;
  const INT4 kind = VT_COL;
  VARERA(kind, c, here, mWorkArea());
}

// The worksheet-level display record (see WorksheetDisplayRecord.h).
#include "compute/WorksheetDisplayRecord.h"

#include <cstring>

#include "worksheet/DataEditorAccess.h"

namespace {

// Copies the current worksheet's window state into a flat array of words and back again. Reading
// fills the whole record; writing back checks the words against their ranges before storing them,
// so a damaged record changes only the parts that pass.
constexpr INT4 kColumns = 1000;

bool InRange(INT4 value, INT4 low, INT4 high) { return value >= low && value <= high; }

}  // namespace

void mDEGetWorksheetDisplay(INT4* record) {
  // Clears the words that no assignment below fills, 7 to 14.
  std::memset(record, 0, kWorksheetDisplayWords * sizeof(INT4));
  const DE& de = mReadCurrentDE();
  record[0] = de.i4ActiveCol;
  record[1] = de.i4ActiveRow;
  record[2] = de.i4LeftCol;
  record[3] = de.i4TopRow;
  record[4] = de.bIsCompressed ? 1 : 0;
  record[5] = de.i4DefaultColWidth;
  record[6] = de.i4EntryDirection;
}

void mDESetWorksheetDisplay(const INT4* record) {
  DE* de = mCurrentDE();
  if (de == nullptr) return;
  // Column and row are taken as a pair: with column 5 and row 0, neither changes.
  if (InRange(record[0], 1, kColumns) && record[1] >= 1) {
    de->i4ActiveCol = record[0];
    de->i4ActiveRow = record[1];
  }
  if (InRange(record[2], 1, kColumns)) de->i4LeftCol = record[2];
  if (record[3] >= 1) de->i4TopRow = record[3];
  // A 2 here keeps the present flag instead of counting as false.
  if (InRange(record[4], 0, 1)) de->bIsCompressed = record[4] == 1 ? MTRUE : MFALSE;
  if (InRange(record[5], 1, 80)) de->i4DefaultColWidth = record[5];
  if (InRange(record[6], 0, 1)) de->i4EntryDirection = record[6];
}

void mDESetWorksheetDisplayOld(const INT4*) {}
void mDESetColumnDisplayOld(INT4, const INT4*) {}

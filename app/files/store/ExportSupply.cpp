// The export supply (see ExportSupply.h).
#include "files/store/ExportSupply.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/TransferColumns.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Presents the worksheet's columns in use to the library's writer as a grid of transfer rows and
// columns counted from 0. The preparation makes one entry per column and sets the grid's size in
// the shared preview record, and it has to run before the supply callback, which looks up its
// column in those entries. Each requested cell is then read from the worksheet and passed through
// the missing-value choices of the shared save options. The number of the worksheet column is kept
// in the entry, since unused columns leave gaps between the two numberings.
constexpr INT4 kColumn = 3;

_EFILEOPTIONS* SaveOptions() { return mEFileRecords().save.get(); }
bool NamesWritten() { return SaveOptions() && SaveOptions()->u4VarNames != 0; }

// The columns in use, lowest first.
template <class Visit>
void ForEachColumnInUse(Visit visit) {
  for (INT4 c = mGetFirstColID(); c <= mGetLastColID(); ++c)
    if (mIsRCInUse(kColumn, c)) visit(c);
}

UINT4 TypeOf(INT4 c) {
  // Text is tested first; a column that is neither text nor date/time counts as numeric.
  if (mIsRCText(kColumn, c)) return DT_STRING;
  return mIsRCDateTime(kColumn, c) ? DT_DATETIME : DT_REAL;
}

// The number of components of the column's date/time format.
UINT4 DateTimeComponents(INT4 c) {
  TimeFormatRecord record{};
  mGetRCDateFmt(kColumn, c, &record);
  mTimeCls* object = mTimeProgramObject();
  // Unpacking loads the column's format into the program-wide date/time object, replacing the
  // format it held. Without an object, or when the format cannot be unpacked, the count is 0.
  return object && mTimeFmtUnpack(object, &record) ? static_cast<UINT4>(object->componentCount) : 0;
}

void SupplyText(_DATATYPE& cell, const COLUMNINFO& entry, INT4 row) {
  cell.u4Type = DT_STRING;
  mGetColCellText(static_cast<INT4>(entry.u4WorksheetColumn), row, nullptr, cell.tValue, sizeof cell.tValue);
  const _EFILEOPTIONS* o = SaveOptions();
  // The comparison covers at most 80 characters and respects case. An empty source text matches
  // nothing, so empty cells are left as they are.
  if (o && strncmp(cell.tValue, o->tTextMissingFrom, 80) == 0 && o->tTextMissingFrom[0] != '\0') {
    memset(cell.tValue, 0, sizeof cell.tValue);
    memcpy(cell.tValue, o->tTextMissingTo, strnlen(o->tTextMissingTo, 80));
  }
}

// With a source of kind 1 the missing value itself goes out as a number.
void SupplyNumber(_DATATYPE& cell, const COLUMNINFO& entry, INT4 row) {
  const double value = mGetColCellValue(static_cast<INT4>(entry.u4WorksheetColumn), row, nullptr);
  cell.u4Type = DT_REAL;
  cell.dValue = value;
  const _EFILEOPTIONS* o = SaveOptions();
  if (!o) return;
  const bool missing = value == kMissingValue;
  // Source kind 0 looks for missing values, kind 1 for a given number. With kind 1, source -99 and
  // target kind 0, a stored -99 goes out as DT_MISSING while other numbers pass unchanged.
  const bool matches = (missing && o->u4NumMissingFromKind == 0) ||
                       (!missing && o->u4NumMissingFromKind == 1 && value == o->dNumMissingFrom);
  if (!matches) return;
  if (o->u4NumMissingToKind == 0) {
    cell.u4Type = DT_MISSING;
    cell.dValue = 0;
  } else {
    cell.dValue = o->dNumMissingTo;
  }
}

}  // namespace

UINT4 mLongestColumn() {
  INT4 longest = 0;
  ForEachColumnInUse([&](INT4 c) { longest = std::max(longest, mGetRCRowCt(kColumn, c)); });
  return static_cast<UINT4>(longest);
}

INT4 mPrepareExportColumns(const char* fileName) {
  UINT4 count = 0;
  bool anyData = false;
  // Columns are counted first because the entries are allocated for an exact number.
  ForEachColumnInUse([&](INT4 c) {
    ++count;
    anyData = anyData || mGetRCRowCt(kColumn, c) > 0;
  });
  // Columns without data can still be saved when names are written, as the names row is then the
  // content.
  if (count == 0 || (!anyData && !NamesWritten())) {
    const std::string text = std::string("No data to save. File ") + (fileName ? fileName : "") + " not created.";
    mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (!mAllocateColumnEntries(count)) return 0;
  _PREVIEWINFO& p = *mEFileRecords().preview;
  // With a longest column of 10 rows and names written, the transfer has 11 rows: row 0 for the
  // names, rows 1 to 10 for the data.
  p.u4Rows = mLongestColumn() + (NamesWritten() ? 1 : 0);
  p.u4Cols = count;
  p.u4MergeOffset = 0;
  UINT4 index = 0;
  ForEachColumnInUse([&](INT4 c) {
    const UINT4 type = TypeOf(c);
    char name[40] = {};
    if (NamesWritten()) mGetRCNameBufC(kColumn, c, 31, name, 2, FMT_LEFT);
    if (!name[0])
      snprintf(name, sizeof name, type == DT_DATETIME ? "C%lu-D" : type == DT_STRING ? "C%lu-T" : "C%lu",
               static_cast<unsigned long>(c));
    mResetColumnEntry(index, type, name);
    COLUMNINFO* entry = nullptr;
    mEFileGetColumnInfo(index, &entry);
    entry->u4Length = static_cast<UINT4>(mGetRCRowCt(kColumn, c));
    entry->u4WorksheetColumn = static_cast<UINT4>(c);
    // The width has two meanings: the number of format components for a date/time column, the text
    // width for others.
    entry->u4Width = type == DT_DATETIME ? DateTimeComponents(c) : static_cast<UINT4>(mGetRCTextWidth(kColumn, c));
    ++index;
  });
  return 1;
}

void mSupplyExportCell(_DATATYPE& cell, UINT4 row, UINT4 column) {
  memset(&cell, 0, sizeof cell);
  cell.u4Row = row;
  cell.u4Col = column;
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(column, &entry)) return;
  const bool names = NamesWritten();
  if (names && row == 0) {
    cell.u4Type = DT_STRING;
    memcpy(cell.tValue, entry->tName, strnlen(entry->tName, sizeof entry->tName - 1));
    return;
  }
  // Worksheet rows count from 1. With names, transfer row 1 is worksheet row 1; without them,
  // transfer row 0 is.
  const UINT4 worksheetRow = names ? row : row + 1;
  if (worksheetRow > entry->u4Length) return;  // past the column's end: missing
  const INT4 r = static_cast<INT4>(worksheetRow);
  if (entry->u4Type == DT_STRING) {
    SupplyText(cell, *entry, r);
  } else if (entry->u4Type == DT_DATETIME) {
    TimeFormatRecord record{};
    mGetRCDateFmt(kColumn, static_cast<INT4>(entry->u4WorksheetColumn), &record);
    // Puts this column's format into the shared object, so that a formatter working on that object
    // prints the value in it.
    mTimeFmtUnpack(mTimeProgramObject(), &record);
    cell.u4Type = DT_DATETIME;
    cell.dValue = mGetColCellValue(static_cast<INT4>(entry->u4WorksheetColumn), r, nullptr);
  } else {
    SupplyNumber(cell, *entry, r);
  }
}

INT2 mExportSupplyCell(_DATATYPE* cell, UINT4 row, UINT4 column, MCALLERWORD) {
  const _PREVIEWINFO* p = mEFileRecords().preview.get();
  if (!cell || !p || row >= p->u4Rows || column >= p->u4Cols) return 0;
  mSupplyExportCell(*cell, row, column);
  // A queued run-time error turns the answer to 0 even though the cell has been filled.
  return mGetRunTimeErrorCount() == 0 ? 1 : 0;
}

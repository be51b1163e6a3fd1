// The import drivers and cell callback (see ImportDriver.h).
#include "files/store/ImportDriver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/DateTimeCallbacks.h"
#include "files/store/ImportColumns.h"
#include "files/store/ProjectServices.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "interp/InterpreterAccess.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kMostColumns = 1000;
constexpr INT4 kReserveCells = 2000;
constexpr UINT4 kPreviewRows = 101;
// Marks the first data row as not yet seen. Being the largest UINT4, it lies beyond any usable row
// index, and mSettleImportRows turns it into row 0.
constexpr UINT4 kUnset = 0xFFFFFFFFu;
constexpr INT4 kColumn = 3;
constexpr INT4 kMissingConstant = 998, kEConstant = 999, kPiConstant = 1000;

// Creates the record on first use, so callers need no null check. The record is shared by the
// passes and the callback, and a change made here is seen by all of them.
_PREVIEWINFO& Preview() {
  EFileRecords& r = mEFileRecords();
  if (!r.preview) r.preview = std::make_unique<_PREVIEWINFO>();
  return *r.preview;
}
_EFILEOPTIONS& Options() {
  EFileRecords& r = mEFileRecords();
  if (!r.open) r.open = std::make_unique<_EFILEOPTIONS>();
  return *r.open;
}
ImportCallbackState& State() { return mImportCallbackState(); }

// Turns the run-time error count into the callback's answer: an error pushed by a routine that
// returns nothing still stops the pass.
INT2 GoOn() { return mGetRunTimeErrorCount() == 0 ? 1 : 0; }

void Inform(const std::string& text, const char* caption) {
  mMessageBox(text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

// The text is cut at 511 characters by the buffer.
std::string Printf(const char* format, auto... values) {
  char text[512];
  snprintf(text, sizeof text, format, values...);
  return text;
}


// A pass that succeeded without a dimensions cell read a file that tells no extent, so
// that none of its cells could be placed: it is refused as a damaged file rather than
// becoming an empty worksheet in silence.
INT4 WithDimensions(INT4 done) {
  if (!done || State().dimensionsSeen) return done;
  const INT4 code = rterr::kCorruptFile;
  mPushRunTimeError(&code);
  // Tells the drivers that the failure is already accounted for, so they do not add the library's
  // own error report.
  State().ownMessage = MTRUE;
  return 0;
}

INT4 ConvertFrom(const char* fileName) {
  // Has to be cleared before each pass: left set by the sizing pass, it would make Dimensions pass
  // over the data pass's extent and WithDimensions accept a pass that had none.
  State().dimensionsSeen = MFALSE;
  return WithDimensions(EFileConvertFrom(mEFileDateObject(), mEFileDateLayout, mEFileDateParse, mEFileDateSetFormat,
                                         mEFileSession(), nullptr, fileName, mImportCellCallback,
                                         Preview().i4SizingPass));
}

// The dimensions cell of a pass. The data pass's counts never exceed the sizing
// pass's, so that no cell of the data pass indexes past the column entries made.
INT2 Dimensions(_DATATYPE& cell) {
  _PREVIEWINFO& p = Preview();
  ImportCallbackState& s = State();
  if (s.dimensionsSeen) return 1;  // one per pass: a second is passed over
  s.dimensionsSeen = MTRUE;
  if (!p.i4SizingPass) {
    // With a sizing pass of 1200 columns, sizedColumns is 1000 after the cut in
    // mCheckImportCapacity. The data pass then gets min(1200, 1000) = 1000, so the box about
    // ignored columns does not appear a second time.
    cell.u4Row = std::min(cell.u4Row, s.sizedRows);
    cell.u4Col = std::min(cell.u4Col, s.sizedColumns);
  } else {
    s.sizedRows = cell.u4Row;
  }
  // Comes before the extent is copied, because the check may lower cell.u4Col in place.
  if (!mCheckImportCapacity(cell)) return 0;
  p.u4Rows = cell.u4Row;
  p.u4Cols = cell.u4Col;
  if (p.i4Merge && !mPlaceMergedColumns()) {
    // The user has answered No to overwriting columns, so no error report should follow.
    s.ownMessage = MTRUE;
    return 0;
  }
  // The old worksheet is erased only here, in the data pass and after the capacity check. A file
  // refused in the sizing pass therefore leaves the user's columns as they were.
  if (!p.i4SizingPass && !p.i4Merge && !mResetWorksheetForImport()) {
    mReportWorksheetTooSmall();
    return 0;
  }
  if (p.i4SizingPass) {
    s.sizedColumns = p.u4Cols;
    mAdjustImportOptions();
    if (!mAllocateColumnEntries(p.u4Cols + 1)) return 0;
    mDeleteNameTables();
    if (p.i4Preview) {
      const UINT4 columns = p.u4Cols;
      if (mAllocateCellBuffer(std::min(p.u4Rows, kPreviewRows), columns)) return 1;
      // Out of memory is pushed only when the allocation recorded no error itself, so that a more
      // exact error is not hidden.
      if (mGetRunTimeErrorCount() == 0) {
        const INT4 code = rterr::kOutOfMemory;
        mPushRunTimeError(&code);
      }
      return 0;
    }
  }
  return GoOn();
}

// Returns 1 on every path: a stray cell is dropped, not a reason to stop. The box is left out in
// the data pass, for column indexes from 1000 on, which exceed the worksheet's limit anyway, and
// for rows past the end in a preview not yet sized. Otherwise it appears once, until a driver
// clears rangeNoted.
INT2 OutsideTheExtent(const _DATATYPE& cell) {
  _PREVIEWINFO& p = Preview();
  ImportCallbackState& s = State();
  if (!p.i4SizingPass || cell.u4Col >= kMostColumns) return 1;
  if (p.i4Preview && !p.i4Sized && cell.u4Row >= p.u4Rows) return 1;
  if (!s.rangeNoted) {
    Inform("Cells outside of expected range ignored.", mProgramTitle());
    s.rangeNoted = MTRUE;
  }
  return 1;
}

void EraseAll(INT4 kind) {
  // Both bounds are read before the loop, so erasing variables cannot move its end.
  const INT4 first = mGetFirstVarID(kind), last = mGetLastVarID(kind);
  for (INT4 number = first; number <= last; ++number) mEraseVariable(kind, number);
}

}  // namespace

// One state for the whole program, through which the drivers and the callback share their flags.
// Two imports can therefore not run side by side.
ImportCallbackState& mImportCallbackState() {
  static ImportCallbackState state;
  return state;
}

// The dimensions cell is handled first because the range test below compares zero-based indexes
// with the extent it stores. Returning 0 stops the pass.
INT2 mImportCellCallback(_DATATYPE* cell, MCALLERWORD) {
  if (!cell) return 0;
  if (cell->u4Type == DT_DIMENSIONS) return Dimensions(*cell);
  _PREVIEWINFO& p = Preview();
  if (cell->u4Col >= p.u4Cols || cell->u4Row >= p.u4Rows) return OutsideTheExtent(*cell);
  if (!p.i4SizingPass) {
    if (mStoreImportedCell(*cell)) return GoOn();
    mReportWorksheetTooSmall();
    return 0;
  }
  // Outside a preview the library's first-cell notice gives the row directly. In a preview the row
  // is instead found by mNoteFirstDataRow as the lowest row of the cells sent.
  if (cell->u4Type == DT_FIRSTCELL && !p.i4Preview) {
    p.u4FirstDataRow = cell->u4Row;
    return DT_FIRSTCELL_ACK;
  }
  mNoteFirstDataRow(*cell);
  if (p.i4Preview) mPutPreviewCell(*cell, cell->u4Row, cell->u4Col);
  return GoOn();
}

// Expects the file's extent in the cell and may cut its column count. Without a merge the whole
// capacity counts as available, since the data pass empties the worksheet first. With a WRKSIZ of
// 52000 the capacity is 50000: 600 rows by 80 columns need 48000 cells and pass, 700 by 80 need
// 56000 and are refused. The product is taken before the cut to 1000 columns.
INT4 mCheckImportCapacity(_DATATYPE& cell) {
  ImportCallbackState& s = State();
  s.ownMessage = MFALSE;
  const int64_t capacity = static_cast<int64_t>(WRKSIZ(mWorkArea())) - kReserveCells;
  int64_t available = WRKAVL();
  int64_t needed = static_cast<int64_t>(cell.u4Row) * static_cast<int64_t>(cell.u4Col);
  if (!Preview().i4Merge) available = capacity;
  else needed += capacity - available;
  if (available < needed) {
    // The figures are limited for display: a worksheet smaller than the reserve shows 0 rather
    // than a negative count, and the need is held to 32 bits, the size of unsigned long on
    // Windows.
    Inform(Printf("Worksheet has %lu cells remaining and file requires %lu cells. Increase worksheet size and retry.",
                  static_cast<unsigned long>(std::max<int64_t>(available, 0)),
                  static_cast<unsigned long>(std::min<int64_t>(needed, 0xFFFFFFFF))),
           "Convert File");
    s.ownMessage = MTRUE;
    return 0;
  }
  if (cell.u4Col > kMostColumns) {
    Inform(Printf("Maximum number of Quorvex columns is %d.\nRemaining columns will be ignored.",
                  static_cast<int>(kMostColumns)),
           mProgramTitle());
    cell.u4Col = kMostColumns;
  }
  return 1;
}

// Returns the number of the column before the block, so the new columns begin one higher. Space
// after the last used column is preferred; the first inner gap of at least n is taken only when
// the end is nearly full. With columns 4 to 9 free, the last used column 995 and n = 5, 999 - 995
// = 4 is not above 5, so the result is 3 and columns 4 to 8 are filled.
UINT4 mFindFreeColumnBlock(UINT4 n) {
  INT4 last = 0, gap = 0, found = -1;
  for (INT4 c = mGetFirstColID(); c <= mGetLastColID(); ++c) {
    if (!mIsRCInUse(kColumn, c)) {
      ++gap;
      continue;
    }
    if (found < 0 && gap >= static_cast<INT4>(n)) found = last;
    last = c;
    gap = 0;
  }
  if (999 - last <= static_cast<INT4>(n) && found >= 0) return static_cast<UINT4>(found);
  return static_cast<UINT4>(last);
}

INT4 mPlaceMergedColumns() {
  _PREVIEWINFO& p = Preview();
  const UINT4 columns = p.u4Cols;
  const UINT4 offset = mFindFreeColumnBlock(columns);
  if (offset + columns <= kMostColumns) {
    p.u4MergeOffset = offset;
    return 1;
  }
  // Names the used columns that will be overwritten. With offset 990 and 12 columns, two are too
  // many: the text reads "s C989 - C990.", its "s" completing "column" in the messages, and the
  // merge offset becomes 988. With 11 columns it is just " C990."
  const std::string list = offset + columns - kMostColumns == 1
                               ? Printf(" C%d.", static_cast<int>(offset))
                               : Printf("%c C%d - C%d.", 's', static_cast<int>(kMostColumns + 1 - columns),
                                        static_cast<int>(offset));
  // A preview already sized keeps the offset it has and shows no second notice.
  if (p.i4Preview && p.i4Sized) return 1;
  if (p.i4Preview) {
    Inform(Printf("Merged worksheet set to overwrite existing\ncolumn%s", list.c_str()), mProgramTitle());
  } else if (mMessageBox(
                 Printf("Merged worksheet will overwrite existing\ncolumn%s\n\nDo you want to continue?", list.c_str())
                     .c_str(),
                 mProgramTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return 0;
  }
  p.u4MergeOffset = kMostColumns - columns;
  return 1;
}

// Keeps the lowest row holding a value, whatever order the cells come in: rows 4, 2, 7 leave 2.
// Other cell types do not count as data.
void mNoteFirstDataRow(const _DATATYPE& cell) {
  if (cell.u4Type != DT_REAL && cell.u4Type != DT_STRING && cell.u4Type != DT_DATETEXT && cell.u4Type != DT_DATETIME)
    return;
  UINT4& first = Preview().u4FirstDataRow;
  first = first == kUnset ? cell.u4Row : std::min(first, cell.u4Row);
}

// Needs the extent already stored in Preview().u4Rows. Rows the user entered count from 1, with 0
// for none, while the indexes count from 0: an entered 5 becomes index 4, and falls back to 0 in a
// file of 4 rows. For the two file types tested first, entered values are cleared beforehand so
// that they never reach the indexes.
void mAdjustImportOptions() {
  _EFILEOPTIONS& o = Options();
  const UINT4 rows = Preview().u4Rows;
  if (o.u4DetectedFileType == FILE_QXW_PRE12 || o.u4DetectedFileType == FILE_QXT) {
    o.u4NumberOfRows = 0;
    o.u4IgnoreBlankRows = 0;
    o.u4NumMissingFromKind = 0;
    o.u4NumMissingToKind = 0;
    o.u4NamesRowEntered = 0;
    o.u4FirstRowEntered = 0;
    o.tTextMissingFrom[0] = '\0';
    o.tTextMissingTo[0] = '\0';
  }
  if (o.u4NamesRowEntered) o.u4NamesRowIndex = o.u4NamesRowEntered - 1;
  if (o.u4FirstRowEntered) o.u4FirstRowIndex = o.u4FirstRowEntered - 1;
  if (o.u4NamesRowIndex >= rows) o.u4NamesRowIndex = 0;
  if (rows <= o.u4FirstRowIndex) o.u4FirstRowIndex = 0;
}

// A file without data leaves the first data row unset: it counts as row 0.
void mSettleImportRows() {
  _EFILEOPTIONS& o = Options();
  const UINT4 first = Preview().u4FirstDataRow == kUnset ? 0 : Preview().u4FirstDataRow;
  // Rows that were given stand; the others follow from the first data row. With first = 2 and
  // names wanted, the names row is 2 and the data begin at 3; without names they begin at 2.
  if (o.u4VarNames && !o.u4NamesRowGiven) o.u4NamesRowIndex = first;
  if (!o.u4FirstRowGiven) o.u4FirstRowIndex = o.u4VarNames ? o.u4NamesRowIndex + 1 : first;
}

INT4 mResetWorksheetForImport() {
  EraseAll(kColumn);
  EraseAll(2);
  // Set again after both erasures, so that these three constants are present in the emptied
  // worksheet.
  mSetConstValue(kPiConstant, 3.14159265358979323846);
  mSetConstValue(kEConstant, 2.71828182845904523536);
  mSetConstValue(kMissingConstant, kMissingValue);
  WRKPK0(mWorkArea());
  return Failed() ? 0 : 1;
}

void mReportWorksheetTooSmall() {
  RESERR();
  Inform("Unable to load entire worksheet.  Increase worksheet size and retry.", "Load Worksheet");
}

namespace {

// The two passes of an import, each read by pass: a sizing pass (or the preview's
// only pass), then the data pass.
INT4 TwoPassImport(INT4 previewOnly, const std::function<INT4()>& pass) {
  mFreeTransferState();
  WaitCursor wait;
  _PREVIEWINFO& p = Preview();
  ImportCallbackState& s = State();
  // An import starts from nothing: no extent is left from the file before.
  p.i4Sized = 0;
  p.u4FirstDataRow = kUnset;
  p.u4Rows = p.u4Cols = 0;
  s.sizedRows = s.sizedColumns = 0;
  s.ownMessage = MFALSE;
  INT4 done = EFileGetOptionSettings(mEFileSession(), 1, &Options(), &p);
  if (!done) {
    mReportEFileError();
    return 0;
  }
  p.i4Preview = previewOnly;
  p.i4SizingPass = 1;
  done = pass();
  if (done) {
    // Cleared before the data pass, because the callback and Dimensions choose between sizing and
    // storing by this flag.
    p.i4SizingPass = 0;
    if (!previewOnly) p.u4Rows = s.sizedRows;
    // Belongs between the passes: the first data row is known only once the sizing pass has ended,
    // and the data pass works with the settled rows.
    mSettleImportRows();
    if (!previewOnly) done = pass();
  }
  if (!done && !s.ownMessage) mReportEFileError();
  // Cleared here too for the case of a failed sizing pass, which skips the clearing above.
  p.i4SizingPass = 0;
  s.rangeNoted = MFALSE;
  return done ? 1 : 0;
}

// One pass over a worksheet item of a project file, read by the project object in
// the library's session record.
INT4 ProjectPass(const char* project, const char* item) {
  State().dimensionsSeen = MFALSE;
  return WithDimensions(mReadInSessionRecord(mEFileSession(), [&] {
    return mProjectObject().readWorksheet(project, item, mImportCellCallback, &Options(), Preview().i4SizingPass);
  }));
}

}  // namespace

// The pass runs before this returns, so the file name need only stay valid for the call.
INT4 mEFileImport(const char* fileName, INT4 previewOnly) {
  return TwoPassImport(previewOnly, [fileName] { return ConvertFrom(fileName); });
}

INT4 mImportProjectWorksheet(const char* project, const char* item, INT4 previewOnly) {
  EFileRecords& r = mEFileRecords();
  // The first import saves the open options and later ones restore that copy. Without this, the
  // row indexes and cleared settings that an import writes into the options would carry over to
  // the next worksheet.
  if (!r.copyTaken) {
    mSaveOpenOptions();
    r.copyTaken = MTRUE;
  } else {
    mRestoreOpenOptions();
  }
  return TwoPassImport(previewOnly, [project, item] { return ProjectPass(project, item); });
}

// Runs the data pass alone, so a TwoPassImport must have succeeded before: it relies on the sized
// extent, the settled rows and the cleared sizing flag left by it. Dimensions still limits the new
// extent to the sized one.
INT4 mEFileImportDataPass(const char* fileName) {
  WaitCursor wait;
  _PREVIEWINFO& p = Preview();
  p.u4Rows = State().sizedRows;
  // Cleared before the pass because a failure may come before any dimensions cell, and a flag left
  // from an earlier import would then suppress the error report.
  State().ownMessage = MFALSE;
  const INT4 done = ConvertFrom(fileName);
  if (!done && !State().ownMessage) mReportEFileError();
  State().rangeNoted = MFALSE;
  return done ? 1 : 0;
}

// Imports through the data file library: the cell callback that every import hands
// the library and the drivers around it. An import of a file runs two passes, a
// sizing pass that learns the file's extent and first data row (and, for a preview,
// fills the cell buffer), then a data pass whose cells become worksheet columns. The
// callback checks the worksheet's room, places merged columns beside the used ones,
// and drops cells outside the extent. The export's supply callback is
// mExportSupplyCell (ExportSupply.h).
#pragma once
#include "filelib/include/qvxfile.h"

// What the callback keeps between cells.
struct ImportCallbackState {
  UINT4 sizedRows = 0;     // the row count of the last dimensions cell of a sizing pass
  UINT4 sizedColumns = 0;  // its column count: the column entries made
  MBOOL ownMessage = MFALSE;  // the callback told the user itself why it refused
  MBOOL rangeNoted = MFALSE;  // the note on cells outside the extent was shown
  MBOOL dimensionsSeen = MFALSE;  // this pass had its dimensions cell
};
ImportCallbackState& mImportCallbackState();

// The two-pass import of the file (previewOnly: one pass into the cell buffer); 1 on
// success, else 0 with the library's error queued unless the callback spoke itself.
INT4 mEFileImport(const char* fileName, INT4 previewOnly);
// The two passes over the named worksheet item of a project file, read by the project
// object in place of the library. The first such import of a flow keeps the open
// options as the saved ones (and notes the copy taken); later ones start again from
// that copy, which the flow puts back when it ends.
INT4 mImportProjectWorksheet(const char* project, const char* item, INT4 previewOnly);
// The data pass alone, after a sizing pass and column choice made earlier.
INT4 mEFileImportDataPass(const char* fileName);
// The cell callback of every import.
INT2 mImportCellCallback(_DATATYPE* cell, MCALLERWORD user);

// The column after which n new columns are placed (0: from C1): the first gap of n
// unused numbers between used columns when fewer than n + 1 numbers remain above the
// last used column, else that last column.
UINT4 mFindFreeColumnBlock(UINT4 n);
// At a dimensions cell: 1 when the worksheet has room for the cells (columns past
// C1000 cut, with a note), else 0 after the box that says how many cells are left.
INT4 mCheckImportCapacity(_DATATYPE& cell);
// The merge column offset of the transfer; 0 when the user refused to overwrite.
INT4 mPlaceMergedColumns();
void mNoteFirstDataRow(const _DATATYPE& cell);
// The open options settled after the sizing pass's dimensions and between passes.
void mAdjustImportOptions();
void mSettleImportRows();
// Before the data of an open: the current worksheet emptied; 1 unless an error is
// pending.
INT4 mResetWorksheetForImport();
void mReportWorksheetTooSmall();

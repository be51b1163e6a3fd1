// Blocks of typed column records, the format of the Data window's own clipboard
// data and of its undo: a movable memory block holding a header record (tag 1, 64
// bytes), one column record per column (tag 2, 84 bytes and the rows' values) and
// an end record (tag 0); every record starts with its tag and payload length, all
// integers 32-bit.
//
// Applying a block to the current worksheet carries out each column record's
// operation (inserting its rows, or deleting the rows it names) and answers the
// block that undoes all of it.
#pragma once
#include "qvxtypes.h"

constexpr INT4 kClipBlockVersion = 2;
constexpr INT4 kClipHeaderSize = 64;
constexpr INT4 kClipColumnRecordSize = 84;

// A rectangle of cells: first and last column, first and last row (row 0 the
// names row).
struct DECellRect {
  INT4 c0, r0, c1, r1;
};

// The current selection as a rectangle: whole columns give rows 0 to their longest
// row count, whole rows the columns from the first to the last in use.
DECellRect mDEGetSelectionRect();

// A block with the values of the rectangle (rows past a column's end are missing or
// blank, in the column's format); the columns are taken with mDENextColumn. Null
// when memory fails.
MHANDLE mDEBuildDataBlock(INT4 c0, INT4 r0, INT4 c1, INT4 r1);
// A block of records that delete the rectangle's rows (no values).
MHANDLE mDEBuildShapeBlock(INT4 c0, INT4 r0, INT4 c1, INT4 r1);

// Applies the block in the mode (insertOp, deleteOp; 3 is taken as insertOp) to
// the current selection (useSelection), to the destination (useDestination), or to
// the block's own rectangle; restoreSelection brings back the selection recorded in
// the block; noRefresh leaves the Data window as it is. Answers the undo block, or
// null when nothing could be applied (a malformed block, no room).
MHANDLE mDEApplyBlock(MHANDLE block, INT4 mode, MBOOL useSelection, MBOOL restoreSelection, MBOOL useDestination,
                      MBOOL noRefresh, const DECellRect* destination);

// The conversion bookkeeping of a paste, on the current editor: operation 0 sets
// bit `index`, 1 clears it, 2 answers it; 3 sets and 4 clears the bytes that hold
// the first `index` bits (never past the 1000-bit set), 5 answers 1 when any of
// them is set. Another operation fails an assertion and answers 0.
MBOOL mDEBitSetOp(INT4 operation, INT4 index);

// The values a paste converted to missing: kConversionReset clears the counts,
// kConvertedNumeric and kConvertedDateTime count one, kConversionShow shows a
// notice for each count that is not 0 (numeric first) and clears it.
constexpr INT4 kConvertedNumeric = 0, kConvertedDateTime = 2;
constexpr INT4 kConversionReset = 1000, kConversionShow = 1001;
void mDEConversionNotice(INT4 code);

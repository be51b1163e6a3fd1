// The column block operations that the clipboard and the editor's undo apply column
// by column: a block of rows inserted into one column (whole and partial repeats)
// or a run of rows deleted. Applying a record rewrites it into the record that undoes
// it, which then holds the rows it saved.
#pragma once
#include "qvxtypes.h"

// One column operation. In the clipboard's block the first twelve words are written
// as 32-bit words followed by a zero word for the handle; in memory the handle of
// the saved rows is pointer-sized.
struct DEColumnRecord {
  INT4 column;
  INT4 operation;   // insertOp, deleteOp (CellEdits.h); 0 when nothing is to be done
  INT4 firstRow;    // 1 or more
  INT4 rowCount;    // rows of the block
  INT4 dataRows;    // how many of them carry values
  INT4 length;      // the column's row count when the record was made
  INT4 formatType;  // 0 text rows, any other doubles (3 date/time)
  INT4 rowBytes;    // 8 for doubles, the text stride
  INT4 textWidth;   // 0 for doubles
  UINT4 dateFormat[3];
  MHANDLE rows;     // movable block of the rows (row bytes x rows); null: no values
};

// Block operation results.
constexpr INT4 kBlockDone = 0;
constexpr INT4 kBlockTextIntoNumbers = 1;
constexpr INT4 kBlockNumbersIntoText = 2;
constexpr INT4 kBlockNoRoom = 3;

// Applies the record to its column of the current worksheet: repeats copies of an
// inserted block wholeRepeats times followed by its first partialRows rows. notNameRow
// 0 (the block includes the names row) carries out even an operation that moves no
// rows. On success the record becomes its inverse and owns the rows it saved (the
// caller frees them); on a refusal (1, 2) or no room (3) the column is unchanged.
INT4 mDEColumnBlockOp(DEColumnRecord& record, MBOOL notNameRow, INT4 wholeRepeats, INT4 partialRows);

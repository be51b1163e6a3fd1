// The three kinds of worksheet variable: columns (kind 3), stored constants (kind 2,
// created holding the unset marker) and matrices (kind 4). Each writes and reads
// itself through its record of the worksheet file.
#pragma once
#include "worksheet/ColumnDisplay.h"
#include "worksheet/WorkVariable.h"

class WorkColumn : public WorkVariable {
 public:
  WorkColumn();
  WorkColumn(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;

  // ---- display (ColumnDisplay.cpp). These work on a column of the current
  // worksheet: the format type is read and changed through the access layer by the
  // column's own number. Rows count from 1; every buffer receives at most
  // bufferSize - 1 characters and a terminator, and lengthOut the length written.

  // The cell's text padded with blanks or cut to the format's display width: a
  // number right-aligned as the data editor writes it, a text left-aligned; blanks
  // for a row outside the column.
  void mGetCellDisplayText(INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize);
  // The same at the column's print width (a number) or text width (a text). column
  // is the column's own number.
  void mFormatCellText(INT4 row, INT4 column, char* buffer, INT4* lengthOut, INT4 bufferSize);
  // The value written with the format of the column numbered column (its own):
  // date/time, exponential, or fixed decimal (every other type).
  void mFormatValue(double value, char* buffer, INT4* lengthOut, INT4 column, INT4 bufferSize);
  // Chooses a fixed-decimal or exponential format and its decimals from the values
  // (text and date/time columns keep their type) and fits the width; 1 when the
  // format type or the number of decimals changed, else 0.
  MBOOL mChooseAutomaticFormat();
  // The column's cells are texts: it records a text width, or its local store holds
  // texts (all empty ones record no width). A numeric column's storage can take a
  // text column's values in place before its data type is read again, so the width
  // decides as well.
  bool mHoldsText() const;
  // Row `row`, which held `oldValue` (the missing value beyond the old end), took
  // `value` by a store of that one value; rowsBefore and missingBefore are the row
  // and missing counts before it, the counts after it already recorded. The next
  // automatic format choice then follows the value instead of scanning every row.
  void mFollowStoredValue(INT4 row, double oldValue, double value, INT4 rowsBefore, INT4 missingBefore);
  // An emptied column goes back to the untyped automatic format; a column with rows
  // is marked as holding data.
  void mResetFormatIfEmpty();
  // The default numeric format with the column's widths kept; the data window
  // shows it at the default width.
  void mResetColumnToNumeric();
  // The default numeric format: fixed, 0 decimals, 1 digit, automatic, the data
  // editor's default width.
  void mResetFormatToDefault();
  // Hands the column's number and "(" name ")" to the data editor's text arguments.
  void mSetHeadingTexts();
  // Widens the column to width, or sets it to the larger of width and the default
  // width and the data width to width.
  void mFitColumnWidth(INT4 width);
  void mSetDataWidth(INT4 width);
  // Widens an automatically widened column until the text fits.
  void mFitTextToColumn(const char* text);

  // ---- value order (WorkValueOrders.cpp)
  // 1 when both columns have the same value order: equal non-empty text orders, or,
  // when neither has one, equal order kinds.
  MBOOL mSameValueOrder(const WorkColumn& other) const;
  // This column gets the source's text order (or loses its order when the source
  // has none), with undo, and the source's order kind. A number order is not copied.
  void mCopyValueOrder(const WorkColumn& source);

  // The automatic format's last scan of the values (ColumnDisplay.cpp).
  ColumnFormatMemo formatMemo;
};

class WorkConstant : public WorkVariable {
 public:
  WorkConstant();
  WorkConstant(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;
};

class WorkMatrix : public WorkVariable {
 public:
  WorkMatrix();
  WorkMatrix(INT4 number, MHWND worksheetHandle);
  INT4 mWriteRecord(IStream* stream, void* context) override;
  INT4 mReadRecord(IStream* stream, void* context) override;
};

// A new variable of the kind (2, 3 or 4) with that number and handle; null for
// another kind.
WorkVariable* mNewWorkVariable(INT4 kind, INT4 number, MHWND worksheetHandle);

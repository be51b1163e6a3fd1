// Cells, widths and measurements of the current worksheet's data window, as the
// worksheet model's column display asks for them.
//
// The worksheet model declares what it asks; the data editor installs its
// measurements of the data window when it has one. Until then, and in a program
// without data windows, the default object works on the worksheet alone, as
// described below.
#pragma once
#include "qvxtypes.h"

// Cells, widths and measurements of the current worksheet's data window. The Data
// window installs its own at start-up; without it, a width change only updates the
// column's format, and measurements count characters, every character being one
// character wide. The heading of column c needs the longer of "C" c and the
// column's name. Tests steer these by installing a DataEditorCells of their own.

// The text of a numeric cell of column c by the column's display format (the
// column's value text): "*" for a missing value, an empty text for a row outside
// the column or a column that does not exist. flag 1 asks for the clipboard's form,
// whose missing-value text is the one of the current worksheet's editor state. The
// buffer receives at most size - 1 characters and a terminator; lengthOut the length.
void mDEFormatNumericCell(INT4 column, INT4 row, INT4 flag, char* buffer, INT4* lengthOut, INT4 size);
// The length of the numeric cell's full text in the column's display format (the
// missing-value text for a missing value): the length mDEFormatNumericCell gives.
INT4 mFDEFormatNumericCell(const INT4& column, const INT4& row);
// When the column is above 0, the width is not 0 and it differs from the column
// format's width: sets the format's width and dataWidth to it and
// widthSetIndividually to redraw, each marking the format changed; a non-zero
// redraw would repaint the column. Otherwise nothing.
void mDESetColumnWidth(INT4 column, INT4 width, MBOOL redraw);
// The current worksheet's default column width in characters (the standard width of
// its data window); the data editor's setting when no worksheet is current.
INT4 mGetDefaultColWidth();
// Characters the text needs in the data window's font, at least the heading's when
// withHeading is 1; 0 for an empty text.
INT4 mDEMeasureText(const char* text, INT4 column, MBOOL withHeading);
// 1 when the text does not fit the column's cell (is wider than its width).
MBOOL mDETextOverflows(const char* text, INT4 column);
// Characters needed by the column's heading and the texts of all its rows (numeric
// cells as mDEFormatNumericCell writes them), at least 1. The data window's fonts
// and device context, which the data editor measures with, come with the window.
INT4 mDEMeasureAllRows(INT4 column);
// The same for the rows in view only, and at least the column's text width. No row
// is in view without a data window.
INT4 mDEMeasureVisibleRows(INT4 column);
// Row r's text alone in the units the measurement of all rows compares them in
// (characters without a data window, the data font's pixels with one), and what
// mDEMeasureAllRows gives when the widest of the column's rows measures `widest` in
// those units: a column's widest row can then be followed from the one row written.
INT4 mDEMeasureRow(INT4 column, INT4 row);
INT4 mDEWidthForRows(INT4 column, INT4 widest);

// --------------------------------------------------------- replaceable services
// (see qvxservice.h); the defaults are the behaviour described above.

// The cells, widths and measurements behind mDEFormatNumericCell, mDESetColumnWidth,
// mGetDefaultColWidth, mDEMeasureText, mDETextOverflows, mDEMeasureAllRows,
// mDEMeasureVisibleRows, mDEMeasureRow and mDEWidthForRows.
class DataEditorCells {
 public:
  virtual ~DataEditorCells() = default;
  virtual void formatNumericCell(INT4 column, INT4 row, INT4 flag, char* buffer, INT4* lengthOut, INT4 size);
  virtual void setColumnWidth(INT4 column, INT4 width, MBOOL redraw);
  virtual INT4 getDefaultColWidth();
  virtual INT4 measureText(const char* text, INT4 column, MBOOL withHeading);
  virtual MBOOL textOverflows(const char* text, INT4 column);
  virtual INT4 measureAllRows(INT4 column);
  virtual INT4 measureVisibleRows(INT4 column);
  virtual INT4 measureRow(INT4 column, INT4 row);
  virtual INT4 widthForRows(INT4 column, INT4 widest);
};
DataEditorCells& mDataEditorCells();
void mSetDataEditorCells(DataEditorCells* cells);  // nullptr restores the default

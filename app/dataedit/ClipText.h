// Text from the clipboard turned into the data editor's cells: the two field
// readers (tab-delimited and blank-delimited), the analysis that finds a text's
// columns, rows and column types, and the conversion of the text into a block of
// typed column records (ClipBlocks.h) for a destination.
//
// A field keeps at most 80 characters; at most 1000 columns are analysed, further
// fields of a line are ignored.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dataedit/ClipBlocks.h"
#include "qvxtypes.h"

constexpr INT4 kDEFieldChars = 80;

// Field readers. Each reads the field that starts at `at` into `field` and moves
// `at` past it. Answer: 0 the text is exhausted with an empty field, 1 a field that
// more follow on the line, 2 a field that ends the line (or the text, when not
// empty).
// A tab ends a field; CR, LF, CR LF and LF CR end a line; blanks are kept.
INT4 mDENextTabField(std::string_view text, size_t& at, std::string& field);
// Blanks and tabs separate fields (runs of them count once); blanks at the start of
// a line are skipped; a line end after the last field's blanks ends the line.
INT4 mDENextSpaceField(std::string_view text, size_t& at, std::string& field);

// What the analysis finds for one column of the text.
struct DEScanColumn {
  INT4 lastRow = 0;        // last row holding a value
  INT4 textWidth = 0;      // 0 while the column counts as numeric
  bool dateTime = false;   // its values read as date/times
  UINT4 dateFormat[3] = {0, 0, 0};  // the packed format they read with
};
struct DETextScan {
  INT4 columns = 1;
  INT4 rows = 0;           // data lines (a names line not counted)
  bool spaces = false;     // blank-delimited
  std::vector<DEScanColumn> entries;
};

// Analyses the text for a destination whose first column is firstCol: names (the
// destination starts at the names row: the first line only counts its fields),
// fromOwn (the text came with the own format: always tab-delimited). A text without
// tabs and with two or more fields on a line asks the space question
// (mDEAskSpaceDelimited) once per paste; the answer is kept in i4UndoArg2.
// Answer: 0 tab-delimited, 1 blank-delimited, 2 the user cancelled.
INT4 mDEScanText(std::string_view text, bool names, bool fromOwn, INT4 firstCol, DETextScan& scan);

// The text converted into a block for the destination rectangle (first row 0: the
// first line holds the names): numbers, date/times and texts by the analysis, empty
// fields and the clipboard missing-value text as missing values or blank rows.
// Null when the user cancelled the space question or memory failed; `cancelled`
// tells which.
MHANDLE mDETextToBlock(std::string_view text, const DECellRect& destination, bool fromOwn, bool& cancelled);

// Removes blanks and tabs at the start (lead) and white space at the end.
std::string mDETrimField(const std::string& field, bool lead);

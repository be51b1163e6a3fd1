// Tab-delimited input of READ (the subcommand TAB): every line is a row of fields
// separated by tab characters, as spreadsheets write them.
//
// A field runs from the character after the previous tab (or the start of the
// line) to the character before the next tab (or the last non-blank character of
// the line); a line of nothing but blanks is skipped. The first line may give the
// column names (unless NONAMES): it is a names line as soon as one of its fields
// is empty, longer than 35 characters or not a number. The kind of each column is
// decided on the first data line: a field that is not a number makes a text column
// twice as wide as the field (at most 80), a number a numeric column; with ALPHA
// the columns it names are text (as wide as their first value) and the others
// numeric. Text columns widen while reading to the longest value (at most 80; a
// longer value is set to blanks with a note) and are narrowed at the end of the
// data when fewer 8-character words hold the longest value.
//
// The row-wise reader (RowEntry.h) calls TABALLOC and COLNAMES before the loop and
// TABROW for each line; it copies each row from the row buffer into the columns:
// listed column j takes the next mRowWords(width) words (IOBLOCK ColumnTypes), row
// i of a column beginning at word address + (i - 1) x words per row + 1
// (AddressList). All state is in IOBLOCK; positions in the line count from 1.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Trimming of a field (FLDTRIM).
constexpr INT4 kTrimBoth = 0;
constexpr INT4 kTrimRight = 1;
constexpr INT4 kTrimLeft = 2;

// The longest text value of a tab column, and the longest first-line field offered
// to the number scanner.
constexpr INT4 kTabTextLimit = 80;
constexpr INT4 kTabNumberField = 35;
// The notes of one kind (a line too long, extra data on a line) given per command.
constexpr INT4 kTabNotesMost = 5;

// Every listed column is emptied and given room for one row: text of width 1 when
// ALPHA marked it, otherwise numeric; the numbers of the tab fields are reported
// only once a whole line has been stored.
void TABALLOC(WorkArea& WORK);

// The first line when the names flag is set: the names of the listed columns, or
// the first row of data (first-line-is-data flag). ended receives 1 when the data
// ended before a line was read (IOBLOCK DataEnd tells how).
void COLNAMES(INT4& ended, WorkArea& WORK);

// Reads the next line that is not blank into the parsed command's InputLine (at
// most 2048 characters from a data file, 512 otherwise) and starts its fields.
// ended receives 1 at the end of the input and, from the terminal or the command
// stream, on the END line. row: the row number the line would be (0 for the names
// line).
void TABLINE(const INT4& row, INT4& ended, WorkArea& WORK);

// Reads one data line into the row buffer (IOBLOCK RowBuffer, which may move while
// text columns widen: take its index after the call). values receives the number
// of fields read; ended 1 when the data ended (the text columns are then narrowed)
// or the column kinds could not be decided (IOBLOCK TabStop). A field that is not a
// number in a numeric column is reported and counts as an error of the line.
void TABROW(INT4& values, INT4& ended, WorkArea& WORK);

// Decides the column kinds on the current line and allocates the columns; false
// when the line is short at the terminal (the next line is tried) or the work area
// has no room (TabStop is set then).
bool TABTYPES(WorkArea& WORK);

// Widens listed column j (from 1) to the text width, keeping its rows.
void TXTWIDEN(const INT4& j, const INT4& width, WorkArea& WORK);
// The row buffer grows by doubling until IOBLOCK WordsPerRow fit; the words it
// held move along. false when the work area has no room.
bool mTabFitRowBuffer(WorkArea& WORK);
// Narrows the text columns to their longest value when fewer words hold it.
void TXTSHRNK(WorkArea& WORK);

// The next field of the current line after IOBLOCK FieldPosition: first and last
// position (last = first - 1 for an empty field); found 0 when the line has ended.
void FLDNEXT(INT4& first, INT4& last, INT4& found);
// Trims the blanks of the field first..last at both ends, the right or the left end.
void FLDTRIM(INT4& first, INT4& last, const INT4& how);
// Re-packs n rows of a text column from the words after `from` (width oldWidth) to
// the words after `to` (width newWidth), the added words filled with blanks.
void ROWCOPY(const INT4& n, const INT4& from, const INT4& oldWidth, const INT4& to, const INT4& newWidth,
             WorkArea& WORK);

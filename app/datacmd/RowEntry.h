// Row-wise data entry: READ into columns or into a matrix, INSERT into two or more
// columns. Every data line is one row across the listed columns, read in free
// format (values separated by blanks or the list separator), through a FORMAT
// (fixed columns) or tab-delimited (TAB).
//
// READROWS is the execution routine (declared with the command routines in
// DataCommands.h): the frame of DataEntryFrame.h, the storage (PREPROWS, unless
// TAB decides the column kinds from the first data line), the command's output
// title and the reading loop (DATAENTRY).
//
// Storage in the work area: every distinct column holds L old rows (INSERT; 0 for
// READ) plus Capacity rows of room. The new rows go after row K1 (0 for READ); the
// old rows after K1 follow the room. When the room is used up the columns get more
// room (the row-capacity hint doubles), so that a long file does not move the
// columns for every row: a numeric column whose storage ends at the top of the work
// area lengthens there when no old rows follow, the others move to new storage. Row i of a column begins at word
// address + (i - 1) x words per row + 1 (AddressList of IOBLOCK); element (i, j) of
// the matrix at word address_j + i.
//
// A READ that fails leaves its columns (or its matrix) as they were before the
// command: names, formats and values. An INSERT that fails removes the rows it
// added, except after running out of room, when the rows read so far stay.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Prepares the storage of a row-wise entry from IOBLOCK: the column kinds and
// words per row, the row buffer, the capacity and the address list.
void PREPROWS(WorkArea& WORK);

// The reading loop and the end of the entry (messages, lengths).
void DATAENTRY(WorkArea& WORK);

// Reads one record through the compiled FORMAT into the words from `buffer` on:
// a number, date/time or missing value for each numeric item, the packed text for
// each A item (the words of its column: IOBLOCK column types). values receives the
// number of data items read (0 when the record gives none), endFlag 1 when the data
// ended (the end line at the terminal or from the command stream, or the end of
// the input). Faulty fields become the missing value and count in the invalid
// field count; a "/" at the end of the input and literal items set the field error.
void FMTROW(const INT4& buffer, INT4& values, INT4& endFlag, WorkArea& WORK);

// Words one row of a column of text width w takes (1 for numeric, w <= 0).
INT4 mRowWords(INT4 width);

// Makes room for `extra` more rows in every distinct column (IOBLOCK): in place at
// the top of the work area or in new storage, the rows so far and the old rows after
// them kept, the address list refreshed. false after message 29 (no room); nothing
// is changed then.
bool mGrowRows(INT4 extra, WorkArea& WORK);

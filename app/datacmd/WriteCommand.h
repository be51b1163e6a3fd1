// WRITE: the rows of one or more columns as lines of text, to a file named in the
// command or, without one, to the Session window. Without FORMAT each column is
// written in its own display format; with TAB the fields are separated by tab
// characters under a line of column names; with FORMAT (FormatSpec.h) the user lays
// out every field. PRINT with subcommands runs this command.
//
// WRITECMD is the routine the dispatcher runs for WRITE (declared with the other
// command routines in DataCommands.h): WRITEPARSE, then WRITEFMT, then WRITEOUT,
// each handed the command's WriteState, which lives as long as the command.
#pragma once
#include "compute/WorkArea.h"
#include "datacmd/FormatSpec.h"
#include "qvxtypes.h"

// The state of one WRITE command.
struct WriteState {
  INT4 fileGiven = 0;       // 1: write to the named file; 0: the Session window
  INT4 columnCount = 0;     // columns listed
  INT4 columnList = 0;      // work-area integer index of the column numbers
  INT4 addressList = 0;     // work-area integer index of the columns' work-area addresses
  INT4 rowList = 0;         // work-area integer index of the columns' row counts
  INT4 itemTable = 0;       // work-area integer index of the FormatItem table
  INT4 capacity = 0;        // its capacity: 3 x columns + 25
  INT4 itemCount = 0;       // items in the table
  INT4 dataItemCount = 0;   // data items in the table
  INT4 recordWidth = 0;     // the format's record width
  INT4 formatFlag = 0;      // 0 no FORMAT, 1 a valid FORMAT, -1 a refused one
  INT4 tabFlag = 0;         // 1 after TAB or TABS
  INT4 namesFlag = 1;       // 1: with TAB the line of names is written; NONAMES clears it
  char separator = ' ';     // between fields: blank, or the tab character with TAB
  char decimal = '.';       // the decimal character of the numbers written
  char listSeparator = ','; // the list separator while writing
  INT4 replaceMode = 0;     // 0 none, 2 REPLACE, 3 NOREPLACE
  INT4 rowCount = 0;        // the longest column's row count
  INT4 aborted = 0;         // 1 after ABORT: nothing is written
};

// Arguments and subcommands into the WRITE state; errors recorded with severity 4.
void WRITEPARSE(WriteState& s, WorkArea& WORK);
// Checks a FORMAT against the columns, or builds the default layout, in the table.
void WRITEFMT(WriteState& s, FormatItem* items, const INT4& capacity, WorkArea& WORK);
// Writes the rows through the table.
void WRITEOUT(WriteState& s, const FormatItem* items, const INT4& capacity, WorkArea& WORK);
// Writes the line of column names (TAB with names).
void WRITENAMES(const WriteState& s, WorkArea& WORK);
// Removes the padding blanks of the tab-separated fields of the current output
// line: trailing blanks of every field in names mode (names 1) and of text columns'
// fields, leading blanks of numeric and date/time columns' fields.
void TABTRIM(const WriteState& s, const INT4* columns, const INT4& count, const INT4& names);

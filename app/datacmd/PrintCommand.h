// PRINT: stored constants with their values, columns side by side under a row
// header, matrices as blocks of numbers, all through the interpreter's output line
// (paged, copied to the output file and journal, cancellable).
//
// PRINTCMD is the routine the dispatcher runs for PRINT (declared with the other
// command routines in DataCommands.h). Its brief form is the echo after data
// entry: the dispatcher sets the parsed command's SkipExecution to 1 before
// running PRINT, which means the full listing; a caller that clears SkipExecution
// to 0 before calling PRINTCMD gets the brief listing (at most 4 rows of each
// column, then a line of three dots), for the variables in the argument list.
// A PRINT line that ends with ";" is run as WRITE to the Session window.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Prints the count columns of the list (column numbers) in blocks that fit the
// output width, at most 20 columns a block; brief 1 shows at most 4 rows.
void PRINTCOLS(const INT4* columns, const INT4& count, const INT4& brief, WorkArea& WORK);

// Prints matrix m as " Matrix " and its name, then its rows in blocks of columns.
void PRINTMAT(const INT4& m, WorkArea& WORK);

// Whether variable kind/number has data: rows receives a column's or matrix's row
// count, or for a stored constant 1 when it has a value (a text, or a number above
// the unset mark) and 0 otherwise; when rows is below 1 undefined grows by one.
// Any other kind is an internal check (IOUTIL 008400).
void VARDEFD(const INT4& kind, const INT4& number, INT4& rows, INT4& undefined);

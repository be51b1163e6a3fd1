// Argument checks for the parse routines of the commands.
//
// Every parse routine validates the argument list that the argument grammars left
// in the parsed command record (ParsedCommand.h) through these routines, so that
// every command words its complaints the same way. Each complaint is recorded with
// severity 4 in the error recorder (compute/ErrorRecorder.h) and printed after the
// command from the message catalogue; the routine then returns and the caller stops
// when the error count (IERROR) is above 0.
//
// Argument numbers count from 1. A number outside 1 to ArgCount is treated as an
// argument that is not there.
//
// Messages:  3 "No data in column."                        ARGSAMELEN
//            4 <ArgCount> " is an illegal number of arguments."   ARGCOL, ARGCOLS
//            8 <ArgCount> " is too few arguments."         ARGREAL, ARGCOLS
//           11 "Argument is a constant, but a column was expected."   ARGCOL, ARGCOLS
//           14 "Column lengths not equal."                 ARGSAMELEN
//           16 "Argument is a column, but a constant was expected."   ARGREAL
//           50 "Improper use of missing data" ...          ARGINT
//           52 "Undefined constant."                       ARGREAL
//           57 "Constant must be an integer."              ARGINT
//           64 "One or more arguments too large."          ARGINT
//           65 "One or more arguments too small."          ARGINT
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Argument n as a double: a value argument's value (a text's is the negated missing
// value), a stored constant's value. 0 after an error: 8 when there is no argument
// n, 16 for a column or matrix, 52 for a stored constant that was never set
// (recorded only while no severity-4 error has been counted: NOSTOR is 0).
double ARGREAL(const INT4& n, WorkArea& WORK);

// Argument n as a 32-bit integer: ARGREAL rounded half away from zero. 0 after an
// error: ARGREAL's, 50 for the missing value, 64 above 2147000000, 65 below
// -2147000000, 57 when the value is more than 0.01 away from the integer.
INT4 ARGINT(const INT4& n, WorkArea& WORK);

// Argument n must be a column: 4 when there is no argument n, 11 when it is not a
// column.
void ARGCOL(const INT4& n);

// Every argument must be a column and there must be fewest to most of them: 8 for
// too few, 4 for too many, 11 at the first one that is not a column.
void ARGCOLS(const INT4& fewest, const INT4& most);

// The m columns (of the current worksheet) must have rows and all the same number
// of them; length receives the first column's row count (set before a later
// mismatch is found). 3 at the first column without rows, 14 at the first column
// of another length. Nothing is done while errors are pending (IERROR above 0).
// m below 1 (or no column list) is an internal error (FREEREAD 387100).
void ARGSAMELEN(INT4& length, const INT4& m, const INT4* columns);

// Reads one number of a data line through FREENUMS (FreeNumbers.h) with its
// warnings-only flag 0: bad fields are errors and count in errorCount.
void RDNUMS(const INT4& first, const INT4& last, const INT4& decimals, const INT4& variable, const INT4& row,
            INT4& errorCount, WorkArea& W1, WorkArea& W2);

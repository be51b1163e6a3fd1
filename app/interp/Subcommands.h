// The subcommand reader: keyword lines after a command line that ends in ";".
//
// A command's parse routine never reads its subcommand lines itself. It calls
// SUBCREAD (or SUBCRD4) once per subcommand with its keyword table and one pattern
// code per keyword and gets back which keyword was given, its arguments already
// parsed into the parsed command record (ParsedCommand.h) and checked against the
// pattern code. The reader also handles ABORT, HELP, END and NOTE lines, reports
// errors the way that suits typed input (the subcommand may be typed again) or an
// exec file or macro (the rest of the list is skipped and the command cancelled),
// keeps the keyword levels that let a sub-subcommand list end when a keyword of the
// enclosing level appears, and builds the BY groups a BY subcommand asks for.
//
// Keyword table: cells of `width` characters (4 for SUBCRD4), upper case and blank
// padded; the first four characters of a cell count. A cell "@@@@" never matches.
// Pattern table: one code per keyword:
//   -1  nothing is parsed; the command reads the rest of the line itself (RDDATA);
//   -2  an answer keyword without arguments; YES, NO, Y and N need no line ending;
//   -4  as 11920, but never builds BY groups;
//   otherwise the last five decimal digits W A B C D:
//     W 0 text refused (error 103), 1 or more text accepted;
//     A fewest arguments (error 8); B most arguments, 9 no limit (error 10);
//     C kinds: 1 numbers and stored constants (16), 2 columns (11), 3 matrices (101),
//       4 numbers and constants first, then columns (66), 5 any, 6 all columns or all
//       numbers and constants as the first decides (107; 66 for TEXT);
//     D value checks of numbers and constants: 0, 1 any real, 2 not negative,
//       3 positive, 4 integer, 5 non-negative integer, 6 positive integer,
//       7 a stored constant (2), 8 none, 9 text (105).
//
// Result of SUBCREAD: 0 the word belongs to another list (the line is held) or was
// unknown and has been reported; 1 the input ended or ABORT; 2 HELP; 3 END, a lone
// ".", a NOTE line ending in "." or with no ending, or a keyword of an enclosing
// level (the line is held for it); 3 + k keyword k. Error flag: 1 when the line had
// an error, the input ended, errors were pending on entry or a NOTE line had no
// ending. End flag: 1 when the list is over, 0 when more lines follow.
//
// Keyword levels: SUBCSTORE pushes a level with its first keyword list (SUBCARGS
// adds more); only level 1 is kept in the work area (a directory of integers whose
// first holds the number of lists, then each list's index; each list its word count
// and one packed keyword per integer), so only level-1 keywords end a level-2 list.
//
// All arguments by reference; the work area is passed twice, as doubles (WORK) and
// as integers (IWORK).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Reads and checks one subcommand.
void SUBCREAD(const char* keywords, const INT4& width, const INT4* patterns, const INT4& count, INT4& result,
              INT4& errorFlag, INT4& endFlag, WorkArea& WORK, WorkArea& IWORK);
// SUBCREAD for a table of 4-character cells.
void SUBCRD4(const char* keywords, const INT4* patterns, const INT4& count, INT4& result, INT4& errorFlag,
             INT4& endFlag, WorkArea& WORK, WorkArea& IWORK);

// After a read that answered 2 (HELP): shows the command's help unless the reader
// showed it already, as it does inside a stored keyword level. Every caller that
// shows the help of a HELP line calls this, so that the help shows once.
void mShowHelpOfHelpLine();

// Reads and drops the lines that continue the current line's subcommand list: one
// after the other while the line just read ends in ";" (or continues with "&"),
// to the list's ending line or the end of the input.
void mSkipSubcmnds();

// Checks the parsed arguments of keyword `result` - 3 against pattern code P and
// the line's ending; e0 is the error count before the arguments were parsed.
// repeat 1 asks the reader to read the next line (an exec-file error on a line
// ending in ";"). The pattern table and keyword count are the caller's.
void SUBCFORM(const INT4& P, const INT4& result, const INT4* patterns, const INT4& count, const INT4& e0,
              INT4& errorFlag, INT4& endFlag, INT4& repeat, WorkArea& WORK, WorkArea& IWORK);

// Reports a bad subcommand with message n (0: already recorded or printed).
// Typed: the message, "* Subcommand ignored.", the error state reset, end flag 0 so
// that the user may type it again. From a file or macro: the message,
// "* Remaining subcommands ignored.", end flag 1 and error 24, which cancels the
// command. The error flag becomes 1.
void SUBCERR(const INT4& n, INT4& errorFlag, INT4& endFlag);

// Pushes a keyword level with m lists and stores its first list (`words` cells of
// `width` characters). Above SubLevelLimit: internal check FREEREAD 637800.
void SUBCSTORE(const INT4& m, const char* keywords, const INT4& width, const INT4& words, WorkArea& WORK,
               WorkArea& IWORK);
// Stores the next list of the newest level (more lists than announced: internal
// check FREEREAD 641700). Nothing while errors are pending.
void SUBCARGS(const char* keywords, const INT4& width, const INT4& words, WorkArea& WORK, WorkArea& IWORK);
// The next SUBCREAD is the first of a round over the lists of the level.
void SUBCRESET();
// Resets all level state: SubLevelLimit 2, the counters 0, SubListCount 1, both
// level directories 0. Called before each command and by the graph layout engine.
void SUBCINIT();
// Pops the newest level, giving its lists and directory back to the work area
// (SubListNumber other than 1: internal check FREEREAD 669600).
void SUBCPOP(WorkArea& IWORK);
// Ends the newest level and hands the line it holds (SubLineHeld) to the level
// below, whose reader takes it next (no level open: internal check FREEREAD 669600).
void SUBCCLOSE(WorkArea& IWORK);
// Searches the enclosing levels for CommandWord: found 1 holds the line for the
// level that has it (SubResumeLevel, SubLineHeld).
void SUBCOUTER(INT4& found, WorkArea& IWORK);

// Parses the rest of the current subcommand line with the strict grammar and checks
// it like keyword 1 of a table holding pattern P; after an exec-file error the
// following lines ending in ";" are passed over.
void RDDATA(const INT4& P, INT4& errorFlag, INT4& endFlag, WorkArea& WORK, WorkArea& IWORK);

// Builds the BY groups of the BY subcommand just parsed (its arguments are the BY
// columns): ByColumnCount, ByRows, ByColumn, ByValues, ByOrder (row numbers in group
// order), BySizes (rows of each group), ByGroupCount, ByLargestGroup. Nothing is
// built for a command whose row keeps BY as its own keyword (CommandTables.h:
// BySubcommand; DESC, SORT) or for other than 1 to 5 columns; a row that asks
// for coded groups (UNST) groups by the grouping service's codes of the values. Errors (severity 4): 3 the first
// column has no rows, 14 columns of different lengths, 31 a value not whole, 32 a
// value beyond 10000.1 in magnitude. Like every work-area block, both arrays have a
// spare integer in front: position p of the group order is integer ByOrder + p,
// the size of group g integer BySizes + g; row r of BY column i is word
// ByValues[i] + r.
void SUBCSORT(WorkArea& WORK, WorkArea& IWORK);

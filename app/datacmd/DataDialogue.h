// The data-entry dialogue of READ, SET and INSERT: where data lines come from,
// which way faulty lines are handled, how the data end, and what the words END,
// STOP and HELP and command lines do in the middle of data.
//
// Terms:
//   terminal        the interpreter's input unit is the keyboard (the Session window);
//   command stream  no data file is named: the data lines come from wherever the
//                   commands come from (the keyboard, an exec file or a macro);
//   data file       the file named by the command or by FILE, open on a unit of its
//                   own as the input unit while the entry runs.
// Regimes (IOBLOCK Regime, fixed by ENTRYREGIME when the entry starts):
//   re-entry     interactive mode at the terminal: a faulty line is reported and
//                typed again;
//   missing-row  row-wise entry without a FORMAT whose input is not the terminal: a
//                faulty or short line becomes a row of missing values;
//   drop         every other case: a faulty line is dropped (row-wise entry) or the
//                entry stops (one-column entry).
//
// A line of a data file that begins with a command word is never run as a command:
// in row-wise entry it gives no values; in one-column entry it ends the data, the
// warning "Command in data file" is recorded and the note
//   "* NOTE  * The data end at a command line of the data file; it was not run."
// is printed. From the command stream, END ends the data and any other command line
// is kept and run as the next command, as if typed after the data.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What DATALINE found.
constexpr INT4 kLineValues = 0;         // a data line: its values are in the argument list
constexpr INT4 kLineDataEnd = 1;        // the data end (IOBLOCK DataEnd tells how)
constexpr INT4 kLineStop = 2;           // STOP: the note was printed; read the next line
constexpr INT4 kLineHelp = 3;           // HELP: the row-wise help was printed (one-column: the caller's)
constexpr INT4 kLineCommandInFile = 4;  // row-wise entry from a data file: a command line, no values

// Decides the regime of the entry that starts now from the interpreter's mode, the
// input unit (after any data file was opened), the entry style and the FORMAT and
// TAB settings; sets Regime and InteractiveReentry of IOBLOCK.
void ENTRYREGIME();

// 1 when the input unit is the keyboard.
INT4 mAtTerminal();

// Reads the next free-format data line in the read mode (10 row-wise, 11 one
// column) through the command reader, which splits it into values, and sorts it
// (see the outcome codes above). LineNumber of IOBLOCK counts every line read.
void DATALINE(const INT4& mode, INT4& outcome, WorkArea& WORK);

// 1 when the first `width` characters of the line are the end line: after leading
// blanks, END in either case followed by a blank or the end of the line.
INT4 ISENDLINE(const char* line, const INT4& width);

// The lines HELP prints during READ or INSERT.
void ROWHELP();
// The lines HELP prints during SET or one-column INSERT (with re-entry only).
void SETHELP();

// At the end of the entry: the read mode returns to 0 and, when a command line of
// the command stream ended the data, that line is held to be run next.
void ENDDIALOGUE();

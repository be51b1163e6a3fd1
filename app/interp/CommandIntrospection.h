// What the main program exports, by name, for an optional custom-menu plug-in: a
// view of the command line the interpreter parsed last, and error reporting through
// the interpreter's error recorder. The functions keep no state of their own.
//
// Integers are 32-bit. Argument numbers count from 1; a number outside 1 to the
// argument count gives 0, so that a plug-in can never read outside the argument
// list.
#pragma once
#include "qvxbase.h"


// Records the message number with the severity as the interpreter's own commands
// do (REPERR): severity 1 counts as 4, 3 or more cancels the command, the message
// is printed after the command. Nothing is recorded when either pointer is null.
extern "C" __declspec(dllexport) void mWriteError(INT4* number, INT4* severity);

// 1 when the last significant character of the current line is ";" (subcommand
// lines follow), else 0.
extern "C" __declspec(dllexport) INT4 mAreSubcommands(void);

// Copies the current command word into the text character by character, stopping
// after the first blank it copied; result the number of characters copied (the
// blank included): 4 for a four-letter word, 3 for "OW ". Characters of the text
// beyond those copied are left as they are. A text too short for the word (or
// none) receives nothing and the result is 0.
extern "C" __declspec(dllexport) INT4 mGetCommandName(FSTRING name);

// The number of arguments of the current line.
extern "C" __declspec(dllexport) INT4 mGetNumberOfArgs(void);

// The kind of argument *i: 1 value, 2 stored constant, 3 column, 4 matrix; 0 when
// there is no such argument (or no pointer).
extern "C" __declspec(dllexport) INT4 mGetArgumentKind(INT4* i);

// The reference of argument *i: the variable number for kinds 2 to 4, the rounded
// number clamped to 1..1000 for a number, the work-area index of the packed text for
// a text; 0 when there is no such argument (or no pointer).
extern "C" __declspec(dllexport) INT4 mGetArgumentIndex(INT4* i);

// Quoted texts on the command lines of a macro.
//
// A single-quoted text of at most 8 characters (31 in a global macro) may name a
// worksheet variable. A local macro names its variables by macro names only, so
// there a quoted name of a worksheet variable is error 49; any other quoted text
// becomes a text constant of the macro: a new local constant holding the text
// between the quotes, a doubled quote standing for one. A file command takes such
// a constant as its file name.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

// MQUOTNAME: the quoted name between the quotes at positions start and close
// (from 1) of text, looked up among the worksheet's variable names. ok = 1 and
// foundKind (mMacroLookup()) the variable's kind when found; ok = 0 and foundKind
// -1 when not. A global macro writes the explicit reference (C12) into tokenText, a
// local macro the macro name bound to the variable, when one is. An inner text too
// long is message 73, an empty one message 75, a blank next to a quote of a found
// name message 38, each cancelling the command.
void MQUOTNAME(INT4 macroKind, std::string_view text, INT4 start, INT4 close, INT4& ok, std::string& tokenText);

// The classification of a quote token just scanned (position is the position after
// the quote): position moves past the closing quote and tokenText becomes the
// quoted text, quotes included. A quoted worksheet name gives ok = 1 (MQUOTNAME);
// with textAllowed 1 any other quoted text becomes a new local constant holding it
// (ok = 1, foundHow 5, foundKind 2, foundValue its local number). In a local macro
// a quoted text that is not made a constant is error 49. No closing quote is
// error 35 with the whole line.
void mClassifyQuoted(INT4 macroKind, INT4 textAllowed, std::string_view text, INT4& position, INT4 last,
                     std::string& tokenText, INT4& ok);

// MFILECMD: 1 when the parsed command is EXEC, JOURNAL, RETRIEVE, SAVE, STORE,
// OUTFILE or WRITE, whose text constant names its file; else 0.
INT4 MFILECMD();

// Makes the text held by worksheet constant `constant` the parsed command's file
// name (at most 260 characters).
void mFileNameFromConstant(INT4 constant);

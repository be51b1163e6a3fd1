// The HELP command: the words typed after HELP (or "?") become an 8-character help
// key, a graphics command of the other graphics mode is pointed out, and the key is
// handed to the shell's help-topic lookup (InterpreterShell::showHelpTopic).
//
// CMDHELP itself is declared with the dispatcher's switches (DispatchSwitches.h),
// since the subcommand readers of many commands call it.
#pragma once
#include "qvxtypes.h"

// The help key's field: two 4-character words and a terminator.
constexpr INT4 kHelpKeyField = 80;
constexpr INT4 kHelpKeyLength = 8;

// 1 when the character may stand in a help word: a letter, a digit, "-" or "%".
INT4 ISWORDCH(const char& c);
// The help key of the current input line (the line starts with the command word,
// or with "?"): the first two words after it, each cut to 4 characters,
// upper-cased and blank-padded, then a terminator; a "+" ends the search for a
// word. The first word has passed the graphics-mode check (GCHKMODE).
void HELPKEY(char* key);
// The graphics-mode check of a 4-character word (see HelpCommand.cpp): prints the
// GSTD or GPRO lines when the word belongs to the other graphics mode only, or,
// for a word of both kinds while professional graphics are on, makes the word "_"
// and its first three characters.
void GCHKMODE(char* word);
// 1 when the 4-character word is one of the professional graphs' subcommand and
// option words.
INT4 GKEYWORD(const char* word);

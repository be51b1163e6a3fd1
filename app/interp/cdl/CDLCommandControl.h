// The entry of the definition-driven commands: the commands described in the
// compiled command-definition file "QXS12CMD.CMD", parsed from their descriptions
// (CDLCmnd.h) and run by handlers of their subsystems.
//
// The file is read once per run, the first time such a command runs, from the
// program's folder (so a CD before it does not lose the definitions); a file that
// cannot be opened counts as a damaged one (message 236, no definitions). The
// handlers are named by the command table's definition rows (CommandTables.h),
// which mInstallCommandTable hands to mInstallCDLHandlers; they are searched by
// binary search on the word. A handler receives the root of the parsed tree and
// returns 1 for success; only then are the output variables committed into the
// worksheet. The tree and its temporaries die with the command either way.
#pragma once
#include <span>

#include "qvxbase.h"

struct CommandTableRow;

// The statistical side's entry: the first `count` characters (at most 4, trailing
// blanks removed) of the blank-padded word. result = 1 when the definitions hold a
// command of that word (whether or not it then succeeded), 0 when they hold none.
void mFExecuteCDLCommand(FSTRING word, const INT4& wordLength, const INT4& count, INT4& result);
// The same for a zero-terminated word of up to four characters; 1 when defined.
INT4 mExecuteCDLCommand(const char* word);

// Builds the handler table from the definition rows of the command table.
void mInstallCDLHandlers(std::span<const CommandTableRow> rows);

// The definitions file to read in place of the program's (a test host's own
// definitions); null or empty: the program's. Takes effect for the next first read.
void mSetCommandDefinitionFile(const char* path);
// Forgets the definitions read, so that the next definition-driven command reads
// the file again (a new session of a test host).
void mResetCommandDefinitions();

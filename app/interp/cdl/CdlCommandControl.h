// The entry of the definition-driven commands: the commands described in the
// compiled command-definition file, parsed from their descriptions and run by
// handlers of their subsystems.
//
// The definition-driven path is not built yet. Until then it knows the fifteen
// command words that the definition file describes (CORR, MROP, PAIR, PONE, POWE,
// PTWO, QMER, SPLI, SUBS, TALL, VORD, VTWO, WOPE, WORK, WSAV): for each of them the
// command records message 49 ("Command not implemented in this version.") with
// severity 4 through mCommandNotBuilt (interp/CommandsNotBuilt.h), where tests can
// watch it; any other word is unknown.
#pragma once
#include "qvxbase.h"

// Runs the definition-driven command of the word: the first `count` characters (at
// most 4, trailing blanks removed) of the blank-padded word. result = 1 when the
// definitions hold a command of that word (whether or not it then succeeded), 0
// when they hold none.
void mFExecuteCDLCommand(FSTRING word, const INT4& wordLength, const INT4& count, INT4& result);

// The output-file commands OUTFILE, NOOUTFILE, PAPER and NOPAPER (SAVE, RETRIEVE and
// NEW: SaveRetrieveCommands.h).
//
// OUTFILE 'name' sends a copy of the session's output to a text file (a session file
// of kind 4, extension ".LIS", always appended to) until NOOUTFILE; its subcommands
// NOTE (the output goes to the file only), OW width (30 to 132), OH height (0 or at
// least 10) and NOECHO (commands not copied into the file) set how it is written.
// PAPER and NOPAPER only say that they are not supported.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Runs OUTFILE, NOOUTFILE, PAPER or NOPAPER by the command word.
void OUTFCMD(WorkArea& WORK);
// Writes the text as one line of the output file when one is open (counting it on
// the file's page); nothing otherwise.
void OUTFECHO(const char* text, const INT4& length);

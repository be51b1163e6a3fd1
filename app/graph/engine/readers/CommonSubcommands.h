// The subcommands common to every high-resolution graph command (FRAME, NOFRAME,
// AXIS, TICK, ..., OVERLAY, SAME, TRANSPOSE, SCAN, SCFRAME): GSUBCMDS recognises
// them for all graph commands, GANNOTSUB the annotation subcommands alone. A graph
// command offers each subcommand line to GSUBCMDS first and matches it against
// its own table only when GSUBCMDS did not take it.
//
// Both take a mode: 1 adds the keyword table to the newest keyword level of the
// subcommand store (after the command's own SUBCSTORE); any other mode reads the
// current line: found := 0 when the word is not in the table (the line is held for
// the command's own table), else 1; errflag and endflag are those of the
// subcommand reader and the subcommand error routine.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void GSUBCMDS(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
void GANNOTSUB(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);

// OVERLAY's block: reads its sub-subcommand lines (none are its own) to the end.
void GRDOVERLAY(INT4& errflag, INT4& endflag, WorkArea& WORK);
// XYSAME: the same scale on both axes, with the XYMIN and XYMAX lines that follow.
void GRDXYSAME(INT4& errflag, INT4& endflag, WorkArea& WORK);

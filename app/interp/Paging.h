// Paging of the output line and the More prompt.
//
// On an output file, and on the terminal when the session is not interactive, a
// page break is a form feed written into the output. In an interactive session
// with a screen height set (OH command) the interpreter stops after each
// screenful and asks "Continue? " in the Session window; the answer N or NO stops
// the rest of the command's output (StopPrinting of the output line, cleared when
// the next command starts). A command that has failed (IERROR > 0) gets no page
// breaks and no More prompt.
//
// The paging fields live in the output line (OutputLine.h).
#pragma once
#include "qvxtypes.h"

// The page accounting. n >= 0: n lines are about to be written; a page break (and
// possibly the More prompt) when they do not fit on the current page. n = -1: start
// a new page now (NEWPAGE). n = -2: a prompt is about to be shown, a new screen page
// begins.
void OUTPAGE(const INT4& n);

// Asks "Continue? " until the user answers: Y, YES or an empty line go on, N or NO
// set StopPrinting, anything else shows the pending line and two help lines and
// asks again. Asks only in an interactive session with a screen height whose
// terminal receives output. code is the value given to OUTPAGE.
void MOREPROMPT(const INT4& code);

// Writes a page break on the output unit: a line of a blank and a form feed on a
// file; nothing on the terminal, which has no page to break.
void OUTFORMFEED();

// The note printed before the graph layout engine waits in graphics pause mode.
// flag 0 (every caller): the lines go to the terminal only, whatever the paging and
// the output file; otherwise they are ended as ordinary lines and the last asks
// "Continue with the current graphics command?".
void PAUSENOTE(const INT4& flag);

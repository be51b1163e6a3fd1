// Printing a character scatter plot from the plot state (CharPlotState.h), and the
// readers of its symbol and text subcommands. OPCENTR also places the texts of the
// character control charts.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Prints the whole plot: titles, the body with its vertical scale, the horizontal
// axis and its scale, the axis labels and the footnotes or the legend.
void OPDRAW(WorkArea& WORK);

// The character of a plot position on which `count` points have fallen so far: the
// count 2 to 9 as a digit, "+" from 10; one point the kind's symbol for its symbol
// value. Faults are the internal checks OPLOTS 293800, 298200 and 299800.
void OPSYMB(const double& value, const INT4& count, char& symbol);

// The legend lines under the plot (out-of-bounds and missing counts, the MPLOT pairs,
// the TPLOT classes).
void OPLEGND(WorkArea& WORK);

// Reads SYMBOL's quoted text into the plot symbol; without a character the warning
// "* WARNING * Invalid symbol -- ignored" and the symbol stays. IEND as OGREAD's.
void OPSYMRD(char& symbol, INT4& IERR, INT4& IEND, WorkArea& WORK);

// Reads the quoted text of the current subcommand line (at most 512 characters) and
// keeps it in the work area blank-padded to a multiple of 8: index and padded length,
// length 0 when there is no text or the reader refused it (IERR 1).
void OPTXTRD(INT4& index, INT4& length, INT4& IERR, INT4& IEND, WorkArea& WORK);

// Copies a text kept by OPTXTRD into buffer(1..length).
void OPTXTGT(const INT4& index, const INT4& length, char* buffer, WorkArea& WORK);

// The internal check of the plot drawer: module OPLOTS at the six-digit location.
void mPlotCheck(const char* location);

// Places a text of `length` characters within first..last (direction 1 lines, any
// other columns): the start and the number of characters shown. Trailing blanks are
// looked for among the last 8 characters only.
void OPCENTR(const char* text, const INT4& length, const INT4& first, const INT4& last, const INT4& direction,
             INT4& start, INT4& shown);

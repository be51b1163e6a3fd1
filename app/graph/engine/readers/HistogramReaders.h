// The histogram command's interval subcommands: CUTPOINT and MIDPOINT (none,
// values or one column; request items 90 and 91) and NINTERVAL (the lowest and
// highest number of intervals; item 92). Each reads the current subcommand's
// arguments; a refusal goes through the subcommand error routine and changes
// nothing.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// CUTPOINT: cut points strictly increasing; cut-point mode on, midpoint mode off.
void GRDCUTPTS(INT4& errflag, INT4& endflag, WorkArea& WORK);
// MIDPOINT: midpoints strictly increasing and equally spaced; the reverse modes.
void GRDMIDPTS(INT4& errflag, INT4& endflag, WorkArea& WORK);
// NINTERVAL n [m]: whole numbers 2 to 100, m at least n; the given cut points
// and midpoints are forgotten, their modes kept.
void HNINTRD(INT4& errflag, INT4& endflag, WorkArea& WORK);

// The readers of the frame and scale subcommands of every graph command: AXIS,
// TICK, GRID and REFERENCE write frame items (26, 28, 30, 32) with the attribute
// lines that follow them; MARGIN, MINIMUM, MAXIMUM and ASPECT set fields of the
// option state; WTITLE the graph window's title.
//
// All take the subcommand reader's errflag and endflag; a refused subcommand is
// reported through the subcommand error routine and changes nothing (no item is
// begun before the arguments pass).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

void GRDAXIS(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDTICK(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDGRID(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDREFE(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDMARGIN(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDMIN(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDMAX(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDASPECT(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDWTITLE(INT4& errflag, INT4& endflag, WorkArea& WORK);

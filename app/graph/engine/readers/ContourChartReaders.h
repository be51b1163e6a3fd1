// The contour and chart subcommands whose arguments need more checks than the
// common readers give: the contour levels (LEVELS, NLEVELS) and mesh (MESH,
// NMESH), and the chart's CLUSTER and STACK columns. Each reads the current
// subcommand's arguments into the option state (the contour options and the chart
// block); a refusal goes through the subcommand error routine and leaves the
// settings as they were.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// LEVELS: 2 to 15 strictly increasing level values, constants or one column.
void GRDCOLOPT(INT4& errflag, INT4& endflag, WorkArea& WORK);
// NLEVELS n: a whole number of levels from 2 to 15, without values.
void GRDNLEVELS(INT4& errflag, INT4& endflag, WorkArea& WORK);
// MESH d values: direction 1 or 2, then 2 to 101 strictly increasing mesh values.
void GRDMESHVALS(INT4& errflag, INT4& endflag, WorkArea& WORK);
// NMESH d n: direction 1 or 2 and a mesh count from 2 to 101, without values.
void GRDMESH(INT4& errflag, INT4& endflag, WorkArea& WORK);
// CLUSTER [C [offset]]: no column, or one of every panel's length that is neither
// the stack column nor a panel's category variable, with an offset from 0 to 1.
void GRDCLUSTER(INT4& errflag, INT4& endflag, WorkArea& WORK);
// STACK [C]: no column, or one that passes the cluster column's checks.
void GRDSTACK(INT4& errflag, INT4& endflag, WorkArea& WORK);

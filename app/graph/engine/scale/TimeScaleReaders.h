// The time-series plot's time-scale subcommands: the unit subcommands INDEX,
// SECOND, MINUTE, HOUR, DAY, MONTH, QUARTER and YEAR with their column arguments
// and lists, TIME's date/time stamp column, START and TDISPLAY. Each reads the
// current subcommand line into the time-scale record (TimeScales.h); a refused
// subcommand is reported through SUBCERR and leaves its own record cleared and
// the others as they were.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/scale/TimeScales.h"
#include "qvxtypes.h"

void GTSRDINDX(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDSEC(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDMIN(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDHOUR(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDDAY(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDMON(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDQTR(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDYEAR(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDSTAMP(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDSTART(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GTSRDTDISP(INT4& errflag, INT4& endflag, WorkArea& WORK);

// The number of leading column arguments of the current subcommand; orderError 1
// when a column or matrix argument follows a constant.
void GTSARGCOLS(INT4& count, INT4& orderError);

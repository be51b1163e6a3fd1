// What the subcommand reader asks of the computation support besides the work
// area and the error recorder: the grouping service that turns a column's values
// into group codes (the BY subcommand of UNSTACK works on those codes): the level
// lists of LevelLists.h (GRPNAM) and GRPCOL of ColumnSort.h. Printing the pending
// messages at once (PRTERRS) is the interpreter's (interp/AnswerRoutines.h).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The grouping service (GRPNAM, GRPCOL) is the level-list service of the
// computation support.
#include "compute/LevelLists.h"
#include "compute/ColumnSort.h"

// The SYMBOL subcommand of the graph commands: its grouping columns and the
// attribute lines that follow it (TYPE, COLOR, SIZE, FONT; LABEL or ROWNUMBER with
// the labels' text attributes; for BOXPLOT the placement flags) become one symbol
// item (code 50) of the graph request.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// boxplot 1 allows the placement keywords MEDIAN, OUTLIER and INDIVIDUAL.
void GSYMBRD(INT4 boxplot, INT4& errflag, INT4& endflag, WorkArea& WORK);

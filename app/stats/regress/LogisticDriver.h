// The run of a logistic command after its reader: the data check, the design,
// the response values and their order, the patterns and cells, the starting
// values and their screen, the fit, the stored coefficients and the printed
// link, response and coefficient tables. Not yet: the reference values of REFE,
// the likelihood-ratio tests and selections, the nominal coefficient table and
// the summaries after the table.
#pragma once
#include "compute/WorkArea.h"
#include "stats/regress/LogisticState.h"

// False when the command ended with an error (shown and recorded).
bool mLogisticRun(LogisticState& s, WorkArea& WORK);

// The run of a logistic command after its reader: the data check, the design,
// the response values and their order, the patterns and cells, the starting
// values and their screen, the fit, the stored coefficients and the printed
// link, response and coefficient tables. Not yet: the likelihood-ratio tests and
// selections, the nominal coefficient table and the summaries after the table.
#pragma once
#include "compute/WorkArea.h"
#include "stats/regress/LogisticResponse.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/ModelSetup.h"

// False when the command ended with an error (shown and recorded).
bool mLogisticRun(LogisticState& s, WorkArea& WORK);

// REFE's pairs applied to a run (REFVALUE): a factor pair makes its level the
// factor's first, the one without a coefficient; a response pair sets the response
// order (order[i]: the value index at position i + 1) and responseSet. values is
// the one-column response's (nullptr for the two-column forms). False after a
// pair failed its checks (shown and recorded).
bool mLogisticReferences(const LogisticState& s, const ResponseValues* values, LinearDesign& design,
                         std::vector<INT4>& order, bool& responseSet, WorkArea& WORK);

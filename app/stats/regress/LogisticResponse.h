// The checks of the response values of a logistic fit and the lines that name
// the link function and the response.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/regress/LogisticState.h"

// LOGRCHK: the number m of distinct response values against the command (a
// binary response has two values, an ordinal or nominal one three or more, a
// constant response none of them) and the column counts of EPRO and NOCC (one
// per value, ordinal and nominal commands) and of CUMP (one less). False when a
// check failed: its message has been shown and the command ends.
bool LOGRCHK(INT4 commandKind, INT4 m, INT4 eproCount, INT4 noccCount, INT4 cumpCount);

// LOGLINK: an empty line, "Link Function:  Logit" (1), "...Normit" (2) or
// "...Gompit" (other values), an empty line.
void LOGLINK(INT4 link);

// LOGRINST: the "Response  Information" table of the two-column forms (1 ST, 2 SF,
// 3 FT): successes, failures (trials - successes) and trials, each line named by
// the column that holds it.
void LOGRINST(INT4 form, const std::vector<INT4>& responses, double successes, double trials, WorkArea& WORK);

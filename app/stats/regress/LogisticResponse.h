// The checks of the response values of a logistic fit and the lines that name
// the link function and the response.
#pragma once
#include <span>
#include <vector>

#include "compute/ScratchBlocks.h"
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

// The distinct values of a one-column response over the rows in use (LOGRVALS):
// the level list of the grouping service (numbers ascending, texts in the
// column's value order), their number m and each row's value index (1..m; 0 for a
// row not in use).
struct ResponseValues {
  INT4 column = 0;
  INT4 list = 0;  // the level list's index in the work area
  INT4 m = 0;
  bool text = false;
  ScratchVector<INT4> valueOfRow;  // kept between commands
};
bool LOGRVALS(INT4 column, std::span<const INT4> usedRows, ResponseValues& values, WorkArea& WORK);

// ORDERSET: the response order of ORDE, values on the line or a column: order[i]
// is the value index of the response value at position i + 1. False after one of
// its checks failed (the message has been shown, the command ends).
bool ORDERSET(const LogisticState& s, const ResponseValues& values, std::vector<INT4>& order, WorkArea& WORK);

// LOGRINFO: the "Response Information" table of a one-column response: the values
// in the response order (order[i]: the value index at position i + 1) with their
// counts (counts[v - 1]: the count of value index v), the first marked as the
// event (binary) or the reference event (nominal), and the total.
void LOGRINFO(INT4 commandKind, const ResponseValues& values, const std::vector<INT4>& order,
              const std::vector<double>& counts, double total, WorkArea& WORK);

// The success counting of the proportion tests' column form (PONE, PTWO): each
// column holds at most two distinct values, the same two in every column; the
// success value is the second of them (the larger number, or the later text in the
// column's value order), or the first with REVERSE. When no column has two values,
// the first column's single value is the success and every column must hold it.
// Every nonmissing row of the current row subset counts as a trial, as the
// commands' check for columns without data counts them.
#pragma once
#include <string>
#include <vector>

#include "interp/cdl/CDLCmndUtilities.h"
#include "qvxtypes.h"

struct SuccessCount {
  std::vector<INT4> trials;     // per column
  std::vector<INT4> successes;  // per column
  std::string successText;      // the success value as its column displays it
};

// 1 with the counts; 0 after an error line or message.
INT4 mCountSuccesses(const CDLVariableList& columns, MBOOL successIsSecond, SuccessCount& count);

// The checks of one sample typed as counts (trials at least 1, successes at most
// the trials); 0 after the error line.
INT4 mCheckCounts(INT4 trials, INT4 successes);

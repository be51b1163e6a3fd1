// The factorial analysis's data: the columns read from the worksheet, the usable
// rows, the design checks and the runs the fitting passes read (FactorialRows.h).
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/FactorialAnalysis.h"
#include "doe/compute/FactorialDataChecks.h"
#include "doe/compute/FactorialRows.h"
#include "qvxtypes.h"

struct FactorialData {
  INT4 N = 0;           // rows
  INT4 usable = 0;      // usable rows
  bool missingPattern = false;  // the responses do not share their missing rows
  std::vector<std::vector<double>> responses, covariates;
  // The factor, block and centre-point columns and their checks; FFRUNS moves the
  // numeric factors' values into the runs.
  FactorialDataCheck check;
  FactorialRuns runs;
};

// The label of a column in 8 characters at most, trailing blanks dropped.
std::string mFactorialLabel(INT4 column, WorkArea& WORK);

// FFCOLCHECK and FFGATHER: reads every column, finds the usable rows and forms the
// means; false after an error (recorded).
bool FFGATHER(const FfacOptions& s, FactorialData& d, WorkArea& WORK);
// The three design checks (FactorialDataChecks.h) with the driver's printers;
// false after an error.
bool FFCHECKS(const FfacOptions& s, FactorialData& d);
// The runs of the fitting passes from the checked data. The numeric factors'
// values move into the runs: read them there from then on.
void FFRUNS(const FfacOptions& s, FactorialData& d);

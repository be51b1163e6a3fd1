// The stem-and-leaf display (STEM): the parse and execution routines and the parts
// they share. STEMCMD (CharGraphCommands.h) runs the two in turn.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The command's options: STEMCMD holds them from the parse to the end of the
// execution.
struct StemState {
  std::vector<INT4> columns;  // 1 to 100 column numbers
  bool trim = false;          // TRIM: values beyond the inner fences on LO and HI lines
  bool incrementGiven = false;
  double increment = 0.0;     // INCREMENT: line width in data units
  bool byGiven = false;       // BY: the interpreter built the groups
  bool failed = false;        // the parse refused the command
};

// The scale of one column, shared by its groups.
struct StemScale {
  double leafUnit = 1.0;  // u, a power of ten
  INT4 lineFactor = 1;    // m: a line spans m leaf units (1, 2, 5 or 10)
  INT4 lineCount = 0;     // lines reserved on the page
};

void STPARSE(StemState& st, WorkArea& WORK);
void STEXEC(StemState& st, WorkArea& WORK);

// The display of one group's non-missing values (sorted here).
void STDISP(std::span<double> values, const StemScale& scale, bool trim, bool incrementGiven);

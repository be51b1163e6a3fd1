// The histogram's interval readers (see HistogramReaders.h).
#include "graph/engine/readers/HistogramReaders.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// These codes open the request items, and the first two also tell ReadPoints which subcommand it
// serves.
constexpr INT4 kCutPoints = 90, kMidpoints = 91, kIntervalCount = 92;
constexpr INT4 kFewestIntervals = 2, kMostIntervals = 100;

graphopt::HistogramOptions& H() { return mGraphOptions().histogram; }

void Refuse(INT4 message, INT4& errflag, INT4& endflag) { SUBCERR(message, errflag, endflag); }

// "* ERROR * " and the text, an error of severity 4, and the refusal.
void RefuseWithLine(std::string_view text, INT4& errflag, INT4& endflag) {
  mPutError(text);
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

// The item (code, m, index) with one option of the same three words.
void WriteItem(INT4 code, INT4 m, INT4 index, WorkArea& WORK) {
  // The same three words serve as the item's fixed part and as its single option. For NINTERVAL, m
  // and index carry the lowest and highest counts instead of a value block.
  const double words[3] = {static_cast<double>(code), static_cast<double>(m), static_cast<double>(index)};
  GRQITEM(code, words, 3, WORK);
  if (Failed()) return;
  GRQOPT(words, 3, WORK);
  GRQENDITEM(WORK);
}

// The values of CUTPOINT or MIDPOINT: none, constants or one column, checked.
void ReadPoints(INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4 m = 0, index = 0;
  // An empty list is reported differently for the two subcommands, so the message is chosen before
  // the list is read.
  const INT4 empty = code == kCutPoints ? msg::kIllegalArgument : msg::kNoDataInColumn;
  if (!GRDVALLIST(0, empty, m, index, errflag, endflag, WORK)) return;
  // One value cannot bound or space an interval. With m = 0 both loops are skipped and the item is
  // written with no values, which still switches the mode.
  if (m == 1) return Refuse(msg::kSingleValue, errflag, endflag);
  for (INT4 i = 2; i <= m; ++i) {
    if (!(WORK.Word(index + i) > WORK.Word(index + i - 1)))
      return Refuse(msg::kCutpointsNotIncreasing, errflag, endflag);
  }
  // Two midpoints have a single gap, so there is nothing to compare before the third.
  if (code == kMidpoints && m > 2) {
    const double d = WORK.Word(index + 2) - WORK.Word(index + 1);
    // The tolerance grows with the last midpoint and the first gap. For 0, 0.1, 0.3 it is about
    // 4e-13, so the second gap of 0.2 against 0.1 is refused, while rounding differences in 0.1,
    // 0.2, 0.3 pass.
    const double tol = 1e-12 * (std::fabs(WORK.Word(index + m)) + std::fabs(d));
    for (INT4 i = 3; i <= m; ++i) {
      const double di = WORK.Word(index + i) - WORK.Word(index + i - 1);
      if (di < d - tol || di > d + tol) return Refuse(msg::kUnequalMidpoints, errflag, endflag);
    }
  }
  WriteItem(code, m, index, WORK);
  if (Failed()) return;
  // The options change only after the item is written. Exactly one of the two modes ends up on,
  // and counts from an earlier NINTERVAL are dropped.
  graphopt::HistogramOptions& h = H();
  h.cutMode = code == kCutPoints ? 1 : 0;
  h.midpointMode = code == kMidpoints ? 1 : 0;
  h.intervalCounts = {0, 0};
}

}  // namespace

void GRDCUTPTS(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadPoints(kCutPoints, errflag, endflag, WORK); }
void GRDMIDPTS(INT4& errflag, INT4& endflag, WorkArea& WORK) { ReadPoints(kMidpoints, errflag, endflag, WORK); }

void HNINTRD(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const INT4 n = mArgCount();
  double values[2] = {0.0, 0.0};
  for (INT4 i = 1; i <= n && i <= 2; ++i) values[i - 1] = ARGREAL(i, WORK);
  if (Failed()) return;
  // A single number fixes both ends: NINTERVAL 12 stores 12 and 12. With no argument the zeros
  // remain and fail the range test below.
  if (n == 1) values[1] = values[0];
  graphopt::HistogramOptions& h = H();
  for (double v : values) {
    // Tested as doubles, so the casts further down see only whole numbers from 2 to 100.
    if (v != std::floor(v) || v < kFewestIntervals || v > kMostIntervals) {
      h.intervalCounts = {0, 0};
      return RefuseWithLine("Number of intervals must be >= 2 and <= 100.", errflag, endflag);
    }
  }
  if (values[1] < values[0]) {
    h.intervalCounts = {0, 0};
    return RefuseWithLine("Maximum must be >= minimum.", errflag, endflag);
  }
  const INT4 lowest = static_cast<INT4>(values[0]), highest = static_cast<INT4>(values[1]);
  WriteItem(kIntervalCount, lowest, highest, WORK);
  if (Failed()) return;
  h.intervalCounts = {lowest, highest};
  // Zero counts discard the points given earlier; this waits until the item has been written
  // without failure.
  h.cutPoints.count = 0;
  h.midpoints.count = 0;
}

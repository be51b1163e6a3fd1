// Subcommand reading shared by the one-way and two-way commands (see
// AnovaSubcommands.h).
#include "stats/anova/AnovaSubcommands.h"

#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// Checks the error rate of a comparison, and keeps the requested residual graphs together with the
// columns they read. A ResidualGraphs goes through three stages: request marks a graph and takes
// the scratch columns it needs, draw plots once those columns hold their values, and release gives
// back what request took. The temporary flags carry ownership from the first stage to the last, so
// a column the caller named is not freed here.
constexpr INT4 kRegularResiduals = 1, kHighResolution = 1;

// A scratch column for the response's rows, filled with the missing value so that
// it counts as taken until the command stores into it; 0 when none is free.
INT4 TakeScratch(INT4 rows, WorkArea& WORK) {
  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c < 1) return 0;
  COLALC(rows, c, 0, 0, WORK);
  // After a failed allocation the number still goes back, with the rows unfilled, so that the
  // caller records the column and release can free it.
  if (mErrorCount() > 0) return c;
  double* values = mGetRCValuePtr(VT_COL, c);
  for (INT4 i = 0; i < rows; ++i) values[i] = kMissingValue;
  return c;
}

}  // namespace

bool mReadErrorRate(bool given, double argument, double& rate) {
  double x = given ? argument : 0.05;
  // A 5 becomes 0.05 and a 50 becomes 0.5, the largest rate accepted; 0.7 is below 1, so it stays
  // 0.7 and is rejected. On rejection the caller's rate keeps its old value.
  if (x >= 1.0) x *= 0.01;
  if (x < 0.001 || x > 0.5) {
    mPutError("Error rate must be between 0.1% and 50%");
    return false;
  }
  rate = x;
  return true;
}

void ResidualGraphs::request(INT4 which, INT4 rows, WorkArea& WORK) {
  if (which == kGraphVariables) {
    std::vector<INT4> list;
    // The columns gather in a local list first, so one of the wrong length leaves variableList,
    // the flags and the scratch columns as they were.
    for (INT4 i = 1; i <= mArgCount(); ++i) {
      const INT4 c = mArgRef(i);
      if (mFGetRCRowCt(VT_COL, c, 0) != rows) {
        REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
        return;
      }
      list.push_back(c);
    }
    variableList = std::move(list);
  }
  // Graphs requested later share the column taken here. A column number already set is used as it
  // is and stays non-temporary.
  if (residualColumn == 0) {
    residualColumn = TakeScratch(rows, WORK);
    temporaryResiduals = residualColumn != 0;
  }
  if (which == kGraphFits && fitsColumn == 0) {
    fitsColumn = TakeScratch(rows, WORK);
    temporaryFits = fitsColumn != 0;
  }
  switch (which) {
    case kGraphHistogram: histogram = true; break;
    case kGraphNormal: normal = true; break;
    case kGraphFits: fits = true; break;
    case kGraphOrder: order = true; break;
    case kGraphVariables: variables = true; break;
    default: break;
  }
}

void ResidualGraphs::draw(INT4 responseColumn, bool mseZero, const char* mseNote, WorkArea& WORK) const {
  // Without a column to hold the residuals (no scratch column was free) there is
  // nothing to draw.
  if (residualColumn == 0) return;
  if (histogram) RESHIST(kHighResolution, residualColumn, responseColumn, kRegularResiduals, WORK);
  if (normal) {
    if (mseZero) {
      mPutText(mseNote);
      // The first call ends the note's line, the second makes the empty one.
      OUTLINE();
      OUTLINE();
    } else {
      RESNORM(kHighResolution, residualColumn, responseColumn, kRegularResiduals, WORK);
    }
  }
  if (fits && fitsColumn != 0)
    RESFITS(kHighResolution, residualColumn, fitsColumn, responseColumn, kRegularResiduals, WORK);
  if (order) RESORDER(kHighResolution, residualColumn, responseColumn, kRegularResiduals, 0, WORK);
  if (variables) {
    const INT4 count = static_cast<INT4>(variableList.size());
    RESVAR(kHighResolution, residualColumn, responseColumn, count, variableList.data(), kRegularResiduals, WORK);
  }
}

// Call it after draw, and once: the column numbers stay set, so a second call would free the same
// columns again.
void ResidualGraphs::release() {
  if (temporaryFits && fitsColumn > 0) CAFREECOL(fitsColumn);
  if (temporaryResiduals && residualColumn > 0) CAFREECOL(residualColumn);
}

// The location must hold at least six characters, because its length is passed as a fixed 6.
void mAnovaInternalCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("AOV12   "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Missing values are copied along with the rest, and a column without rows gives an empty vector.
std::vector<double> mColumnValues(INT4 column) {
  const INT4 n = mFGetRCRowCt(VT_COL, column, 0);
  std::vector<double> values(static_cast<size_t>(std::max<INT4>(n, 0)));
  if (n > 0) {
    const double* from = mGetRCValuePtr(VT_COL, column);
    std::copy(from, from + n, values.begin());
  }
  return values;
}

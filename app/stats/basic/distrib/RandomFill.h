// What the random-data generators share (see RandomData.h): the uniform draw, the
// prepared target columns, the store of a value after location and scale, and the
// loop that fills the targets one after another from one generator.
#pragma once
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "stats/basic/distrib/DistributionState.h"
#include "interp/InterpreterShell.h"
#include "interp/RandomNumbers.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace randgen {

// The tolerance of every equality test of the generators.
constexpr double kTiny = 1e-12;

// The next uniform of the interpreter's stream.
inline double Uniform() {
  static constexpr INT4 kUnused = 0;
  return URAND(kUnused);
}

// The message loop's turn after a value.
inline void Yield() { mInterpreterShell().yield(); }

// The number of rows and the target columns of the RAND command (CdfState's
// argument lists: the row count first, then the columns).
struct Targets {
  INT4 rows = 0;
  std::vector<INT4> columns;
};
Targets mRandomTargets(const CdfState& st, const WorkArea& WORK);

// location + scale * x as stored: the missing value, with message 26 (severity 2),
// when its magnitude reaches the storable limit 1.001E+18 or it is not a number; a
// missing x (a guarded function failed and has recorded its own message) stays
// missing.
inline double Scaled(double x, double location, double scale) {
  if (x == kMissingValue) return kMissingValue;
  const double v = location + scale * x;
  if (!(std::fabs(v) < kSystemConstants.BIG)) {
    REPERR(msg::kValueOutOfBounds, sev::kNote);
    return kMissingValue;
  }
  return v;
}

// Fills every target column, rows 1 to n, with next() and yields after each value.
template <class Next>
void FillColumns(const Targets& t, WorkArea& WORK, Next&& next) {
  for (const INT4 c : t.columns) {
    double* out = WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1);
    for (INT4 r = 0; r < t.rows; ++r) {
      out[r] = next();
      Yield();
    }
  }
}

}  // namespace randgen

// The contour and chart subcommand readers (see ContourChartReaders.h).
#include "graph/engine/readers/ContourChartReaders.h"

#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Given to SUBCERR once GCHKRANGE has been handed the limits, so the refusal itself names no
// second message.
constexpr INT4 kNoFurtherMessage = -1;
constexpr INT4 kFewestLevels = 2, kMostLevels = 15;
constexpr INT4 kFewestMeshValues = 2, kMostMeshValues = 101;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// The range message for an integer from low to high, then the refusal.
void OutOfRange(INT4 low, INT4 high, INT4& errflag, INT4& endflag) {
  GCHKRANGE(2, static_cast<double>(low), static_cast<double>(high), 1);
  SUBCERR(kNoFurtherMessage, errflag, endflag);
}

// Argument a as a whole number from low to high; false (refused) otherwise.
bool WholeInRange(INT4 a, INT4 low, INT4 high, INT4& value, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // The count is tested first, so ARGREAL is not asked for an argument that was not typed.
  if (mArgCount() < a) return SUBCERR(msg::kImproperMissingData, errflag, endflag), false;
  const double v = ARGREAL(a, WORK);
  if (Failed()) return false;
  // Testing the double before the cast keeps the conversion inside INT4. With limits 2 and 15, 2.5
  // fails the floor test and 16 the range test, and a NaN is refused too because it differs from
  // its own floor.
  if (v != std::floor(v) || v < low || v > high) return OutOfRange(low, high, errflag, endflag), false;
  value = static_cast<INT4>(v);
  return true;
}

// Values o+1 onward (or one column) counted from fewest to most and strictly
// increasing, else the count or order message.
bool IncreasingValues(INT4 o, INT4 fewest, INT4 most, INT4 countMessage, INT4 orderMessage, INT4& m, INT4& index,
                      INT4& errflag, INT4& endflag, WorkArea& WORK) {
  // o is the number of leading arguments to skip: 0 for LEVELS, 1 for MESH, whose first argument
  // is the direction. On success the values stand in WORK at index + 1 to index + m.
  if (!GRDVALLIST(o, msg::kNoDataInColumn, m, index, errflag, endflag, WORK)) return false;
  if (m < fewest || m > most) return SUBCERR(countMessage, errflag, endflag), false;
  // The comparison is negated so that equal neighbours, and a NaN, are refused as well: 1, 3, 3
  // stops at i = 3.
  for (INT4 i = 2; i <= m; ++i)
    if (!(WORK.Word(index + i) > WORK.Word(index + i - 1))) return SUBCERR(orderMessage, errflag, endflag), false;
  return true;
}

// A cluster or stack column: a column (message 11), with rows (3), as long as
// every panel's first variable (14), and neither the other grouping column nor
// a panel's category variable (127).
bool GroupingColumn(INT4 other, INT4& column, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (mArgKind(1) != VT_COL) return SUBCERR(msg::kColumnExpected, errflag, endflag), false;
  column = mArgRef(1);
  const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
  if (rows == 0) return SUBCERR(msg::kNoDataInColumn, errflag, endflag), false;
  // A bare CLUSTER or STACK stores -1, which stands for no other column in this comparison.
  bool category = column == other;
  // A clash is only remembered here and reported after the loop, so a length mismatch in a later
  // panel takes precedence over a category clash in an earlier one.
  for (INT4 p = 1; p <= mGraphCore().panelCount; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    if (Failed()) return false;
    if (x.rows != rows) return SUBCERR(msg::kColumnLengthsNotEqual, errflag, endflag), false;
    category = category || x.column == column;
  }
  if (category) return SUBCERR(msg::kStackClusterNotUnique, errflag, endflag), false;
  return true;
}

}  // namespace

void GRDCOLOPT(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  INT4 m = 0, index = 0;
  if (!IncreasingValues(0, kFewestLevels, kMostLevels, msg::kContourLevelCount, msg::kContourLevelsOrder, m, index,
                        errflag, endflag, WORK))
    return;
  // The pair is the count and the base of the values in WORK. NLEVELS writes the same pair, so
  // whichever subcommand comes last replaces both parts.
  O().contour.two[0] = m;
  O().contour.two[1] = index;
}

void GRDNLEVELS(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4 n = 0;
  if (!WholeInRange(1, kFewestLevels, kMostLevels, n, errflag, endflag, WORK)) return;
  O().contour.two[0] = n;
  // Base 0 marks a count without values. Leaving the base of an earlier LEVELS here would pair the
  // new count with the old values.
  O().contour.two[1] = 0;
}

void GRDMESHVALS(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4 d = 0, m = 0, index = 0;
  if (!WholeInRange(1, 1, 2, d, errflag, endflag, WORK)) return;
  // Direction is already argument 1, so the list starts at argument 2: MESH 2 0 5 10 gives d = 2
  // and m = 3, stored in block[1].
  if (!IncreasingValues(1, kFewestMeshValues, kMostMeshValues, msg::kMeshValueCount, msg::kMeshValuesOrder, m,
                        index, errflag, endflag, WORK))
    return;
  O().contour.block[d - 1][0] = m;
  O().contour.block[d - 1][1] = index;
}

void GRDMESH(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  INT4 d = 0, n = 0;
  if (!WholeInRange(1, 1, 2, d, errflag, endflag, WORK)) return;
  if (!WholeInRange(2, kFewestMeshValues, kMostMeshValues, n, errflag, endflag, WORK)) return;
  O().contour.block[d - 1][0] = n;
  // As with NLEVELS, the zero drops the base of mesh values given earlier for this direction; the
  // other direction's pair is untouched.
  O().contour.block[d - 1][1] = 0;
}

void GRDCLUSTER(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const INT4 n = mArgCount();
  if (n > 2) return mGraphAssert("GSUB", "300400");
  graphopt::ChartGrouping& chart = O().other.chart;
  // A bare CLUSTER keeps these two starting values to the end and so removes an earlier column and
  // offset. All results stay in locals until every check has passed, which is what leaves the old
  // settings intact on a refusal.
  INT4 column = -1;
  double offset = kMissingValue;
  if (n >= 1 && !GroupingColumn(chart.stackColumn, column, errflag, endflag, WORK)) return;
  if (n == 2) {
    offset = ARGREAL(2, WORK);
    if (Failed()) return;
    // Written as a negated range so that a NaN fails it; 0 and 1 themselves are accepted.
    if (!(offset >= 0.0 && offset <= 1.0)) return SUBCERR(msg::kInvalidData, errflag, endflag);
  }
  chart.clusterColumn = column;
  chart.clusterOffset = offset;
  // Setting a column resets the pair kept for the previous one; a bare CLUSTER leaves the pair as
  // it is.
  if (column > 0) chart.clusterValues[0] = chart.clusterValues[1] = 0;
}

void GRDSTACK(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const INT4 n = mArgCount();
  if (n > 1) return mGraphAssert("GSUB", "325200");
  graphopt::ChartGrouping& chart = O().other.chart;
  INT4 column = -1;
  // Mirrors the check in GRDCLUSTER: whichever of the two subcommands comes second is compared
  // with the column stored by the first.
  if (n == 1 && !GroupingColumn(chart.clusterColumn, column, errflag, endflag, WORK)) return;
  chart.stackColumn = column;
  if (column > 0) chart.stackValues[0] = chart.stackValues[1] = 0;
}

// WSLO: the slopes of the lines through every pair of (x, y) points, with the row
// numbers of each pair on request. It prints nothing; its output is the stored
// columns.
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Nonparm.h"
#include "stats/tables/TablesCommands.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kMostPairs = 2147000000.0;

// The values of column c, with the rows outside the row subset made missing.
std::vector<double> Usable(INT4 c, INT4 n) {
  const double* from = mGetRCValuePtr(VT_COL, c);
  std::vector<double> v(from, from + n);
  for (INT4 row = 1; row <= n; ++row)
    if (!mRowMaskTest(row)) v[static_cast<size_t>(row - 1)] = kMissingValue;
  return v;
}

}  // namespace

void WSLOPECMD(WorkArea& WORK) {
  const INT4 args = mArgCount();
  if (args != 3 && args != 5) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  for (INT4 i = 1; i <= args; ++i)
    if (mArgKind(i) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
  const INT4 yColumn = mArgRef(1);
  const INT4 xColumn = mArgRef(2);
  const INT4 n = mFGetRCRowCt(VT_COL, yColumn, 0);
  if (n == 0 || mFGetRCRowCt(VT_COL, xColumn, 0) == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (mFGetRCRowCt(VT_COL, xColumn, 0) != n) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  if (n == 1) return REPERR(msg::kNotEnoughData, sev::kSevere);
  const double pairs = static_cast<double>(n) * (n - 1) / 2.0;
  if (pairs > kMostPairs) return REPERR(msg::kInsufficientStorage, sev::kSevere);
  const INT4 m = static_cast<INT4>(pairs);
  // Y and X are read before the stored columns are prepared, so a stored column
  // that is also Y or X still gives the slopes of the original values.
  const std::vector<double> y = Usable(yColumn, n);
  const std::vector<double> x = Usable(xColumn, n);
  std::vector<INT4> stored{mArgRef(3)};
  if (args == 5) {
    stored.push_back(mArgRef(4));
    stored.push_back(mArgRef(5));
  }
  for (INT4 c : stored) {
    COLALC(m, c, 0, 1, WORK);
    if (mErrorCount() > 0) return;
  }
  double* slopes = mGetRCValuePtr(VT_COL, stored[0]);
  double* first = args == 5 ? mGetRCValuePtr(VT_COL, stored[1]) : nullptr;
  double* second = args == 5 ? mGetRCValuePtr(VT_COL, stored[2]) : nullptr;
  INT4 k = 0;
  for (INT4 i = 2; i <= n; ++i) {
    const double yi = y[static_cast<size_t>(i - 1)];
    const double xi = x[static_cast<size_t>(i - 1)];
    for (INT4 j = 1; j < i; ++j, ++k) {
      const double yj = y[static_cast<size_t>(j - 1)];
      const double xj = x[static_cast<size_t>(j - 1)];
      const bool usable = yi < kMissingValue && xi < kMissingValue && yj < kMissingValue && xj < kMissingValue;
      slopes[k] = usable && xi != xj ? (yj - yi) / (xj - xi) : kMissingValue;
      if (first) {
        first[k] = i;
        second[k] = j;
      }
    }
  }
  if (k != m) mNonparmCheck("750200");
}

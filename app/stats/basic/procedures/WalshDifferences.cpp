// WALS (Walsh averages of a column) and WDIF (all differences between the values
// of two columns), with the row numbers of each pair on request; and
// STORENAMEDCOL (see WalshDifferences.h).
#include "stats/basic/procedures/WalshDifferences.h"

#include <cstdint>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// The values to store, counted in 64 bits: more than the work area can ever index
// is message 29; otherwise the room is asked for.
bool RoomFor(int64_t rows, int64_t columns, WorkArea& WORK) {
  const int64_t words = rows * columns;
  if (words > kWorkIndexLimit) {
    Fail(msg::kInsufficientStorage);
    return false;
  }
  WRKCHK(static_cast<INT4>(words), WORK);
  return !Failed();
}

// The column's values with every unselected row as the missing value, read before
// any output is prepared (an output may be the input).
std::vector<double> CountingValues(INT4 column, WorkArea& WORK) {
  const INT4 n = Rows(column);
  std::vector<double> x(static_cast<size_t>(n));
  if (n == 0) return x;
  const double* values = ColumnValues(column, WORK);
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) x[r - 1] = selected(r) ? values[r - 1] : kMissingValue;
  return x;
}

// Prepares the output columns first..last for n rows each.
bool PrepareOutputs(INT4 first, INT4 last, INT4 n, WorkArea& WORK) {
  for (INT4 i = first; i <= last; ++i)
    if (!PrepareColumn(n, mArgRef(i), false, WORK)) return false;
  return true;
}

}  // namespace

void WALSHCMD(WorkArea& WORK) {
  ARGCOLS(2, 4);
  if (Failed()) return;
  const INT4 args = mArgCount();
  if (args == 3) return Fail(msg::kIllegalArgumentCount);
  const INT4 n = Rows(mArgRef(1));
  if (n == 0) return Fail(msg::kNoDataInColumn);
  const int64_t m = static_cast<int64_t>(n) * (n + 1) / 2;
  if (!RoomFor(m, args - 1, WORK)) return;
  const std::vector<double> x = CountingValues(mArgRef(1), WORK);
  if (!PrepareOutputs(2, args, static_cast<INT4>(m), WORK)) return;

  double* averages = ColumnValues(mArgRef(2), WORK);
  double* firstRows = args == 4 ? ColumnValues(mArgRef(3), WORK) : nullptr;
  double* secondRows = args == 4 ? ColumnValues(mArgRef(4), WORK) : nullptr;
  size_t k = 0;
  for (INT4 i = 1; i <= n; ++i) {
    const double xi = x[i - 1];
    for (INT4 j = 1; j <= i; ++j, ++k) {
      const double xj = x[j - 1];
      averages[k] = mIsMissingValue(xi) || mIsMissingValue(xj) ? kMissingValue : (xj + xi) * 0.5;
      if (firstRows) {
        firstRows[k] = j;
        secondRows[k] = i;
      }
    }
  }
}

void WDIFFCMD(WorkArea& WORK) {
  ARGCOLS(3, 5);
  if (Failed()) return;
  const INT4 args = mArgCount();
  if (args == 4) return Fail(msg::kIllegalArgumentCount);
  const INT4 rowsA = Rows(mArgRef(1));
  const INT4 rowsB = Rows(mArgRef(2));
  const int64_t m = static_cast<int64_t>(rowsA) * rowsB;
  if (!RoomFor(m, args - 2, WORK)) return;
  if (m == 0) return Fail(msg::kNoDataInColumn);
  const std::vector<double> a = CountingValues(mArgRef(1), WORK);
  const std::vector<double> b = CountingValues(mArgRef(2), WORK);
  if (!PrepareOutputs(3, args, static_cast<INT4>(m), WORK)) return;

  double* differences = ColumnValues(mArgRef(3), WORK);
  double* rowsOfA = args == 5 ? ColumnValues(mArgRef(4), WORK) : nullptr;
  double* rowsOfB = args == 5 ? ColumnValues(mArgRef(5), WORK) : nullptr;
  size_t k = 0;
  for (INT4 i = 1; i <= rowsA; ++i) {
    const double ai = a[i - 1];
    for (INT4 j = 1; j <= rowsB; ++j, ++k) {
      const double bj = b[j - 1];
      differences[k] = mIsMissingValue(ai) || mIsMissingValue(bj) ? kMissingValue : ai - bj;
      if (rowsOfA) {
        rowsOfA[k] = i;
        rowsOfB[k] = j;
      }
    }
  }
}

INT4 STORENAMEDCOL(const INT4& column, const double* values, const INT4& n, FSTRING name, const INT4& nameLength,
                   WorkArea& WORK) {
  if (!PrepareColumn(n, column, false, WORK)) return 0;
  const INT4 current = 0, unused = 0, flags = 0;
  const INT4 length = nameLength + 1;  // NAMSET reads the text up to length - 1
  NAMSET(kColumn, column, current, name, unused, length, flags);
  if (Failed()) return 0;
  double* y = ColumnValues(column, WORK);
  for (INT4 r = 0; r < n; ++r) y[r] = values[r];
  return 1;
}

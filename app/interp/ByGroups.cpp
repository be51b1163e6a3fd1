// The BY groups of a command (SUBCSORT, see Subcommands.h): the rows of the BY
// columns put in group order, the last BY column the main key, and the size of
// each group.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/SubcommandServices.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/CommandTables.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/StableIndexSort.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "qvxconsts.h"

namespace {
constexpr double kLargestValue = 10000.1;
// The value the rows before the first one count as in every BY column.
constexpr double kBeforeFirst = -32666.0;
const double kWholeTolerance = static_cast<double>(0.01f);

// The coded copy of a BY column for UNSTACK: each row's group code from the
// grouping service, the missing value where it gives none. Result: the copy's
// work-area index (0 after an error).
INT4 CodedCopy(INT4 c, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = pc.ByRows;
  INT4 copy = 0;
  WRKGET(n, kWorkDoubles, copy, WORK);
  if (Failed()) return 0;
  const INT4 start = mFGetRCAddress(VT_COL, c, 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, c, 0);
  const INT4 noRows = 0;
  const INT4 noCodes = 0;
  const double one = 1.0;
  INT4 levels = 0;
  INT4 list = 0;
  GRPNAM(start, c, n, noRows, nullptr, noRows, one, width, noCodes, nullptr, levels, list, WORK);
  if (Failed()) return 0;
  for (INT4 row = 1; row <= n; ++row) {
    INT4 level = 0;
    GRPCOL(c, row, level, list, WORK);
    WORK.SetWord(copy + row, level > 0 ? static_cast<double>(level) : kMissingValue);
  }
  return copy;
}

// Step 1 and 2: the BY columns, their common length and where their values are.
bool TakeColumns(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.ByColumnCount = pc.ArgCount;
  pc.ByRows = mFGetRCRowCt(VT_COL, mArgRef(1), 0);
  if (pc.ByRows <= 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  const bool coded = mCurrentBySubcommand() == BySubcommand::kCodedGroups;
  for (INT4 i = 0; i < pc.ByColumnCount; ++i) {
    const INT4 c = mArgRef(i + 1);
    if (mFGetRCRowCt(VT_COL, c, 0) != pc.ByRows) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    pc.ByColumn[i] = c;
    pc.ByValues[i] = coded ? CodedCopy(c, WORK) : mFGetRCAddress(VT_COL, c, 0);
    if (Failed()) return false;
  }
  return true;
}

// Step 3: ByOrder = 1..ByRows sorted stably by each BY column in turn.
void SortRows(std::vector<INT4>& order, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = pc.ByRows;
  order.resize(static_cast<size_t>(n));
  for (INT4 r = 0; r < n; ++r) order[static_cast<size_t>(r)] = r + 1;
  std::vector<INT4> scratch(static_cast<size_t>(n));
  for (INT4 i = 0; i < pc.ByColumnCount; ++i)
    OMSORT(WORK.Words(pc.ByValues[i] + 1), order.data(), scratch.data(), n);
}

// One row's value of BY column i as a group value: the missing value as it is,
// others rounded. false after error 31 or 32.
bool GroupValue(INT4 i, INT4 row, const WorkArea& WORK, double& v) {
  v = WORK.Word(mParsedCommand().ByValues[i] + row);
  if (v == kMissingValue) return true;
  if (std::fabs(v) > kLargestValue) {
    REPERR(msg::kIllegalSubscript, sev::kSevere);
    return false;
  }
  const double whole = std::round(v);
  if (std::fabs(v - whole) > kWholeTolerance) {
    REPERR(msg::kNonIntegerValue, sev::kSevere);
    return false;
  }
  v = whole;
  return true;
}

// Step 4: the walk in group order; a change in any BY column starts a group.
bool CountGroups(const std::vector<INT4>& order, std::vector<INT4>& sizes, const WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  double previous[kByColumnLimit];
  std::fill(previous, previous + kByColumnLimit, kBeforeFirst);
  for (INT4 row : order) {
    bool starts = false;
    for (INT4 i = 0; i < pc.ByColumnCount; ++i) {
      double v = 0.0;
      if (!GroupValue(i, row, WORK, v)) return false;
      if (v != previous[i]) starts = true;
      previous[i] = v;
    }
    if (starts) sizes.push_back(0);
    ++sizes.back();
  }
  return true;
}

}  // namespace

void SUBCSORT(WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (mCurrentBySubcommand() == BySubcommand::kCommands || pc.ArgCount < 1 || pc.ArgCount > kByColumnLimit) return;
  if (!TakeColumns(WORK)) return;
  const INT4 n = pc.ByRows;
  WRKGET(n, kWorkIntegers, pc.ByOrder, WORK);
  WRKGET(n, kWorkIntegers, pc.BySizes, WORK);
  if (Failed()) return;
  std::vector<INT4> order;
  SortRows(order, WORK);
  for (INT4 p = 1; p <= n; ++p) IWORK.SetInt(pc.ByOrder + p, order[static_cast<size_t>(p - 1)]);
  std::vector<INT4> sizes;
  if (!CountGroups(order, sizes, WORK)) return;
  pc.ByGroupCount = static_cast<INT4>(sizes.size());
  pc.ByLargestGroup = *std::max_element(sizes.begin(), sizes.end());
  for (INT4 g = 1; g <= pc.ByGroupCount; ++g) IWORK.SetInt(pc.BySizes + g, sizes[static_cast<size_t>(g - 1)]);
  // The sizes take only one integer per group: the rest goes back.
  const INT4 spare = n - pc.ByGroupCount;
  WRKREL(spare, kWorkIntegers, n, WORK);
}

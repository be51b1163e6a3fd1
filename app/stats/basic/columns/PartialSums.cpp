// PARS and PARP: running sums and products of a column over the selected rows.
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

constexpr double kLogLimit = 86.0;  // the largest exponent the program allows

bool Products() {
  const auto& word = mParsedCommand().CommandWord;
  return word[0] == 'P' && word[1] == 'A' && word[2] == 'R' && word[3] == 'P';
}

}  // namespace

void PARTSUMCMD(WorkArea& WORK) {
  INT4 input = 0, output = 0, n = 0;
  if (!TwoColumns(input, output, n)) return;
  WRKCHK(n, WORK);
  if (Failed()) return;
  const bool products = Products();
  // Read from where the input is now: the output may be the same column.
  const double* x = ColumnValues(input, WORK);
  if (!PrepareColumn(n, output, input == output, WORK)) return;
  double* y = ColumnValues(output, WORK);

  double accumulator = products ? 1.0 : 0.0;
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    if (!selected(r)) {
      y[r - 1] = kMissingValue;
      continue;
    }
    const double v = x[r - 1];
    if (mIsMissingValue(v) || mIsMissingValue(accumulator)) {
      accumulator = kMissingValue;
    } else if (!products) {
      accumulator += v;
    } else if (std::log(std::fabs(v) + 1.0) + std::log(std::fabs(accumulator) + 1.0) >= kLogLimit) {
      // The products overflow: this row and every later one are missing.
      for (INT4 k = r; k <= n; ++k) {
        y[k - 1] = kMissingValue;
        REPERR(msg::kValueOutOfBounds, sev::kNote);
      }
      return;
    } else {
      accumulator *= v;
    }
    y[r - 1] = accumulator;
  }
}

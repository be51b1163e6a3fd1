// The automatic format of a column of ten million numbers: the one-pass scan on its
// own (values with two decimals, the worst case that needs a second pass, and a row
// subset), and the whole choice on a column of the current worksheet, whose values
// are in the work area. Prints each step's time and the rate at
// which the values were read; reading 80 MB once is the yardstick.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "bench/bench_support.h"
#include "compute/WorkArea.h"
#include "shell/ShellServices.h"
#include "worksheet/ColumnDisplay.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kRows = 10000000;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* step, double ms, size_t bytes) {
  printf("%-52s %9.1f ms  %8.0f MB/s\n", step, ms, static_cast<double>(bytes) / (1024.0 * 1024.0) / (ms / 1000.0));
  fflush(stdout);
}

// The best of three runs.
template <typename Step>
double Best(Step step) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, Since(start));
  }
  return best;
}

}  // namespace

int main() {
  std::vector<double> values(static_cast<size_t>(kRows));
  for (INT4 i = 0; i < kRows; ++i) values[static_cast<size_t>(i)] = (i % 100000) * 0.25 + (i % 7) * 0.01;
  const size_t bytes = values.size() * sizeof(double);

  // Reading the values once, for comparison.
  volatile double sink = 0;
  double ms = Best([&] {
    double sum = 0;
    for (double v : values) sum += v;
    sink = sum;
  });
  Report("sum of the values (one read)", ms, bytes);

  ColumnFormatScan scan{};
  ms = Best([&] { scan = mScanColumnForFormat(values.data(), kRows, nullptr, -7); });
  Report("scan: two decimals", ms, bytes);
  printf("   min %.2f max %.2f decimal exponent %d\n", scan.minimum, scan.maximum, scan.decimalExponent);

  // A tiny first value that the final tolerance takes for 0: the second pass runs.
  std::vector<double> worst = values;
  worst[0] = 1e-20;
  ms = Best([&] { scan = mScanColumnForFormat(worst.data(), kRows, nullptr, -7); });
  Report("scan: tiny first value (second pass)", ms, bytes);
  printf("   decimal exponent %d\n", scan.decimalExponent);

  RowMask mask;
  mask.rows = kRows;
  mask.bits.assign(static_cast<size_t>(kRows / 32 + 1), 0x55555555u);
  ms = Best([&] { scan = mScanColumnForFormat(values.data(), kRows, &mask, -7); });
  Report("scan: every other row selected", ms, bytes);

  // A work area big enough for the column, set up as at the start of a session.
  mSetDynamicWorksheet(MTRUE);
  if (!bench::StartWorkArea(kRows + 100000)) return 1;
  Worksheet* worksheet = bench::OpenWorksheetWindow();
  if (!worksheet) return 1;
  mSetUndoEnabled(MTRUE);
  auto* column = static_cast<WorkColumn*>(worksheet->mGetVariable(1, VT_COL));
  if (!column->cmVarData.mSetNumericValues(kRows, 1, values.data(), MFALSE) || column->cmVarData.mIsDataLocal()) {
    fprintf(stderr, "the column did not go into the work area\n");
    return 1;
  }
  column->mResetFormatIfEmpty();  // as the refresh after a command does
  const auto start = std::chrono::steady_clock::now();
  column->mChooseAutomaticFormat();
  Report("automatic format of C1 in the work area (undo on)", Since(start), bytes);
  char cell[64];
  INT4 length = 0;
  column->mGetCellDisplayText(kRows, cell, &length, sizeof cell);
  printf("   format type %d, %d decimals, data width %d, last cell \"%s\"\n", mGetRCFormatType(VT_COL, 1),
         column->format->mGetDecimals(), column->format->dataWidth, cell);

  HWND window = static_cast<HWND>(worksheet->handle);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  DestroyWindow(window);
  mReleaseWorkArea();
  return 0;
}

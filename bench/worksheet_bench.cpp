// A column of ten million numbers: filled row by row and as a whole, grown, saved
// into the undo snapshot and restored. Prints each step's time and the process's
// peak memory. The worksheet is listed on a hidden window, so every setter goes the
// whole way through the undo save, as in the program.
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "shell/ShellServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kRows = 10000000;
constexpr INT4 kGrownRows = 15000000;

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void Report(const char* step, std::chrono::steady_clock::time_point start) {
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  printf("%-44s %10.1f ms   working set %8.1f MB   peak %8.1f MB\n", step, ms,
         Megabytes(counters.WorkingSetSize), Megabytes(counters.PeakWorkingSetSize));
  fflush(stdout);
}

}  // namespace

int main() {
  Worksheet* worksheet = bench::OpenWorksheetWindow();
  if (!worksheet) return 1;
  mSetUndoEnabled(MTRUE);
  printf("column of %d rows, undo on\n", kRows);

  auto start = std::chrono::steady_clock::now();
  WorkVariableData& c1 = worksheet->mGetVariable(1, VT_COL)->cmVarData;
  for (INT4 row = 1; row <= kRows; ++row) c1.mSetNumericValue(row, 1, row * 0.5, MTRUE);
  Report("fill C1 row by row (undo save each row)", start);

  worksheet->mDiscardUndoSnapshot();
  std::vector<double> values(static_cast<size_t>(kRows));
  for (INT4 i = 0; i < kRows; ++i) values[static_cast<size_t>(i)] = i;
  start = std::chrono::steady_clock::now();
  WorkVariableData& c2 = worksheet->mGetVariable(2, VT_COL)->cmVarData;
  c2.mSetNumericValues(kRows, 1, values.data(), MTRUE);
  Report("fill C2 as a whole", start);

  start = std::chrono::steady_clock::now();
  c1.mSetNumericValue(kGrownRows, 1, 1.0, MTRUE);
  Report("grow C1 to 15000000 rows (saves C1 first)", start);

  worksheet->mDiscardUndoSnapshot();
  start = std::chrono::steady_clock::now();
  mSaveVariableForUndo(worksheet, 2, VT_COL, MFALSE);
  Report("undo snapshot of C2", start);

  start = std::chrono::steady_clock::now();
  for (INT4 row = kRows + 1; row <= kGrownRows; ++row) c2.mSetNumericValue(row, 1, 2.0, MTRUE);
  Report("grow C2 row by row to 15000000 rows", start);

  start = std::chrono::steady_clock::now();
  worksheet->mUndoWorksheet();
  Report("undo (C2 back to 10000000 rows)", start);
  printf("C2 rows after undo: %d, row %d = %.1f\n", c2.mGetRowCt(), kRows, c2.mGetNumericValue(kRows, 1));

  HWND window = static_cast<HWND>(worksheet->handle);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  DestroyWindow(window);
  return 0;
}

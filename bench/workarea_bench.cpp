// The work area: loading a worksheet of 20 columns x 1 million rows into it and
// writing it back, one column of 10 million rows the same way, and compaction with
// many blocks. Prints each step's time and the rate in millions of words a second.
// The worksheets are listed under made-up window handles, so no display is needed;
// undo is off, so the steps time the moves alone.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "bench/bench_support.h"
#include "compute/WorkArea.h"
#include "shell/ShellServices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kCells = 60000000;

using bench::Milliseconds;

void Report(const char* step, double ms, double words) {
  printf("%-52s %9.1f ms %9.1f M words/s\n", step, ms, words / 1.0e6 / (ms / 1000.0));
  fflush(stdout);
}

MHWND Handle(uintptr_t n) { return reinterpret_cast<MHWND>(n); }

// Fills columns 1..columns of a worksheet that is not current (its values are kept
// in its own stores) with rows values each.
void FillColumns(Worksheet* worksheet, INT4 columns, INT4 rows) {
  std::vector<double> values(static_cast<size_t>(rows));
  for (INT4 c = 1; c <= columns; ++c) {
    for (INT4 i = 0; i < rows; ++i) values[static_cast<size_t>(i)] = c * 1000.0 + i;
    worksheet->mGetVariable(c, VT_COL)->cmVarData.mSetNumericValues(rows, 1, values.data(), MFALSE);
  }
}

// What a command that changed every column leaves behind: the columns flagged,
// their missing counts unknown, marked for update before the next command.
void ChangeAllColumns(INT4 columns) {
  for (INT4 c = 1; c <= columns; ++c) {
    mCNoteVariableChanged(VT_COL, c);
    mSetRCMissingCt(VT_COL, c, -1);
  }
  mFMarkColumnsInUse();
}

void LoadAndWriteBack(const char* what, Worksheet* worksheet, Worksheet* other, INT4 columns, INT4 rows) {
  const double words = static_cast<double>(columns) * rows;
  FillColumns(worksheet, columns, rows);
  char step[100];
  Clock::time_point start = Clock::now();
  mCMakeWorksheetCurrent(worksheet->handle);
  snprintf(step, sizeof step, "load %s", what);
  Report(step, Milliseconds(start), words);
  if (mGetRCRowCt(VT_COL, columns) != rows) printf("  (load incomplete)\n");

  ChangeAllColumns(columns);
  start = Clock::now();
  mCMakeWorksheetCurrent(other->handle);
  snprintf(step, sizeof step, "write back %s", what);
  Report(step, Milliseconds(start), words);
}

// Columns and matrices with scratch blocks between them, then compaction.
void Compaction(INT4 rows) {
  WorkArea& work = mWorkArea();
  INT4 scratch = 0;
  INT4 words = 0;
  for (INT4 c = 1; c <= MAXCOL; ++c) {
    WRKGET(50, 2, scratch, work);
    COLALC(rows, c, 3, 1, work);
    words += rows;
  }
  for (INT4 m = 1; m <= MAXMAT; ++m) {
    WRKGET(50, 2, scratch, work);
    MATALC(10, rows / 10, m, 0, 1, work);
    words += rows;
  }
  if (mErrorState().IERROR > 0) printf("  (allocation failed)\n");
  char step[100];
  Clock::time_point start = Clock::now();
  WRKPK0(work);
  snprintf(step, sizeof step, "compact 1100 blocks of %d words, all moving", rows);
  Report(step, Milliseconds(start), words);
  start = Clock::now();
  WRKPK0(work);
  snprintf(step, sizeof step, "compact 1100 blocks of %d words, packed", rows);
  Report(step, Milliseconds(start), words);
  for (INT4 c = 1; c <= MAXCOL; ++c) mEraseVariable(VT_COL, c);
  for (INT4 m = 1; m <= MAXMAT; ++m) mEraseVariable(VT_MAT, m);
  WRKPK0(work);
}

// The same number of words copied with memcpy into memory that was never touched
// (each page is supplied on first touch, as with newly committed work-area pages)
// and into memory touched before: the memory speed of this machine to compare with.
void Baseline(double words) {
  const size_t bytes = static_cast<size_t>(words) * sizeof(double);
  std::vector<char> source(bytes, 1);
  char* fresh = static_cast<char*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  Clock::time_point start = Clock::now();
  memcpy(fresh, source.data(), bytes);
  Report("baseline: memcpy into untouched pages", Milliseconds(start), words);
  start = Clock::now();
  memcpy(fresh, source.data() + 1, bytes - 1);
  Report("baseline: memcpy into touched pages", Milliseconds(start), words);
  VirtualFree(fresh, 0, MEM_RELEASE);
}

}  // namespace

int main() {
  mSetUndoEnabled(MFALSE);
  WorkArea* area = bench::StartWorkArea(kCells);
  if (!area) return 1;
  WorkArea& work = *area;
  printf("work area of %d words, undo off\n", work.size);
  Baseline(20.0e6);

  mCAddWorksheet(Handle(0x1001));
  mCAddWorksheet(Handle(0x1002));
  Worksheet* first = mCFindWorksheet(Handle(0x1001));
  Worksheet* second = mCFindWorksheet(Handle(0x1002));
  LoadAndWriteBack("20 columns x 1000000 rows", first, second, 20, 1000000);

  mCAddWorksheet(Handle(0x1003));
  mCMakeWorksheetCurrent(second->handle);
  Worksheet* third = mCFindWorksheet(Handle(0x1003));
  LoadAndWriteBack("1 column x 10000000 rows", third, second, 1, 10000000);

  Compaction(1000);
  Compaction(10000);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

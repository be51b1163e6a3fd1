// Cell edits of the Data window on a column of ten million numbers: replacing the
// value of row 5 moves no rows, inserting (and deleting) a cell at row 5 moves the
// rows below once. Each is printed beside one read of the column and one plain copy
// of its 80 MB, measured in the same run.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "dataedit/CellEdits.h"
#include "worksheet/DataEditorAccess.h"

namespace {

constexpr INT4 kRows = 10000000;

void Report(const char* step, double ms) {
  std::printf("%-48s %10.3f ms\n", step, ms);
  std::fflush(stdout);
}

template <typename Step>
double Best(Step step) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, bench::Milliseconds(start));
  }
  return best;
}

}  // namespace

int main() {
  WorkArea* work = bench::StartHeadless(3 * kRows + 100000);
  if (!work) return 1;
  COLALC(kRows, 1, 0, 1, *work);
  double* values = mGetRCValuePtr(VT_COL, 1);
  for (INT4 i = 0; i < kRows; ++i) values[i] = i * 0.5;
  mSetIsCellActive(MTRUE);
  mSetActiveCell(1, 5);

  volatile double sink = 0;
  Report("one read of the column", Best([&] {
           double sum = 0;
           const double* v = mGetRCValuePtr(VT_COL, 1);
           for (INT4 i = 0; i < kRows; ++i) sum += v[i];
           sink = sum;
         }));
  std::vector<double> copy(static_cast<size_t>(kRows));
  Report("plain copy of the column (80 MB)", Best([&] {
           std::memcpy(copy.data(), mGetRCValuePtr(VT_COL, 1), copy.size() * sizeof(double));
         }));
  const double seven = 7.0;
  Report("replace row 5", Best([&] { mDECellOp(1, 5, replaceOp, &seven, 8, MFALSE); }));
  Report("insert and delete a cell at row 5 (both)", Best([&] {
           mDECellOp(1, 5, insertOp, nullptr, 0, MFALSE);
           mDECellOp(1, 5, deleteOp, nullptr, 0, MFALSE);
         }));
  std::printf("rows %d, row 6 %.1f\n", mGetRCRowCt(VT_COL, 1), mGetRCValuePtr(VT_COL, 1)[5]);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

// LET of an expression, LET's SORT and RANK and the command RANK, read and run by the
// interpreter as lines typed at the prompt (so each run also pays the start of a
// command: the count of the column the run before made), at 1e4 to 1e7 rows:
//   LET C2 = C1*2 + SQRT(ABSO(C1))   at 1e4, 1e5 and 1e6 rows
//   LET C3 = SORT(C1), LET C4 = RANK(C1), RANK C1 C5   at 1e5, 1e6 and 1e7 rows
// C1 holds normal values rounded to 1/1000 (so with ties) with a missing value in
// every 1000 rows. Each figure is the median of several runs; C1's 1e7 values are
// written to build/letexpr_bench.dat (the missing value as written), from which
// scripts/bench.sh times R's x*2 + sqrt(abs(x)), sort(x) and rank(x) on the same
// rows in the same run. No display is needed; undo is off.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "qvxconsts.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 64000000;
constexpr int kRuns = 7;
constexpr const char* kDataFile = "letexpr_bench.dat";

// The median over kRuns runs of the line read and run `reps` times, per run.
double MedianLineTime(const std::string& line, int reps) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) {
      mTranscriptHost().QueueLine(line);
      mReadAndRunCommand(mWorkArea());
    }
    times.push_back(bench::Milliseconds(start) / reps);
    if (mErrorState().IERROR > 0) std::printf("  (%s failed)\n", line.c_str());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

// Rows of C3 out of order or differing from C1's values sorted, missing last.
INT4 SortedWrong(const std::vector<double>& x) {
  std::vector<double> want;
  for (const double v : x)
    if (v < kMissingValue) want.push_back(v);
  std::sort(want.begin(), want.end());
  want.resize(x.size(), kMissingValue);
  const double* c3 = Column(3);
  INT4 wrong = 0;
  for (size_t i = 0; i < x.size(); ++i) wrong += c3[i] != want[i] ? 1 : 0;
  return wrong;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::mt19937_64 rng(20261219);
  std::normal_distribution<double> normal(0.0, 10.0);
  std::vector<double> x(kRows);
  for (INT4 i = 0; i < kRows; ++i) x[static_cast<size_t>(i)] = i % 1000 == 999 ? kMissingValue : std::round(normal(rng) * 1000.0) / 1000.0;
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fclose(f);
  }
  std::printf("rows: %d\n", kRows);
  for (const INT4 n : {10000, 100000, 1000000}) {
    bench::FillColumn(1, std::vector<double>(x.begin(), x.begin() + n));
    const double ms = MedianLineTime("LET C2 = C1*2 + SQRT(ABSO(C1))", n <= 10000 ? 50 : n <= 100000 ? 5 : 1);
    std::printf("LET C2 = C1*2 + SQRT(ABSO(C1)), %d rows: %9.3f ms\n", n, ms);
  }
  for (const INT4 n : {100000, 1000000, kRows}) {
    const std::vector<double> head(x.begin(), x.begin() + n);
    bench::FillColumn(1, head);
    const int reps = n <= 100000 ? 5 : 1;
    const double sorted = MedianLineTime("LET C3 = SORT(C1)", reps);
    const INT4 wrong = SortedWrong(head);
    const double ranked = MedianLineTime("LET C4 = RANK(C1)", reps);
    const double command = MedianLineTime("RANK C1 C5", reps);
    INT4 differ = 0;
    for (INT4 i = 0; i < n; ++i) differ += Column(4)[i] != Column(5)[i] ? 1 : 0;
    std::printf("LET C3 = SORT(C1), %d rows: %9.3f ms   (rows wrong: %d)\n", n, sorted, wrong);
    std::printf("LET C4 = RANK(C1), %d rows: %9.3f ms\n", n, ranked);
    std::printf("RANK C1 C5, %d rows: %9.3f ms   (rows where the two ranks differ: %d)\n", n, command, differ);
    fflush(stdout);
  }
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

// The column commands over a million rows, run through their routines as the
// interpreter runs them: MEAN and STDE (two passes over the column), MEDI (the
// median found by selection) and RANK (an index sort and the tie runs). The column
// is written to a file of doubles so that scripts/bench.sh can time R's mean(),
// sd(), median() and rank() on the same data; the file name and the row count are
// printed on the lines R's side reads.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandTables.h"
#include "interp/ParsedCommand.h"
#include "stats/basic/BasicStatCommands.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 8000000;
constexpr int kRuns = 5;
constexpr const char* kDataFile = "colcmd_bench.dat";

using bench::Milliseconds;
using bench::SetCommand;

double Best(void (*routine)(WorkArea&)) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    routine(mWorkArea());
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (failed)\n");
    WRKPK0(mWorkArea());
  }
  return best;
}

double Const(INT4 k) {
  double value = 0.0;
  mGetConstValue(k, value);
  return value;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(100.0, 15.0);
  std::vector<double> x(static_cast<size_t>(kRows));
  for (double& v : x) v = std::round(normal(rng) * 100.0) / 100.0;  // ties, as real data has
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  COLALC(kRows, 1, 0, 1, mWorkArea());
  std::copy(x.begin(), x.end(), mWorkArea().Words(mGetRCAddress(VT_COL, 1) + 1));

  SetCommand("MEAN", {{VT_COL, 1}, {VT_CONST, 1}});
  const double mean = Best(COLSTATCMD);
  SetCommand("STDE", {{VT_COL, 1}, {VT_CONST, 2}});
  const double sd = Best(COLSTATCMD);
  SetCommand("MEDI", {{VT_COL, 1}, {VT_CONST, 3}});
  const double median = Best(MEDIANCMD);
  SetCommand("RANK", {{VT_COL, 1}, {VT_COL, 2}});
  const double rank = Best(RANKCMD);
  printf("MEAN: %9.1f ms  (%.10g)\n", mean, Const(1));
  printf("STDE: %9.1f ms  (%.10g)\n", sd, Const(2));
  printf("MEDI: %9.1f ms  (%.10g)\n", median, Const(3));
  printf("RANK: %9.1f ms\n", rank);

  // The same selection on a copy, in plain C++, for reference.
  double plain = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    std::vector<double> copy(x);
    const size_t half = copy.size() / 2;
    std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(half), copy.end());
    const double upper = copy[half];
    const double lower = *std::max_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(half));
    plain = std::min(plain, Milliseconds(start));
    if (lower > upper) printf("  (selection out of order)\n");
  }
  printf("std::nth_element of a copy: %9.1f ms\n", plain);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

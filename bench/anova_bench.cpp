// ONEWAY of a million rows in 10 groups, and TWOWAY and the balanced ANOV of a
// million rows in a balanced 5 x 4 layout with interaction, run through the
// command entries as the interpreter runs them (parse, then execution; output
// switched off). The data are written to
// a file of doubles (y and the group codes of the one-way run, then y and the two
// factors of the two-way run) so that scripts/bench.sh can time R's aov() on the
// same data in the same run; the file name and row count are printed for it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/glm/BalancedCommand.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "anova_bench.dat";

using bench::Milliseconds;

template <typename Run>
double Best(Run run) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (the command failed)\n");
  }
  return best;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 0;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> y1(kRows), g(kRows), y2(kRows), a(kRows), b(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    g[i] = 1 + i % 10;
    y1[i] = 50.0 + 0.1 * g[i] + noise(rng);
    a[i] = 1 + (i / 4) % 5;
    b[i] = 1 + i % 4;
    y2[i] = 20.0 + a[i] + 0.5 * b[i] + 0.05 * a[i] * b[i] + noise(rng);
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&y1, &g, &y2, &a, &b}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  bench::FillColumn(1, y1);
  bench::FillColumn(2, g);
  const double oneWay = Best([] {
    bench::SetCommandLine("ONEW C1 C2", 2);
    bench::RunCommandRoutines(ONEWPARSE, ONEWEXEC);
  });
  printf("ONEWAY, 10 groups:             %9.1f ms\n", oneWay);

  bench::FillColumn(1, y2);
  bench::FillColumn(2, a);
  bench::FillColumn(3, b);
  const double twoWay = Best([] {
    bench::SetCommandLine("TWOW C1 C2 C3", 3);
    bench::RunCommandRoutines(TWOWPARSE, TWOWEXEC);
  });
  printf("TWOWAY, 5 x 4 with interaction: %9.1f ms\n", twoWay);
  const double balanced = Best([] {
    bench::SetCommandLine("ANOV C1 = C2|C3", 0);
    bench::RunCommandRoutines(ANOVPARSE, ANOVEXEC);
  });
  printf("ANOV, 5 x 4 with interaction:   %9.1f ms\n", balanced);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

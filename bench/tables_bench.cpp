// TABL of two 10-level columns over ten million rows with the chi-square test, run
// through the command entries as the interpreter runs them (parse, then execution;
// output switched off). The chi-square request, a subcommand line, is set in the
// table specification between the two entries. The two columns are written to a
// file of doubles so that scripts/bench.sh can time R's table() and chisq.test() on
// the same data in the same run; the file name and row count are printed for it.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/OutputLine.h"
#include "stats/tables/TableSpec.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 70000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "tables_bench.dat";

using bench::Milliseconds;

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 0;

  std::mt19937_64 rng(20261214);
  std::uniform_int_distribution<int> level(1, 10);
  std::vector<double> x(kRows), y(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    x[i] = level(rng);
    y[i] = (level(rng) + (i % 3 == 0 ? static_cast<int>(x[i]) : 0) - 1) % 10 + 1;
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&x, &y}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  bench::FillColumn(1, x);
  bench::FillColumn(2, y);
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    const INT4 top = WRKTOP(mWorkArea());
    const Clock::time_point start = Clock::now();
    bench::SetCommandLine("TABL C1 C2", 2);
    const std::unique_ptr<CommandOptions> options = TABLEPARSE(mWorkArea());
    TableSpec& s = mOptionsOf<TableSpec>(*options);
    s.chiSquare = 1;
    s.items.push_back({0, kItemCount, 0, 0});
    TABLEEXEC(mWorkArea(), *options);
    best = std::min(best, Milliseconds(start));
    if (mErrorState().IERROR > 0) printf("  (the command failed)\n");
    WRKSTP(top, mWorkArea());
  }
  printf("TABL C1 C2 with CHIS:          %9.1f ms\n", best);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

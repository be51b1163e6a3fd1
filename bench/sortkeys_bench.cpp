// SORT C1 C2 C3 C4 C5 C6 with BY C1 C2 (C1 a whole number from 1 to 1000, so with many
// ties, C2 uniform, C3 carried along) at 1e5 and 1e6 rows, through the command's
// routines as the interpreter runs them. The three columns of the million rows are
// written to a file of doubles (C1's rows, then C2's, then C3's) so that
// scripts/bench.sh can time R's order(k1, k2) on the same data, the first 1e5 rows for
// the smaller size.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/DataCommands.h"
#include "datacmd/SortCommand.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 16000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "sortkeys_bench.dat";

double* Column(INT4 c) { return mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1); }

// SORT C1 C2 C3 C4 C5 C6; BY C1 C2.
void RunSort() {
  bench::SetCommandLine("SORT C1 C2 C3 C4 C5 C6", 6);
  if (const std::unique_ptr<CommandOptions> options = SORTPARSE(mWorkArea())) {
    mOptionsOf<SortOptions>(*options).keys = {1, 2};
    SORTEXEC(mWorkArea(), *options);
  }
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20261215);
  std::uniform_int_distribution<int> level(1, 1000);
  std::uniform_real_distribution<double> uniform(-1.0e6, 1.0e6);
  std::vector<double> k1(kRows), k2(kRows), y(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    k1[static_cast<size_t>(i)] = level(rng);
    k2[static_cast<size_t>(i)] = uniform(rng);
  }
  std::iota(y.begin(), y.end(), 1.0);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&k1, &k2, &y}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\n", kDataFile, kRows);

  for (const INT4 n : {100000, kRows}) {
    const auto head = [n](const std::vector<double>& v) { return std::vector<double>(v.begin(), v.begin() + n); };
    const double ms = bench::BestRunTime(kRuns, RunSort, [&] {
      bench::FillColumn(1, head(k1));
      bench::FillColumn(2, head(k2));
      bench::FillColumn(3, head(y));
      mErrorState() = ErrorState{};
    });
    // The rows come out ordered by C1, then C2, and each row whole.
    const double *a = Column(4), *b = Column(5), *r = Column(6);
    INT4 wrong = 0;
    for (INT4 i = 0; i < n; ++i) {
      if (i > 0 && (a[i] < a[i - 1] || (a[i] == a[i - 1] && b[i] < b[i - 1]))) ++wrong;
      const size_t row = static_cast<size_t>(r[i]) - 1;
      if (k1[row] != a[i] || k2[row] != b[i]) ++wrong;
    }
    std::printf("SORT by two keys, %d rows: %9.1f ms   (rows out of order or torn apart: %d)\n", n, ms, wrong);
  }

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

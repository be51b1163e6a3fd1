// TTES, TWOS, RUNS, MSSD and CENT of ten-million-row columns through their
// routines, as the interpreter runs them. The columns are written to a file of
// doubles so that scripts/bench.sh can time R on the same data (t.test, the runs
// counted with rle, the mean successive squared difference with diff, and scale);
// the file name and the row count are printed on the lines R's side reads.
#include <windows.h>

#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "interp/ParsedCommand.h"
#include "stats/basic/BasicStatCommands.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 60000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "simptest_bench.dat";

void Nothing(WorkArea&) {}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;

  std::mt19937_64 rng(20261214);
  std::normal_distribution<double> normal(100.0, 15.0);
  std::vector<double> x(static_cast<size_t>(kRows)), y(static_cast<size_t>(kRows));
  for (double& v : x) v = normal(rng);
  for (double& v : y) v = normal(rng) + 0.01;
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  bench::FillColumn(1, x);
  bench::FillColumn(2, y);

  const auto time = [](const char* word, std::vector<std::pair<INT4, INT4>> args, auto parse, auto exec) {
    return bench::BestCommandTime(kRuns, parse, exec, [&] { bench::SetCommand(word, args); });
  };
  const double ttest = time("TTES", {{VT_COL, 1}}, SIMPTESTPARSE, SIMPTESTEXEC);
  const double twos = time("TWOS", {{VT_COL, 1}, {VT_COL, 2}}, SIMPTESTPARSE, SIMPTESTEXEC);
  const double runs = time("RUNS", {{VT_COL, 1}}, SIMPTESTPARSE, SIMPTESTEXEC);
  const double mssd = time("MSSD", {{VT_COL, 1}}, MSSDCMD, Nothing);
  const double cent = time("CENT", {{VT_COL, 1}, {VT_COL, 3}}, CENTPARSE, CENTEXEC);
  std::printf("TTES C1: %9.1f ms\n", ttest);
  std::printf("TWOS C1 C2: %9.1f ms\n", twos);
  std::printf("RUNS C1: %9.1f ms\n", runs);
  std::printf("MSSD C1: %9.1f ms\n", mssd);
  std::printf("CENT C1 C3: %9.1f ms\n", cent);

  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  mReleaseWorkArea();
  return 0;
}

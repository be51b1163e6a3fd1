// DISC of a million rows, ten predictors and five groups (the group in C1, the
// predictors in C2-C11), and DISC with XVAL of the first 100,000 of those rows (in
// C21-C31), each run through the command entry as the interpreter runs it (parse,
// then execution) at BRIEF 1. The columns are written to a file of doubles, the
// group column first, so that scripts/bench.sh can time R's lda on the same data;
// the file name and the row counts are printed on the lines R's side reads.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "stats/multivar/DiscState.h"
#include "stats/multivar/MultivariateCommands.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kCrossRows = 100000;
constexpr INT4 kPredictors = 10;
constexpr INT4 kGroups = 5;
constexpr INT4 kCells = 30000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "disc_bench.dat";

// DISC with the group column `first` and the next ten columns as predictors.
void RunDisc(INT4 first, bool xval) {
  bench::SetCommandLine("DISC", kPredictors + 1);
  ParsedCommand& pc = mParsedCommand();
  for (INT4 i = 0; i <= kPredictors; ++i) pc.ArgRef[i] = first + i;
  const std::unique_ptr<CommandOptions> options = DISCPARSE(mWorkArea());
  if (!options) return;
  DiscOptions& o = mOptionsOf<DiscOptions>(*options);
  o.brief = 1;
  o.xval = xval;
  DISCEXEC(mWorkArea(), *options);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;
  // Group j shifts every predictor by j / 2; the predictors share a common factor.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> group(1, kGroups);
  std::vector<std::vector<double>> x(kPredictors + 1, std::vector<double>(static_cast<size_t>(kRows)));
  for (INT4 r = 0; r < kRows; ++r) {
    const int j = group(rng);
    const double f = normal(rng);
    x[0][static_cast<size_t>(r)] = j;
    for (INT4 k = 1; k <= kPredictors; ++k)
      x[static_cast<size_t>(k)][static_cast<size_t>(r)] = 0.5 * j * (k % 3 + 1) + f + normal(rng);
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const auto& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\ncross-validated rows: %d\npredictors: %d\n", kDataFile, kRows, kCrossRows,
              kPredictors);
  for (INT4 k = 0; k <= kPredictors; ++k) {
    bench::FillColumn(k + 1, x[static_cast<size_t>(k)]);
    bench::FillColumn(k + 21, std::vector<double>(x[static_cast<size_t>(k)].begin(),
                                                  x[static_cast<size_t>(k)].begin() + kCrossRows));
  }
  const double disc = bench::BestRunTime(kRuns, [] { RunDisc(1, false); }, [] {});
  std::printf("DISC through the command: %9.1f ms\n", disc);
  const double xval = bench::BestRunTime(kRuns, [] { RunDisc(21, true); }, [] {});
  std::printf("DISC with XVAL through the command: %9.1f ms\n", xval);
  return 0;
}

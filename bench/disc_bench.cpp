// DISC of ten predictors in five groups (the group in C1, the predictors in C2-C11)
// at 10,000, 100,000 and 1,000,000 rows, at BRIEF 1, each case run through the
// command entry as the interpreter runs it (parse, then execution; what
// subcommands would set is handed to the options) in a process of its own, so
// that the peak memory printed is the case's own:
//   DISC C1 C2-C11          the linear rule and its resubstitution
//   DISC C1 C2-C11; XVAL    and leave-one-out classification
//   DISC C1 C2-C11; QUAD    the quadratic rule
// The columns are written to a file of doubles, the group column first, so that
// scripts/bench.sh can time R's lda and qda on the first n rows of the same data
// (bench/disc_bench.R); the file name and the counts are printed on the lines R's
// side reads. Run with "--case NUMBER ROWS" it runs that one case (numbered from 0
// in the order above).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/case_support.h"
#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "stats/multivar/DiscState.h"
#include "stats/multivar/MultivariateCommands.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kPredictors = 10;
constexpr INT4 kGroups = 5;
constexpr INT4 kCells = 30000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "disc_bench.dat";
constexpr INT4 kSizes[] = {10000, 100000, 1000000};

struct Case {
  const char* label;
  void (*run)();
};

// DISC C1 C2-C11 with the linear or quadratic rule, with or without XVAL.
void RunDisc(INT4 method, bool xval) {
  bench::SetCommandLine("DISC", kPredictors + 1);
  const std::unique_ptr<CommandOptions> options = DISCPARSE(mWorkArea());
  if (!options) return;
  DiscOptions& o = mOptionsOf<DiscOptions>(*options);
  o.brief = 1;
  o.method = method;
  o.xval = xval;
  DISCEXEC(mWorkArea(), *options);
}

const Case kCases[] = {
    {"DISC C1 C2-C11", [] { RunDisc(1, false); }},
    {"DISC C1 C2-C11; XVAL", [] { RunDisc(1, true); }},
    {"DISC C1 C2-C11; QUAD", [] { RunDisc(2, false); }},
};

int RunOneCase(int number, INT4 n) {
  return bench::RunColumnsCase(kCells, kDataFile, kRows, kPredictors + 1, n, kCases[number], kRuns);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--case") == 0) return RunOneCase(std::atoi(argv[2]), std::atoi(argv[3]));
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
  if (!bench::WriteColumns(kDataFile, x)) {
    std::printf("cannot write %s\n", kDataFile);
    return 1;
  }
  x.clear();
  std::printf("data file: %s\nrows: %d\npredictors: %d\ngroups: %d\n", kDataFile, kRows, kPredictors, kGroups);
  bool ok = true;
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c)
    for (INT4 n : kSizes) ok = bench::RunCase("--case " + std::to_string(c) + " " + std::to_string(n)) && ok;
  return ok ? 0 : 1;
}

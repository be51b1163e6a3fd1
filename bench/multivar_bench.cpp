// PCA and FACT of ten columns at 10,000, 100,000 and 1,000,000 rows, each case run
// through the command entry as the interpreter runs it (parse, then execution;
// what subcommands would set is handed to the options) in a process of its own,
// so that the peak memory printed is the case's own:
//   PCA C1-C10                          the eigenanalysis of the correlation matrix
//   PCA C1-C10; SCOR C11-C20            and the ten components' scores stored
//   FACT C1-C10                         principal-component extraction of ten factors
//   FACT C1-C10; NFAC 3; SCOR C11-C13   three factors and their scores stored
//   FACT C1-C10; ML; NFAC 2             maximum-likelihood extraction of two factors
// The columns are written to a file of doubles, one column after the other, so that
// scripts/bench.sh can time R's princomp, prcomp, eigen(cor(X)) and factanal on the
// first n rows of the same data (bench/multivar_bench.R); the file name and the row
// and column counts are printed on the lines R's side reads. Run with
// "--case NUMBER ROWS" it runs that one case (numbered from 0 in the order above).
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
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/PcaState.h"
#include "stats/multivar/steps/FactorOptions.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kColumns = 10;
constexpr INT4 kCells = 40000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "multivar_bench.dat";
constexpr INT4 kSizes[] = {10000, 100000, 1000000};

struct Case {
  const char* label;
  void (*run)();
};

void RunPca(bool scores) {
  bench::SetCommandLine("PCA C1-C10", kColumns);
  const std::unique_ptr<CommandOptions> options = PCAPARSE(mWorkArea());
  if (!options) return;
  PcaOptions& s = mOptionsOf<PcaOptions>(*options);
  if (scores) {
    for (INT4 c = 1; c <= kColumns; ++c) s.scores.push_back(kColumns + c);
    s.storageOrder = 2;
  }
  PCAEXEC(mWorkArea(), *options);
}

// FACT C1-C10 with `factors` factors (0: the default), `scores` score columns from
// C11 on, maximum likelihood when `ml`.
void RunFact(INT4 factors, INT4 scores, bool ml) {
  bench::SetCommandLine("FACT C1-C10", kColumns);
  const std::unique_ptr<CommandOptions> options = FACTPARSE(mWorkArea());
  if (!options) return;
  FactorOptions& o = mOptionsOf<FactorOptions>(*options);
  o.m = factors;
  if (ml) o.method = 4;
  for (INT4 c = 1; c <= scores; ++c) o.scores.push_back(kColumns + c);
  FACTEXEC(mWorkArea(), *options);
}

const Case kCases[] = {
    {"PCA C1-C10", [] { RunPca(false); }},
    {"PCA C1-C10; SCOR C11-C20", [] { RunPca(true); }},
    {"FACT C1-C10", [] { RunFact(0, 0, false); }},
    {"FACT C1-C10; NFAC 3; SCOR C11-C13", [] { RunFact(3, 3, false); }},
    {"FACT C1-C10; ML; NFAC 2", [] { RunFact(2, 0, true); }},
};

int RunOneCase(int number, INT4 n) {
  return bench::RunColumnsCase(kCells, kDataFile, kRows, kColumns, n, kCases[number], kRuns);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--case") == 0) return RunOneCase(std::atoi(argv[2]), std::atoi(argv[3]));
  // Ten correlated columns: a common factor, a second one for half of them, noise.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<std::vector<double>> x(kColumns, std::vector<double>(static_cast<size_t>(kRows)));
  for (INT4 r = 0; r < kRows; ++r) {
    const double f = normal(rng), g = normal(rng);
    for (INT4 j = 0; j < kColumns; ++j)
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = 10.0 * (j + 1) + f + (j % 2 == 0 ? g : 0.0) + normal(rng);
  }
  if (!bench::WriteColumns(kDataFile, x)) {
    std::printf("cannot write %s\n", kDataFile);
    return 1;
  }
  x.clear();
  std::printf("data file: %s\nrows: %d\ncolumns: %d\n", kDataFile, kRows, kColumns);
  bool ok = true;
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c)
    for (INT4 n : kSizes) ok = bench::RunCase("--case " + std::to_string(c) + " " + std::to_string(n)) && ok;
  return ok ? 0 : 1;
}

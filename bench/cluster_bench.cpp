// CLUO of 2,000 and 5,000 observations of five columns with single (the default),
// average, complete and Ward linkage, and KMEA of 10,000, 100,000 and 1,000,000
// observations of five columns in ten clusters from the first ten, each case run
// through the command entry as the interpreter runs it (parse, then execution; the
// linkage and the cluster count are handed to the options as the subcommands would,
// and BRIEF 0, so that the time is the computation's and not that of thousands of
// printed steps) in a process of its own, so that the peak memory printed is the
// case's own:
//   CLUO C1-C5; SING   (the default)   CLUO C1-C5; AVER
//   CLUO C1-C5; COMP                   CLUO C1-C5; WARD
//   KMEA C1-C5; NUMB 10
// The columns are written to a file of doubles, one column after the other, so
// that scripts/bench.sh can time R's hclust(dist(X)) and kmeans(X, X[1:10, ]) on the
// first n rows of the same data (bench/cluster_bench.R); the file name and the
// counts are printed on the lines R's side reads. Run with "--case NUMBER ROWS" it
// runs that one case (numbered from 0 in the order above, left to right).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/case_support.h"
#include "interp/OutputLine.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/MultivariateCommands.h"

namespace {

constexpr INT4 kColumns = 5;
constexpr INT4 kRows = 1000000;
constexpr INT4 kClusters = 10;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "cluster_bench.dat";
constexpr INT4 kObservations[] = {2000, 5000};
constexpr INT4 kSizes[] = {10000, 100000, 1000000};

void RunCluster(ParseRoutine parse, ExecRoutine exec, INT4 linkage, INT4 number) {
  bench::SetCommandLine("CLUSTER C1-C5", kColumns);
  const std::unique_ptr<CommandOptions> options = parse(mWorkArea());
  if (!options) return;
  ClusterOptions& o = mOptionsOf<ClusterOptions>(*options);
  o.linkage = linkage;
  o.number = number;
  o.brief = 0;
  exec(mWorkArea(), *options);
}

struct Case {
  const char* label;
  void (*run)();
  bool hierarchical;
};

const Case kCases[] = {
    {"CLUO C1-C5; SING", [] { RunCluster(CLUOPARSE, CLUOEXEC, 6, 1); }, true},
    {"CLUO C1-C5; AVER", [] { RunCluster(CLUOPARSE, CLUOEXEC, 1, 1); }, true},
    {"CLUO C1-C5; COMP", [] { RunCluster(CLUOPARSE, CLUOEXEC, 3, 1); }, true},
    {"CLUO C1-C5; WARD", [] { RunCluster(CLUOPARSE, CLUOEXEC, 7, 1); }, true},
    {"KMEA C1-C5; NUMB 10", [] { RunCluster(KMEAPARSE, KMEAEXEC, 6, kClusters); }, false},
};

int RunOneCase(int number, INT4 n) {
  return bench::RunColumnsCase(kCells, kDataFile, kRows, kColumns, n, kCases[number], kRuns);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--case") == 0) return RunOneCase(std::atoi(argv[2]), std::atoi(argv[3]));
  // Rows around ten centres.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> centre(0, kClusters - 1);
  std::vector<std::vector<double>> x(kColumns, std::vector<double>(static_cast<size_t>(kRows)));
  for (INT4 r = 0; r < kRows; ++r) {
    const int c = centre(rng);
    for (INT4 j = 0; j < kColumns; ++j)
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = 4.0 * ((c + j) % kClusters) + normal(rng);
  }
  if (!bench::WriteColumns(kDataFile, x)) {
    std::printf("cannot write %s\n", kDataFile);
    return 1;
  }
  x.clear();
  std::printf("data file: %s\nrows: %d\ncolumns: %d\nclusters: %d\n", kDataFile, kRows, kColumns, kClusters);
  bool ok = true;
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c) {
    const INT4* sizes = kCases[c].hierarchical ? kObservations : kSizes;
    const size_t count = kCases[c].hierarchical ? std::size(kObservations) : std::size(kSizes);
    for (size_t s = 0; s < count; ++s)
      ok = bench::RunCase("--case " + std::to_string(c) + " " + std::to_string(sizes[s])) && ok;
  }
  return ok ? 0 : 1;
}

// CLUO of 5,000 observations of 5 columns with average linkage, and KMEA of
// 1,000,000 observations of 5 columns in 10 clusters from the first ten, both
// run through the command entry as the interpreter runs them (parse, then
// execution; the linkage and the cluster count are handed to the options as AVER
// and NUMB 10 would, and BRIEF 0, so that the time is the computation's and not
// that of 5,000 printed steps). The columns are written to two files of doubles,
// one column after the other, so that scripts/bench.sh can time R's
// hclust(dist(X), "average") and kmeans(X, X[1:10, ], algorithm = "MacQueen") on
// the same data; the file names and the sizes are printed on the lines R's side
// reads.
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "interp/OutputLine.h"
#include "stats/multivar/ClusterCommand.h"
#include "stats/multivar/MultivariateCommands.h"

namespace {

constexpr INT4 kColumns = 5;
constexpr INT4 kObservations = 5000;
constexpr INT4 kRows = 1000000;
constexpr INT4 kClusters = 10;
constexpr INT4 kCells = 20000000;
constexpr int kRuns = 3;

// Rows around kClusters centres, written to the file and to C1-C5.
void MakeData(INT4 n, const char* file, std::mt19937_64& rng) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> centre(0, kClusters - 1);
  std::vector<std::vector<double>> x(kColumns, std::vector<double>(static_cast<size_t>(n)));
  for (INT4 r = 0; r < n; ++r) {
    const int c = centre(rng);
    for (INT4 j = 0; j < kColumns; ++j)
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = 4.0 * ((c + j) % kClusters) + normal(rng);
  }
  if (FILE* f = std::fopen(file, "wb")) {
    for (const auto& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
    std::fclose(f);
  }
  for (INT4 j = 0; j < kColumns; ++j) bench::FillColumn(j + 1, x[static_cast<size_t>(j)]);
}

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

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;
  std::mt19937_64 rng(20261215);

  MakeData(kObservations, "cluster_bench_cluo.dat", rng);
  std::printf("data file: cluster_bench_cluo.dat\nobservations: %d\ncolumns: %d\n", kObservations, kColumns);
  const double cluo = bench::BestRunTime(kRuns, [] { RunCluster(CLUOPARSE, CLUOEXEC, 1, 1); }, [] {});
  std::printf("CLUO with AVER through the command: %9.1f ms\n", cluo);

  MakeData(kRows, "cluster_bench_kmea.dat", rng);
  std::printf("data file: cluster_bench_kmea.dat\nrows: %d\n", kRows);
  const double kmea = bench::BestRunTime(kRuns, [] { RunCluster(KMEAPARSE, KMEAEXEC, 6, kClusters); }, [] {});
  std::printf("KMEA with NUMB 10 through the command: %9.1f ms\n", kmea);
  return 0;
}

// PCA C1-C10 over a million rows with the scores of all ten components stored in
// C11-C20, run through the command entry as the interpreter runs it (parse, then
// execution; the score columns are handed to the options as SCOR C11-C20 would),
// and the matrix of complete rows (PCACORR) alone for its share. The columns are
// written to a file of doubles, one column after the other, so that
// scripts/bench.sh can time R's eigen(cor(X)) and scale(X) %*% vectors on the same
// data; the file name and the row and column counts are printed on the lines R's
// side reads.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/OutputLine.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/multivar/PcaState.h"
#include "stats/multivar/kernels/PcaCorrelation.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kColumns = 10;
constexpr INT4 kCells = 40000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "multivar_bench.dat";

void RunPca() {
  bench::SetCommandLine("PCA C1-C10", kColumns);
  const std::unique_ptr<CommandOptions> options = PCAPARSE(mWorkArea());
  if (!options) return;
  PcaOptions& s = mOptionsOf<PcaOptions>(*options);
  for (INT4 c = 1; c <= kColumns; ++c) s.scores.push_back(kColumns + c);
  s.storageOrder = 2;
  PCAEXEC(mWorkArea(), *options);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 2;
  // Ten correlated columns: a common factor, a second one for half of them, noise.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<std::vector<double>> x(kColumns, std::vector<double>(static_cast<size_t>(kRows)));
  for (INT4 r = 0; r < kRows; ++r) {
    const double f = normal(rng), g = normal(rng);
    for (INT4 j = 0; j < kColumns; ++j)
      x[static_cast<size_t>(j)][static_cast<size_t>(r)] = 10.0 * (j + 1) + f + (j % 2 == 0 ? g : 0.0) + normal(rng);
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const auto& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\ncolumns: %d\n", kDataFile, kRows, kColumns);
  for (INT4 j = 0; j < kColumns; ++j) bench::FillColumn(j + 1, x[static_cast<size_t>(j)]);

  const double pca = bench::BestRunTime(kRuns, RunPca, [] {});
  std::printf("PCA with SCOR through the command: %9.1f ms\n", pca);

  std::vector<INT4> index, columns;
  for (INT4 c = 1; c <= kColumns; ++c) {
    index.push_back(mGetRCAddress(VT_COL, c) + 1);
    columns.push_back(c);
  }
  std::vector<double> means(kColumns), scales(kColumns), A(kColumns * kColumns);
  INT4 missing = 0;
  const double corr = bench::BestTime(kRuns, [&] {
    PCACORR(means.data(), scales.data(), A.data(), missing, index.data(), columns.data(), kRows, kColumns, 1,
            mWorkArea());
  });
  std::printf("the matrix of complete rows alone: %9.1f ms\n", corr);
  return 0;
}

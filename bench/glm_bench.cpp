// GLM of two crossed factors with their interaction and a covariate (a 5 x 4 layout,
// unbalanced by a random assignment of the rows to the cells), with the adjusted
// sums of squares it prints by default, at 10,000, 100,000 and 1,000,000 rows,
// through the command entry as the interpreter runs it. Best of three runs each.
// The data (y, A, B, x for the largest run, the smaller runs its first rows) are
// written to a file of doubles for scripts/bench.sh, which times R's
// lm(y ~ A * B + x) with sum contrasts and drop1(fit, ~ ., test = "F") (each term
// left out of the full model: the same adjusted sums) on the same rows in the same
// run. The Session text of the smallest run is printed so that its sums can be set
// beside R's.
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/TranscriptHost.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 30000000;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "glm_bench.dat";

double Command(const std::vector<std::string>& lines) { return bench::BestLinesTime(kRuns, lines); }

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> levelA(1, 5), levelB(1, 4);
  std::vector<double> y(kRows), a(kRows), b(kRows), x(kRows);
  for (INT4 i = 0; i < kRows; ++i) {
    a[i] = levelA(rng);
    b[i] = levelB(rng);
    x[i] = 10 + 2 * normal(rng);
    y[i] = 20 + 0.8 * a[i] - 0.5 * b[i] + 0.1 * a[i] * b[i] + 1.5 * x[i] + normal(rng);
  }
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    for (const std::vector<double>* v : {&y, &a, &b, &x}) std::fwrite(v->data(), sizeof(double), v->size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\n", kDataFile, kRows);
  for (const INT4 n : {10000, 100000, 1000000}) {
    for (INT4 c = 1; c <= 4; ++c) {
      const std::vector<double>& v = c == 1 ? y : c == 2 ? a : c == 3 ? b : x;
      bench::FillColumn(c, std::vector<double>(v.begin(), v.begin() + n));
    }
    mTranscriptHost().Clear();
    const double ms = Command({"GLM C1 = C2 C3 C2*C3 C4;", "COVARIATES C4."});
    if (mErrorState().IERROR > 0) std::printf("  (GLM failed)\n");
    std::printf("GLM two factors, interaction, covariate, %d rows: %9.1f ms\n", n, ms);
    if (n == 10000) {
      // The last run's analysis-of-variance table: from its last "Source" line to the total.
      const std::vector<std::string>& lines = mTranscriptHost().Lines();
      size_t from = lines.size();
      for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Source", 0) == 0) from = i;
      for (size_t i = from; i < lines.size() && i < from + 7; ++i) std::printf("  %s\n", lines[i].c_str());
    }
  }
  return 0;
}

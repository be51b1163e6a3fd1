// The factorial analysis on its largest common work: the 2^15 full factorial
// (32768 runs) built and stored by FDesign, one response added, and FFactorial of
// every main effect and two-factor interaction (121 model columns) with FITS,
// RESI, HI and the alias structure. Best of three runs, through the command entry
// as the interpreter runs it. The data are also written (factors as -1 and +1)
// for scripts/bench.sh, which times R's expand.grid + lm(y ~ .^2) + anova +
// hatvalues + rstudent on them in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCells = 40000000;
constexpr INT4 kFactors = 15;
constexpr int kRuns = 3;
constexpr const char* kDataFile = "doe_bench.dat";

double Command(const std::vector<std::string>& lines) { return bench::BestLinesTime(kRuns, lines); }

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  mOutputLine().BriefLevel = 1;
  std::string fdes = "FDESIGN";
  for (int f = 0; f < kFactors; ++f) fdes += " 2";
  mTranscriptHost().QueueLine(fdes + ";");
  mTranscriptHost().QueueLine("XMAT C1-C15.");
  mReadAndRunCommand(mWorkArea());
  const INT4 n = mFGetRCRowCt(VT_COL, 1, 0);
  // The response: a few effects and interactions plus noise, the levels 1 and 2
  // read as -1 and +1.
  std::mt19937_64 rng(20261215);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<std::vector<double>> x(kFactors, std::vector<double>(static_cast<size_t>(n)));
  std::vector<double> y(static_cast<size_t>(n));
  for (INT4 j = 0; j < kFactors; ++j) {
    const double* v = mGetRCValuePtr(VT_COL, j + 1);
    for (INT4 i = 0; i < n; ++i) x[static_cast<size_t>(j)][static_cast<size_t>(i)] = 2 * v[i] - 3;
  }
  for (INT4 i = 0; i < n; ++i) {
    const size_t r = static_cast<size_t>(i);
    y[r] = 50 + 3 * x[0][r] - 2 * x[1][r] + 1.5 * x[0][r] * x[2][r] + 0.5 * x[7][r] * x[11][r] + normal(rng);
  }
  bench::FillColumn(16, y);
  if (FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    for (const auto& col : x) std::fwrite(col.data(), sizeof(double), col.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\nfactors: %d\n", kDataFile, n, kFactors);
  const double ffac = Command({"FFACTORIAL C16 = (C1-C15)2;", "FITS C17;", "RESI C18;", "HI C19;", "ALIAS."});
  std::printf("FFactorial of 15 main effects and 105 interactions, FITS, RESI, HI, ALIAS: %9.1f ms\n", ffac);
  if (mErrorState().IERROR > 0) std::printf("  (FFactorial failed)\n");
  const double* h = mGetRCValuePtr(VT_COL, 19);
  std::printf("first leverage: %.15g (121 / 32768 = %.15g)\n", h != nullptr ? h[0] : -1.0, 121.0 / 32768.0);
  return 0;
}

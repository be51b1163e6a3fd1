// INVERSE of 100 x 100 and 300 x 300 matrices through the command routine as the
// interpreter runs it (the arguments as the parser leaves them), with a check of
// the inverse. The matrices (uniform values plus n on the diagonal, so they are
// well conditioned) are written to build/inverse_bench.dat, which scripts/bench.sh
// inverts with R's solve() in the same run. No display is needed; undo is off.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/DataCommands.h"
#include "shell/ShellServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Milliseconds;

constexpr INT4 kCells = 2000000;
constexpr int kRuns = 5;

// Matrix M1 of order n, column by column as it is stored; written to the data file too.
std::vector<double> MakeMatrix(INT4 n, std::FILE* data) {
  std::mt19937_64 random(static_cast<uint64_t>(n));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> a(static_cast<size_t>(n) * n);
  for (INT4 j = 0; j < n; ++j)
    for (INT4 i = 0; i < n; ++i) a[static_cast<size_t>(j) * n + i] = uniform(random) + (i == j ? n : 0.0);
  bench::StoreSquareMatrix(n, a, data);
  return a;
}

// The largest |A * inverse - I| element, the inverse read from M2.
double Residual(const std::vector<double>& a, INT4 n) {
  double worst = 0.0;
  for (INT4 i = 0; i < n; ++i)
    for (INT4 j = 0; j < n; ++j) {
      double s = 0.0;
      for (INT4 k = 0; k < n; ++k) s += a[static_cast<size_t>(k) * n + i] * mGetMatElement(2, k + 1, j + 1);
      worst = std::max(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::FILE* data = std::fopen("inverse_bench.dat", "wb");
  if (!data) return 1;
  for (INT4 n : {100, 300}) {
    const std::vector<double> a = MakeMatrix(n, data);
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
      bench::SetCommand("INVE", {{VT_MAT, 1}, {VT_MAT, 2}});
      const Clock::time_point start = Clock::now();
      INVERTCMD(mWorkArea());
      best = std::min(best, Milliseconds(start));
      if (mErrorState().IERROR > 0) std::printf("  (INVERSE failed)\n");
      WRKPK0(mWorkArea());
    }
    std::printf("INVERSE of order %d: %9.2f ms   largest |A inverse - I| %.1e\n", n, best, Residual(a, n));
  }
  std::fclose(data);
  return 0;
}

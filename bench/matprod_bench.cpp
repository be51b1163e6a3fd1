// MULTIPLY M1 M1 M4 of 100 x 100 and 300 x 300 matrices through the command routine
// as the interpreter runs it (the arguments as the parser leaves them), the median of
// several runs, with the product checked element by element against a plain loop
// over k in order (the sums must agree to the last bit). The matrices (uniform values
// in -1..1) are written to build/matprod_bench.dat, which scripts/bench.sh multiplies
// with R's %*% in the same run. No display is needed; undo is off.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "datacmd/MatrixCommands.h"
#include "kernels/MatrixProduct.h"
#include "shell/ShellServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Milliseconds;

constexpr INT4 kCells = 2000000;
constexpr int kRuns = 9;

// Matrix M1 of order n, column by column as it is stored; written to the data file too.
std::vector<double> MakeMatrix(INT4 n, std::FILE* data) {
  std::mt19937_64 random(static_cast<uint64_t>(n) + 7);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> a(static_cast<size_t>(n) * n);
  for (double& v : a) v = uniform(random);
  bench::StoreSquareMatrix(n, a, data);
  return a;
}

// The elements of M4 that differ from the sum over k in order, term by term.
INT4 Differing(const std::vector<double>& a, INT4 n) {
  INT4 wrong = 0;
  for (INT4 i = 0; i < n; ++i)
    for (INT4 j = 0; j < n; ++j) {
      double s = 0.0;
      for (INT4 k = 0; k < n; ++k) s += a[static_cast<size_t>(k) * n + i] * a[static_cast<size_t>(j) * n + k];
      wrong += s != mGetMatElement(4, i + 1, j + 1) ? 1 : 0;
    }
  return wrong;
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::FILE* data = std::fopen("matprod_bench.dat", "wb");
  if (!data) return 1;
  for (INT4 n : {100, 300}) {
    const std::vector<double> a = MakeMatrix(n, data);
    const int reps = n == 100 ? 20 : 2;  // each run long enough for the clock
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
      const Clock::time_point start = Clock::now();
      for (int r = 0; r < reps; ++r) {
        bench::SetCommand("MULT", {{VT_MAT, 1}, {VT_MAT, 1}, {VT_MAT, 4}});
        MATARITH(mWorkArea());
        if (mErrorState().IERROR > 0) std::printf("  (MULTIPLY failed)\n");
      }
      times.push_back(Milliseconds(start) / reps);
      WRKPK0(mWorkArea());
    }
    std::sort(times.begin(), times.end());
    // The product kernel alone on the same matrix, without the command around it.
    std::vector<double> c(a.size()), alone;
    for (int run = 0; run < kRuns; ++run) {
      const Clock::time_point start = Clock::now();
      for (int r = 0; r < reps; ++r) mMatrixProduct(a.data(), a.data(), c.data(), n, n, n);
      alone.push_back(Milliseconds(start) / reps);
    }
    std::sort(alone.begin(), alone.end());
    std::printf("the product kernel alone, order %d: %9.3f ms\n", n, alone[alone.size() / 2]);
    std::printf("MULTIPLY M1 M1 M4 of order %d: %9.3f ms (median of %d; fastest %.3f)   elements differing from the sum in order of k: %d\n",
                n, times[times.size() / 2], kRuns, times.front(), Differing(a, n));
  }
  std::fclose(data);
  return 0;
}

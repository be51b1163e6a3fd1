// CDF C1 C2 (the standard normal) of a million values, run through the command
// entry as the interpreter runs it (best of three), the values written to
// cdf_bench.dat for the comparison with R's pnorm() on the same data. The
// worksheet is listed under a made-up window handle; no display is needed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kRows = 1000000;
constexpr INT4 kCells = 8000000;

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  // Values spread over the normal's range, tails included.
  std::vector<double> x(static_cast<size_t>(kRows));
  uint64_t state = 2024;
  for (double& v : x) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    v = 16.0 * (static_cast<double>(state >> 11) / 9007199254740992.0) - 8.0;
  }
  bench::FillColumn(1, x);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    mTranscriptHost().QueueLine("CDF C1 C2");
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    mReadAndRunCommand(mWorkArea());
    best = std::min(best, bench::Milliseconds(start));
    if (mFGetRCRowCt(VT_COL, 2, 0) != kRows) std::printf("  (CDF failed)\n");
  }
  const double* p = mWorkArea().Words(mFGetRCAddress(VT_COL, 2, 0) + 1);
  std::printf("rows: %d\nCDF C1 C2: %9.1f ms\n", kRows, best);
  std::printf("first value: x %.15g  P %.15g\n", x[0], p[0]);
  if (FILE* out = std::fopen("cdf_bench.dat", "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), out);
    std::fclose(out);
  }
  return 0;
}

// CDF and INVCDF of the t distribution with 10 degrees of freedom and
// noncentralities from 1E+5 to 1.3E+8, through the command entry as the
// interpreter runs them (best of three): CDF of the four values 0.9, 1, 1.05 and
// 1.2 times the noncentrality, and INVCDF of 0.5 (the median). The noncentralities
// are written to noncentral_t_bench.dat, for scripts/bench.sh to time R's pt() and
// qt() beside; past a noncentrality of 37.62 R gives a normal approximation there,
// which it prints too (0.455 for 0.440 at t = delta). Each command is to take
// well under a second. No display is needed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/VariableAccess.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kCells = 100000;
constexpr int kRuns = 3;
const double kNoncentralities[] = {1e5, 1e6, 1e7, 5e7, 1e8, 1.2e8, 1.3e8};

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::vector<double> written;
  double slowest = 0.0;
  for (double delta : kNoncentralities) {
    bench::FillColumn(1, {0.9 * delta, delta, 1.05 * delta, 1.2 * delta});
    char sub[64];
    std::snprintf(sub, sizeof sub, "T 10 %.0f.", delta);
    const double cdf = bench::BestLinesTime(kRuns, {"CDF C1 C2;", sub});
    const double inv = bench::BestLinesTime(kRuns, {"INVCDF 0.5 K1;", sub});
    const double* p = mWorkArea().Words(mGetRCAddress(VT_COL, 2) + 1);
    double median = 0.0;
    mGetConstValue(1, median);
    std::printf("ncp %-8g CDF of 4 values: %8.3f ms  (%.8f %.8f %.8f %.8f)", delta, cdf, p[0], p[1], p[2], p[3]);
    std::printf("  INVCDF 0.5: %8.3f ms  (median / ncp %.8f)\n", inv, median / delta);
    slowest = std::max(slowest, std::max(cdf, inv));
    written.push_back(delta);
  }
  std::printf("slowest command: %8.3f ms\n", slowest);
  if (FILE* out = std::fopen("noncentral_t_bench.dat", "wb")) {
    std::fwrite(written.data(), sizeof(double), written.size(), out);
    std::fclose(out);
  }
  return 0;
}

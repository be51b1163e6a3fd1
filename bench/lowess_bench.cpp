// The lowess smoother on 20,000 points: LOWSMOOTH with F 0.5, two robustness
// steps and delta 0, as the LOWESS element calls it, timed on sorted x with noisy
// y. delta 0 fits every point over its window of n F neighbours, so the work is
// O(n x span) per pass, as in R's lowess(x, y, f = 0.5, iter = 2, delta = 0),
// which scripts/bench.sh times on the same data (build/lowess_bench.dat). Goal:
// at least as fast as R.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "graph/elements/Lowess.h"

namespace {

constexpr INT4 kPoints = 20000;
constexpr const char* kDataFile = "lowess_bench.dat";

}  // namespace

int main() {
  std::vector<double> x(kPoints), y(kPoints), fits(kPoints), residuals(kPoints);
  std::uint64_t state = 20261215;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (INT4 i = 0; i < kPoints; ++i) {
    x[i] = 100.0 * i / kPoints;
    y[i] = std::sin(x[i] / 10.0) * 5.0 + uniform() - 0.5 + (uniform() < 0.01 ? 20.0 : 0.0);
  }
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\n", kDataFile, kPoints);
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    LOWSMOOTH(x, y, kPoints, 0.5, 2, 0.0, fits, residuals);
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("LOWSMOOTH of %d points: %9.1f ms\n", kPoints, best);
  std::printf("fits at rows 1, 10000, 20000: %.12g %.12g %.12g\n", fits[0], fits[9999], fits[kPoints - 1]);
  return 0;
}

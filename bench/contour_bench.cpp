// Gridding and contour tracing at the sizes of a large contour plot: GRIDINTP of
// 10,000 scattered points onto a 101 x 101 mesh (goal under 2 s), and GCONTSRF of
// a 101 x 101 regular mesh with 15 levels in bands mode, as CONTOUR with AREA
// draws it (goal under 1 s). scripts/bench.sh times R's interp::interp on the
// same points and mesh (build/contour_bench.dat) when r-cran-interp is installed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourTrace.h"
#include "graph/elements/Gridding.h"

namespace {

// Times two routines in turn, each as the best of three runs, and prints some of their results
// beside the times. Scattered points from a fixed seed are saved and gridded. The tracing then
// works on heights computed straight from the surface function, not on the gridded ones, so the
// two parts share only the node coordinates xi and yi.
constexpr INT4 kPoints = 10000;
constexpr INT4 kMesh = 101;
constexpr const char* kDataFile = "contour_bench.dat";

double Surface(double x, double y) { return std::sin(3 * x) * std::cos(2 * y) + 0.3 * x * y; }

class CountPieces : public ContourPieces {
 public:
  long pieces = 0, points = 0;
  void GCPIECE(const double*, const double*, INT4 n, INT4, INT4) override {
    ++pieces;
    points += n;
  }
};

template <typename F>
double BestOf(int runs, F&& f) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  std::vector<double> x(kPoints), y(kPoints), z(kPoints);
  std::uint64_t state = 20261216;
  auto uniform = [&state] {
    // The product wraps at 64 bits. The shift below leaves 53 bits, which a double holds exactly,
    // and the factor is 1/2^53, so results run from 0 up to but not including 1.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  for (INT4 i = 0; i < kPoints; ++i) {
    x[i] = uniform();
    y[i] = uniform();
    z[i] = Surface(x[i], y[i]);
  }
  if (std::FILE* f = std::fopen(kDataFile, "wb")) {
    // Three whole blocks of 10000 doubles, x, then y, then z, not one triple per point.
    std::fwrite(x.data(), sizeof(double), x.size(), f);
    std::fwrite(y.data(), sizeof(double), y.size(), f);
    std::fwrite(z.data(), sizeof(double), z.size(), f);
    std::fclose(f);
  }
  std::printf("data file: %s\nrows: %d\nmesh: %d\n", kDataFile, kPoints, kMesh);
  std::vector<double> xi(kMesh), yi(kMesh), zi(static_cast<size_t>(kMesh) * kMesh);
  for (INT4 k = 0; k < kMesh; ++k) xi[k] = yi[k] = static_cast<double>(k) / (kMesh - 1);
  std::vector<double> wk(14 * static_cast<size_t>(kPoints));
  std::vector<INT4> iwk(7 * static_cast<size_t>(kPoints));
  const double grid = BestOf(3, [&] {
    // Refilled for each run, so that a node left unset shows -1e30 and not an earlier run's value;
    // the fill is part of the measured time.
    std::fill(zi.begin(), zi.end(), -1e30);
    RESERR();
    GRIDINTP(kPoints, x, y, z, kMesh, kMesh, xi, yi, zi, kMesh, wk, static_cast<INT4>(wk.size()), iwk,
             static_cast<INT4>(iwk.size()));
  });
  std::printf("GRIDINTP of %d points onto %d x %d: %9.1f ms%s\n", kPoints, kMesh, kMesh, grid,
              Failed() ? "  (failed)" : "");
  // Index 50 of 0 to 100 is coordinate 0.5, where the surface is about 0.6139.
  std::printf("node (51, 51): %.9g   surface there: %.9g\n", zi[50 * kMesh + 50], Surface(0.5, 0.5));

  std::vector<double> zm(static_cast<size_t>(kMesh) * kMesh), levels(15);
  // Heights are sampled over 0 to 3 while xi and yi stay within 0 to 1; x varies fastest.
  for (INT4 j = 0; j < kMesh; ++j)
    for (INT4 i = 0; i < kMesh; ++i) zm[static_cast<size_t>(j * kMesh + i)] = Surface(xi[i] * 3, yi[j] * 3);
  for (INT4 k = 0; k < 15; ++k) levels[k] = -1.0 + 0.25 * k;
  // The 15 levels, -1.0 to 2.5, divide the heights into 16 bands, one more than there are levels.
  std::vector<INT4> bands(16);
  for (INT4 k = 0; k < 16; ++k) bands[k] = k + 1;
  CountPieces count;
  const double area = BestOf(3, [&] {
    // Without this reset the totals would add up all three runs.
    count = CountPieces{};
    RESERR();
    GCONTSRF(xi, kMesh, yi, kMesh, zm, kMesh, levels, bands, 15, 0, count);
  });
  std::printf("GCONTSRF bands of %d x %d with 15 levels: %9.1f ms   %ld polygons, %ld points%s\n", kMesh, kMesh, area,
              count.pieces, count.points, Failed() ? "  (failed)" : "");
  return 0;
}

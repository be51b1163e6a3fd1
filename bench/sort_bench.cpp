// Sorting ten million doubles with the index sort kernel QSORTIX, and with
// std::sort on the same data in the same run: std::sort of the values themselves,
// and std::sort of a permutation by the values (the task QSORTIX does, keys left in
// place). Prints each time and the kernel's time over std::sort's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "kernels/SortKernels.h"

namespace {

constexpr INT4 kRows = 10000000;

template <typename F>
double Milliseconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Run(const char* name, const std::vector<double>& x) {
  std::vector<INT4> p(x.size());
  const double kernel = Milliseconds([&] { QSORTIX(x.data(), kRows, p.data()); });
  for (size_t i = 1; i < p.size(); ++i) {
    if (x[static_cast<size_t>(p[i] - 1)] < x[static_cast<size_t>(p[i - 1] - 1)]) {
      printf("%s: QSORTIX left the keys out of order at %zu\n", name, i + 1);
      return;
    }
  }

  std::vector<double> values = x;
  const double direct = Milliseconds([&] { std::sort(values.begin(), values.end()); });

  std::vector<INT4> q(x.size());
  const double indexed = Milliseconds([&] {
    std::iota(q.begin(), q.end(), 1);
    std::sort(q.begin(), q.end(), [&](INT4 a, INT4 b) { return x[static_cast<size_t>(a - 1)] < x[static_cast<size_t>(b - 1)]; });
  });

  printf("%-26s QSORTIX %8.1f ms   std::sort values %8.1f ms (ratio %5.2f)   std::sort index %8.1f ms (ratio %5.2f)\n",
         name, kernel, direct, kernel / direct, indexed, kernel / indexed);
  fflush(stdout);
}

}  // namespace

int main() {
  printf("sorting %d doubles\n", kRows);
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> uniform(-1.0e6, 1.0e6);
  std::vector<double> x(static_cast<size_t>(kRows));

  for (double& v : x) v = uniform(rng);
  Run("random", x);

  for (double& v : x) v = rng() % 10 == 0 ? 1.23456E+30 : static_cast<double>(rng() % 1000);
  Run("1000 values, 10% missing", x);

  for (INT4 i = 0; i < kRows; ++i) x[static_cast<size_t>(i)] = i;
  Run("ascending", x);

  x.back() = -1.0;
  Run("ascending, smallest last", x);
  return 0;
}

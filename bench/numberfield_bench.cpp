// Numbers written as text, a million at a time: the fixed and exponent fields of the
// output line (what WRITE and PRINT with a format write per value) and the column
// display texts (what PRINT of a column writes per cell), on ordinary decimals, on
// exact halves and in a narrow and a wide field. Prints each step's time and the
// time per value.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kernels/NumberFields.h"
#include "worksheet/ColumnDisplay.h"

namespace {

constexpr int kValues = 1000000;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best of three runs.
template <typename Step>
void Time(const char* what, Step step) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    best = std::min(best, Since(start));
  }
  std::printf("%-46s %8.1f ms  %6.0f ns a value\n", what, best, best * 1e6 / kValues);
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::vector<double> decimals(kValues), halves(kValues), small(kValues);
  for (int i = 0; i < kValues; ++i) {
    decimals[static_cast<size_t>(i)] = (i - kValues / 2) * 1.000037;   // three and more decimals
    halves[static_cast<size_t>(i)] = (i - kValues / 2) + 0.5;         // every one a tie at 0 decimals
    small[static_cast<size_t>(i)] = (i + 1) / 7000000.0;              // below 1, many decimals
  }
  volatile char sink = 0;
  char field[64];
  auto fixed = [&](const std::vector<double>& values, int w, int d) {
    for (double v : values) {
      FMTFIXED(v, w, d, field);
      sink = static_cast<char>(sink ^ field[w - 1]);
    }
  };
  Time("fixed field F12.3, decimals", [&] { fixed(decimals, 12, 3); });
  Time("fixed field F32.3, decimals", [&] { fixed(decimals, 32, 3); });
  Time("fixed field F9.0, halves", [&] { fixed(halves, 9, 0); });
  Time("fixed field F9.6, small", [&] { fixed(small, 9, 6); });
  Time("exponent field w12 s6, decimals", [&] {
    for (double v : decimals) {
      FMTEXPON(v, 12, 6, field);
      sink = static_cast<char>(sink ^ field[11]);
    }
  });
  auto text = [&](const std::vector<double>& values, int d, bool exponential) {
    for (double v : values) {
      const std::string t = exponential ? mExponentialText(v, d, '.') : mFixedDecimalText(v, d, '.');
      sink = static_cast<char>(sink ^ t.back());
    }
  };
  Time("column text, 3 decimals, decimals", [&] { text(decimals, 3, false); });
  Time("column text, 0 decimals, halves", [&] { text(halves, 0, false); });
  Time("column text, 6 decimals, small", [&] { text(small, 6, false); });
  Time("column text, exponential 5, decimals", [&] { text(decimals, 5, true); });
  return sink == 42 ? 1 : 0;
}

// RAND 10000000 C1 with the standard normal and with the uniform, run through the
// command entry as the interpreter runs it (read, parse, subcommand, execution,
// with the message loop's turn after every value or pair), and the same generator
// (the three-generator uniform and the polar method) as a plain C++ loop into a
// std::vector, with the ratio of the two. Best of three runs each; the column's
// storage is reused from the second run on, as the vector's is.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr INT4 kRows = 10000000;
constexpr INT4 kCells = 40000000;
constexpr int kRuns = 3;

using bench::Milliseconds;

// The uniform recipe: three multiplicative generators, the fractional part of the
// sum of their fractions.
struct Uniform {
  int s1 = 1, s2 = 1, s3 = 2;
  double operator()() {
    s1 = 157 * s1 % 32363;
    s2 = 146 * s2 % 31727;
    s3 = 142 * s3 % 31657;
    double u = s2 * (1.0 / 31727) + s3 * (1.0 / 31657);
    u += s1 * (1.0 / 32363);
    return u - std::floor(u);
  }
};

void PlainUniform(std::vector<double>& out) {
  Uniform u;
  for (double& v : out) v = u();
}

void PlainNormal(std::vector<double>& out) {
  Uniform u;
  for (size_t r = 0; r < out.size(); r += 2) {
    double g1 = 0.0, g2 = 0.0, s = 0.0;
    do {
      g1 = 2.0 * u() - 1.0;
      g2 = 2.0 * u() - 1.0;
      s = g1 * g1 + g2 * g2;
    } while (s >= 1.0 || s == 0.0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    out[r] = g1 * f;
    if (r + 1 < out.size()) out[r + 1] = g2 * f;
  }
}

// The lines typed, run as one command.
double Command(const std::vector<std::string>& lines) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    mTranscriptHost().QueueLine("BASE 1");
    mReadAndRunCommand(mWorkArea());
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    const Clock::time_point start = Clock::now();
    mReadAndRunCommand(mWorkArea());
    best = std::min(best, Milliseconds(start));
    if (mFGetRCRowCt(VT_COL, 1, 0) != kRows) std::printf("  (RAND failed)\n");
  }
  return best;
}

double Plain(void (*generator)(std::vector<double>&), std::vector<double>& out) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    generator(out);
    best = std::min(best, Milliseconds(start));
  }
  return best;
}

void Report(const char* what, double command, double plain) {
  std::printf("%-8s RAND through the command %8.1f ms   plain loop %8.1f ms   ratio %.2f\n", what, command, plain,
              command / plain);
}

}  // namespace

int main() {
  if (!bench::StartHeadless(kCells)) return 1;
  std::printf("rows: %d\n", kRows);

  std::vector<double> out(static_cast<size_t>(kRows));
  const double normal = Command({"RAND 10000000 C1"});
  const double plainNormal = Plain(PlainNormal, out);
  const double first = mWorkArea().Word(mFGetRCAddress(VT_COL, 1, 0) + 1);
  Report("NORMAL", normal, plainNormal);
  const double uniform = Command({"RAND 10000000 C1;", "UNIFORM."});
  const double plainUniform = Plain(PlainUniform, out);
  Report("UNIFORM", uniform, plainUniform);
  // The command and the loop draw the same values.
  PlainNormal(out);
  std::printf("first normal value: command %.15g, loop %.15g\n", first, out[0]);
  return 0;
}

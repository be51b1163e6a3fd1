// RSMO: resistant smoothing of a sequence by running medians, splitting of
// two-point plateaus, end-point rules and hanning (3RSSH or 4253H), applied twice.
// The smooth and the rough are stored; nothing is printed.
#include <algorithm>
#include <array>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "stats/tables/Eda.h"
#include "stats/tables/Nonparm.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kIllegalCount = 4, kNotColumn = 11, kNotEnoughData = 18, kMissingInside = 50;
constexpr INT4 kFewestValues = 7;
constexpr INT4 kWidestSpan = 5;  // KMAX of the running medians

const char kKeywords[] = "SMOO";
const INT4 kPatterns[] = {1116};
constexpr INT4 kKeywordCount = 1;

struct RsmoState {
  INT4 data = 0, rough = 0, smooth = 0;
  INT4 code = 2;  // 1 3RSSH, 2 4253H
  INT4 abandon = 0;
};

RsmoState& State() {
  static RsmoState state;
  return state;
}

EdaLine Subcommand(INT4, WorkArea& WORK) {
  const INT4 k = ARGINT(1, WORK);
  if (k == 3)
    State().code = 1;
  else if (k == 4253)
    State().code = 2;
  else
    mEdaLine(" * Error in subcommand - ignored");
  return EdaLine::kNext;
}

double Median3(double a, double b, double c, INT4& flag) {
  double out = 0.0;
  MEDIAN3(a, b, c, out, flag);
  return out;
}

}  // namespace

void MEDIAN3(const double& A, const double& B, const double& C, double& OUT, INT4& FLAG) {
  if ((B - A) * (C - B) >= 0.0) {
    OUT = B;
    return;
  }
  FLAG = 1;
  OUT = (C - A) * (C - B) > 0.0 ? A : C;
}

void SM3PASS(double* X, const INT4& N, INT4& FLAG) {
  double before = X[0];  // the value X(i - 1) held when the pass began
  for (INT4 i = 1; i < N - 1; ++i) {
    const double here = X[i];
    X[i] = Median3(before, here, X[i + 1], FLAG);
    before = here;
  }
}

void SM3R(double* X, const INT4& N) {
  INT4 flag = 1;
  while (flag) {
    flag = 0;
    SM3PASS(X, N, flag);
  }
  ENDPT(X, N);
}

void ENDPT(double* X, const INT4& N) {
  INT4 unused = 0;
  X[0] = Median3(3.0 * X[1] - 2.0 * X[2], X[0], X[1], unused);
  X[N - 1] = Median3(3.0 * X[N - 2] - 2.0 * X[N - 3], X[N - 1], X[N - 2], unused);
}

void SMSPLIT(double* X, const INT4& N, INT4& FLAG) {
  // o(i) is X(i) as the step began, with X(0) = X(3) and X(N + 1) = X(N - 2).
  std::vector<double> before(static_cast<size_t>(N) + 2);
  std::copy(X, X + N, before.begin() + 1);
  before[0] = X[2];
  before[static_cast<size_t>(N) + 1] = X[N - 3];
  const auto o = [&before](INT4 i) { return before[static_cast<size_t>(i)]; };
  INT4 unused = 0;
  const auto replace = [&](INT4 i, double value) {
    if (value != X[i - 1]) FLAG = 1;
    X[i - 1] = value;
  };
  for (INT4 i = 1; i <= N - 1; ++i) {
    if (o(i) != o(i + 1) || (o(i + 2) - o(i + 1)) * (o(i) - o(i - 1)) >= 0.0) continue;
    if (i >= 3) replace(i, Median3(3.0 * o(i - 1) - 2.0 * o(i - 2), o(i), o(i - 1), unused));
    if (i <= N - 3) replace(i + 1, Median3(3.0 * o(i + 2) - 2.0 * o(i + 3), o(i + 1), o(i + 2), unused));
  }
}

void HANN(double* X, const INT4& N) {
  double before = X[0];
  for (INT4 i = 1; i < N - 1; ++i) {
    const double here = X[i];
    X[i] = (before + 2.0 * here + X[i + 1]) * 0.25;
    before = here;
  }
}

void RUNMED(double* X, const INT4& N, const INT4& K) {
  if (K > kWidestSpan) return mEdaCheck("201600");
  if (N < K) return;
  // The ring holds the last K values read, the sorted copy the same values in order;
  // each step swaps the outgoing value for the incoming one and sorts again. A
  // position is written only after the windows that read its old value.
  std::array<double, kWidestSpan> ring{};
  std::array<double, kWidestSpan> sorted{};
  std::copy(X, X + K, ring.begin());
  for (INT4 i = 0; i < K; ++i) {  // straight insertion of the first K values
    INT4 j = i;
    for (; j > 0 && sorted[static_cast<size_t>(j - 1)] > X[i]; --j)
      sorted[static_cast<size_t>(j)] = sorted[static_cast<size_t>(j - 1)];
    sorted[static_cast<size_t>(j)] = X[i];
  }
  const INT4 h = (K + 2) / 2;
  for (INT4 j = 0;; ++j) {
    X[h + j - 1] = SMEDIAN(sorted.data(), K);
    if (j == N - K) break;
    const double outgoing = ring[static_cast<size_t>(j % K)];
    const double incoming = X[K + j];
    ring[static_cast<size_t>(j % K)] = incoming;
    double* at = std::find(sorted.begin(), sorted.begin() + K, outgoing);
    if (at == sorted.begin() + K) return mEdaCheck("203100");
    *at = incoming;
    // One value is out of place: move it to its position.
    while (at > sorted.begin() && at[-1] > at[0]) {
      std::swap(at[-1], at[0]);
      --at;
    }
    while (at + 1 < sorted.begin() + K && at[1] < at[0]) {
      std::swap(at[1], at[0]);
      ++at;
    }
  }
}

void SM4(double* X, const INT4& N, double& LAST) {
  const double nextToLast = X[N - 2];
  LAST = X[N - 1];
  RUNMED(X, N, 4);
  X[1] = (X[0] + X[1]) / 2.0;
  X[N - 1] = (nextToLast + LAST) / 2.0;
}

void SM2(double* X, const INT4& N, const double& LAST) {
  for (INT4 i = 1; i < N - 1; ++i) X[i] = (X[i] + X[i + 1]) / 2.0;
  X[N - 1] = LAST;
}

void SM5(double* X, const INT4& N) {
  RUNMED(X, N, 5);
  INT4 unused = 0;
  X[1] = Median3(X[0], X[1], X[2], unused);
  X[N - 2] = Median3(X[N - 3], X[N - 2], X[N - 1], unused);
}

void SM3RSSH(double* X, const INT4& N) {
  SM3R(X, N);
  INT4 flag = 0;
  SMSPLIT(X, N, flag);
  if (flag) {
    SM3R(X, N);
    flag = 0;
    SMSPLIT(X, N, flag);
    if (flag) SM3R(X, N);
  }
  HANN(X, N);
}

void SM4253H(double* X, const INT4& N) {
  double last = 0.0;
  SM4(X, N, last);
  SM2(X, N, last);
  SM5(X, N);
  INT4 unused = 0;
  SM3PASS(X, N, unused);
  ENDPT(X, N);
  HANN(X, N);
}

void RSTWICE(const double* X, const INT4& M, double* SMOOTH, double* ROUGH, const INT4& CODE) {
  const auto smoother = CODE == 1 ? SM3RSSH : SM4253H;
  std::copy(X, X + M, SMOOTH);
  smoother(SMOOTH, M);
  for (INT4 i = 0; i < M; ++i) ROUGH[i] = X[i] - SMOOTH[i];
  smoother(ROUGH, M);
  for (INT4 i = 0; i < M; ++i) {
    SMOOTH[i] += ROUGH[i];
    ROUGH[i] = X[i] - SMOOTH[i];
  }
}

void RSMOPARSE(WorkArea& WORK) {
  RsmoState& s = State();
  s = RsmoState{};
  mErrorState().ERMODE = 3;
  const INT4 args = GETNARG();
  const auto fail = [&](INT4 message) {
    REPERR(message, kEdaSevere);
    s.abandon = 1;
    // The subcommand lines are read and dropped, so none is taken for a command.
    mNonparmSkipSubcommands(kKeywords, kPatterns, kKeywordCount, WORK);
  };
  if (args != 3) return fail(kIllegalCount);
  for (INT4 i = 1; i <= 3; ++i)
    if (GETAKIND(i) != VT_COL) return fail(kNotColumn);
  s.data = GETAVAL(1);
  s.rough = GETAVAL(2);
  s.smooth = GETAVAL(3);
  mEdaSubcommands(kKeywords, kPatterns, kKeywordCount, s.abandon, Subcommand, WORK);
}

void RSMOEXEC(WorkArea& WORK) {
  const RsmoState& s = State();
  if (s.abandon || GETIERR() > 0) return;
  mEdaGrid(2, mOutputLine().OutputWidth);
  if (GETIERR() > 0) return;
  // The data are copied first: the rough or the smooth may go into the data column.
  const std::vector<double> x = mEdaColumn(s.data);
  const INT4 n = static_cast<INT4>(x.size());
  const INT4 m = static_cast<INT4>(std::count_if(x.begin(), x.end(), [](double v) { return v < kMissingValue; }));
  if (m < kFewestValues) return REPERR(kNotEnoughData, kEdaSevere);
  // The segment from the first value present; a missing value inside it is refused
  // before either column is touched, so both keep what they held.
  const INT4 first = static_cast<INT4>(std::find_if(x.begin(), x.end(), [](double v) { return v < kMissingValue; }) -
                                       x.begin());
  const double* segment = x.data() + first;
  if (std::any_of(segment, segment + m, [](double v) { return v >= kMissingValue; }))
    return REPERR(kMissingInside, kEdaSevere);
  std::vector<double> smooth(static_cast<size_t>(m)), rough(static_cast<size_t>(m));
  RSTWICE(segment, m, smooth.data(), rough.data(), s.code);
  for (const auto& [c, values] : {std::pair{s.rough, &rough}, std::pair{s.smooth, &smooth}}) {
    COLALC(n, c, 0, 1, WORK);
    if (GETIERR() > 0) return;
  }
  for (const auto& [c, values] : {std::pair{s.rough, &rough}, std::pair{s.smooth, &smooth}}) {
    double* to = mGetRCValuePtr(VT_COL, c);
    std::fill(to, to + n, kMissingValue);
    std::copy(values->begin(), values->end(), to + first);
  }
}

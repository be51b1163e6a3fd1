// RSMO: resistant smoothing of a sequence by running medians, splitting of
// two-point plateaus, end-point rules and hanning (3RSSH or 4253H), applied twice.
// The smooth and the rough are stored; nothing is printed.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kFewestValues = 7;
constexpr INT4 kWidestSpan = 5;  // KMAX of the running medians

const char kKeywords[] = "SMOO";
const INT4 kPatterns[] = {1116};
constexpr INT4 kKeywordCount = 1;

struct RsmoState : CommandOptions {
  INT4 data = 0, rough = 0, smooth = 0;
  INT4 code = 2;  // 1 3RSSH, 2 4253H
  INT4 abandon = 0;
};

SubcommandVerdict Subcommand(RsmoState& s, INT4, WorkArea& WORK) {
  const INT4 k = ARGINT(1, WORK);
  if (k == 3)
    s.code = 1;
  else if (k == 4253)
    s.code = 2;
  else
    mPutLine(" * Error in subcommand - ignored");
  return mEdaLineTaken();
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
  // o(i) is X(i) as the step began, with X(0) = X(3) and X(N + 1) = X(N - 2). A place
  // i reads the old values of places i - 2 to i + 3, so the old value of a changed
  // place is kept only while a later place can read it: the step needs no copy of
  // the sequence.
  struct Saved {
    INT4 place;
    double value;
  };
  std::array<Saved, 16> saved{};
  size_t count = 0;
  const auto o = [&](INT4 p) {
    if (p == 0) p = 3;
    if (p == N + 1) p = N - 2;
    for (size_t k = 0; k < count; ++k)
      if (saved[k].place == p) return saved[k].value;
    return X[p - 1];
  };
  INT4 unused = 0;
  const auto replace = [&](INT4 p, double value) {
    if (value == X[p - 1]) return;
    bool known = false;
    for (size_t k = 0; k < count; ++k) known = known || saved[k].place == p;
    if (!known) saved[count++] = {p, X[p - 1]};
    X[p - 1] = value;
    FLAG = 1;
  };
  for (INT4 i = 1; i <= N - 1; ++i) {
    // Forget the places that no place from i on reads (X(3) stands for X(0) at i = 1).
    size_t kept = 0;
    for (size_t k = 0; k < count; ++k)
      if (saved[k].place >= i - 2) saved[kept++] = saved[k];
    count = kept;
    if (o(i) != o(i + 1) || (o(i + 2) - o(i + 1)) * (o(i) - o(i - 1)) >= 0.0) continue;
    const double left = i >= 3 ? Median3(3.0 * o(i - 1) - 2.0 * o(i - 2), o(i), o(i - 1), unused) : 0.0;
    const double right = i <= N - 3 ? Median3(3.0 * o(i + 2) - 2.0 * o(i + 3), o(i + 1), o(i + 2), unused) : 0.0;
    if (i >= 3) replace(i, left);
    if (i <= N - 3) replace(i + 1, right);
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

namespace {

double Median3Of(double x, double y, double z) { return std::max(std::min(x, y), std::min(std::max(x, y), z)); }

// Running medians of 4 and 5 by comparisons on the window held in registers: of a
// window's two pairs, the smaller minimum and the larger maximum are its extremes,
// so the larger minimum f and the smaller maximum g are its middle two values (of
// four), and the median of five is the median of f, g and the fifth value. The
// results are SMEDIAN's: the mean of the middle two, or the middle value halved
// from its double.
template <INT4 K>
void RunningMedian(double* X, INT4 N) {
  static_assert(K == 4 || K == 5);
  double w[K];
  for (INT4 k = 0; k < K; ++k) w[k] = X[k];
  for (INT4 j = 0;; ++j) {
    const double f = std::max(std::min(w[0], w[1]), std::min(w[2], w[3]));
    const double g = std::min(std::max(w[0], w[1]), std::max(w[2], w[3]));
    const double m = K == 4 ? f + g : 2.0 * Median3Of(w[4 % K], f, g);
    X[j + 2] = m / 2.0;  // the window's centre, (K + 2) / 2 counted from 1
    if (j == N - K) break;
    for (INT4 k = 0; k + 1 < K; ++k) w[k] = w[k + 1];
    w[K - 1] = X[K + j];  // not yet written: writes stay two places behind
  }
}

}  // namespace

void RUNMED(double* X, const INT4& N, const INT4& K) {
  if (K > kWidestSpan) return mEdaCheck("201600");
  if (N < K) return;
  if (K == 4) return RunningMedian<4>(X, N);
  if (K == 5) return RunningMedian<5>(X, N);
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

std::unique_ptr<CommandOptions> RSMOPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RsmoState>();
  RsmoState& s = *options;
  mErrorState().ERMODE = 3;
  if (!mEdaColumnArguments(3, 3, sev::kSevere, s.abandon)) return nullptr;
  s.data = mArgRef(1);
  s.rough = mArgRef(2);
  s.smooth = mArgRef(3);
  if (mSubcommandsFollow())
    s.abandon = mSubcommandsAborted(mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
        SubcommandPreset::kTables));
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void RSMOEXEC(WorkArea& WORK, CommandOptions& options) {
  const RsmoState& s = mOptionsOf<RsmoState>(options);
  mEdaGrid(2, mOutputLine().OutputWidth);
  if (mErrorCount() > 0) return;
  // The data are checked where they lie; they are copied only when the rough or the
  // smooth goes into the data column.
  const INT4 n = mFGetRCRowCt(VT_COL, s.data, 0);
  const double* column = n > 0 ? mGetRCValuePtr(VT_COL, s.data) : nullptr;
  const auto present = [](double v) { return v < kMissingValue; };
  const INT4 m = n > 0 ? static_cast<INT4>(std::count_if(column, column + n, present)) : 0;
  if (m < kFewestValues) return REPERR(msg::kNotEnoughData, sev::kSevere);
  // The segment from the first value present; a missing value inside it is refused
  // before either column is touched, so both keep what they held.
  const INT4 first = static_cast<INT4>(std::find_if(column, column + n, present) - column);
  if (!std::all_of(column + first, column + first + m, present)) return REPERR(msg::kImproperMissingData, sev::kSevere);
  std::vector<double> copy;
  if (s.data == s.rough || s.data == s.smooth) copy.assign(column + first, column + first + m);
  for (INT4 c : {s.rough, s.smooth}) {
    COLALC(n, c, 0, 1, WORK);
    if (mErrorCount() > 0) return;
  }
  // Rows outside the segment are missing; the smoother fills the segment in place.
  // Preparing the columns may have moved the data column: its place is taken again.
  const double* segment = copy.empty() ? mGetRCValuePtr(VT_COL, s.data) + first : copy.data();
  double* rough = mGetRCValuePtr(VT_COL, s.rough);
  double* smooth = mGetRCValuePtr(VT_COL, s.smooth);
  std::fill(rough, rough + n, kMissingValue);
  std::fill(smooth, smooth + n, kMissingValue);
  if (s.rough == s.smooth) {
    // One column for both: it receives the smooth.
    std::vector<double> scratch(static_cast<size_t>(m));
    RSTWICE(segment, m, smooth + first, scratch.data(), s.code);
  } else {
    RSTWICE(segment, m, smooth + first, rough + first, s.code);
  }
}

// SAMP K C ... C C ... C: K rows drawn at random from the first list of columns and
// stored, in the order drawn, in the second list; REPL draws with replacement.
//
// The rows come from the interpreter's uniform stream, so the session's random base
// decides the sample: without replacement every source row gets a fresh uniform and
// the K rows with the largest uniforms are taken, largest first; with replacement
// each draw takes two uniforms. Rows stay together across the list, text columns
// give text columns of the same width, and the targets receive the sources'
// formats, value labels and value orders. The row subset is not consulted.
#include <algorithm>
#include <memory>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compute/ColumnAttributes.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterShell.h"
#include "interp/ParsedCommand.h"
#include "interp/RandomNumbers.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineLimit = 5000;
constexpr INT4 kHere = 0;

// REPL, with one optional argument of any kind that changes nothing.
constexpr char kKeywords[] = "REPL";
constexpr INT4 kPatterns[] = {10158};

// The command's options.
struct SampleOptions : CommandOptions {
  INT4 rows = 0;        // K
  INT4 columns = 0;     // n, the columns in each list
  INT4 replace = 0;     // 1: with replacement
  std::vector<INT4> sources, targets;
};

void Refuse(INT4 number) { REPERR(number, sev::kSevere); }

// False when the command is abandoned (ABORT, a word it does not know, a line
// refused in a file) or the line limit was passed.
bool ReadSubcommands(SampleOptions& s, WorkArea& WORK) {
  const auto replace = [&s](INT4) {
    s.replace = 1;
    return SubcommandVerdict::kAccepted;
  };
  return mReadSubcommands(kKeywords, kPatterns, 1, replace, WORK, SubcommandPreset::kStatistics,
                          {.lines = kLineLimit}) == SubcommandEnd::kDone;
}

// Rows drawn without replacement: each of the N rows gets a fresh uniform in row
// order, and the K rows with the largest come first, largest first (no two draws of
// the stream are equal, so the order is that of a full sort).
std::vector<INT4> WithoutReplacement(INT4 N, INT4 K) {
  std::vector<double> u(static_cast<size_t>(N));
  static constexpr INT4 kUnused = 0;
  for (double& value : u) {
    value = URAND(kUnused);
    mInterpreterShell().yield();
  }
  std::vector<INT4> rows(static_cast<size_t>(N));
  for (INT4 i = 0; i < N; ++i) rows[static_cast<size_t>(i)] = i + 1;
  const auto larger = [&](INT4 a, INT4 b) { return u[static_cast<size_t>(a - 1)] > u[static_cast<size_t>(b - 1)]; };
  if (K == N) std::sort(rows.begin(), rows.end(), larger);
  else std::partial_sort(rows.begin(), rows.begin() + K, rows.end(), larger);
  rows.resize(static_cast<size_t>(K));
  return rows;
}

// Rows drawn with replacement: two uniforms a draw, each cut to five digits, make a
// ten-digit fraction of N.
std::vector<INT4> WithReplacement(INT4 N, INT4 K) {
  std::vector<INT4> rows(static_cast<size_t>(K));
  static constexpr INT4 kUnused = 0;
  for (INT4& row : rows) {
    const double a = std::trunc(URAND(kUnused) * 100000.0);
    const double b = std::trunc(URAND(kUnused) * 100000.0);
    row = std::min(N, static_cast<INT4>(N * (a + 100000.0 * b) / 1E10) + 1);
    mInterpreterShell().yield();
  }
  return rows;
}

}  // namespace

std::unique_ptr<CommandOptions> SAMPPARSE(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count < 3) return Refuse(msg::kTooFewArguments), nullptr;
  if (count % 2 == 0) return Refuse(msg::kIllegalArgumentCount), nullptr;
  const double k = ARGREAL(1, WORK);
  if (Failed()) return nullptr;
  if (k == kMissingValue) return Refuse(msg::kUndefinedConstant), nullptr;
  const INT4 rows = ARGINT(1, WORK);
  if (Failed()) return nullptr;
  for (INT4 i = 2; i <= count; ++i)
    if (mArgKind(i) != VT_COL) return Refuse(msg::kColumnExpected), nullptr;
  auto options = std::make_unique<SampleOptions>();
  SampleOptions& s = *options;
  s.rows = rows;
  s.columns = count / 2;
  s.sources = mArgRefs(2, 1 + s.columns);
  s.targets = mArgRefs(2 + s.columns, count);
  if (subc::LastChar() == ';' && !ReadSubcommands(s, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void SAMPLECMD(WorkArea& WORK, CommandOptions& options) {
  const SampleOptions& s = mOptionsOf<SampleOptions>(options);
  INT4 N = 0;
  ARGSAMELEN(N, s.columns, s.sources.data());
  if (Failed()) return;
  const INT4 K = s.rows;
  if (K < 1 || (s.replace == 0 && K > N)) return Refuse(msg::kIllegalArgument);
  // The room for the scratch and the targets, counted in 64 bits.
  const std::int64_t need = s.replace != 0 ? K + std::int64_t{1} : 2 * std::int64_t{N} + 2;
  const std::int64_t rest = kWorkIndexLimit - need - s.columns - 1;
  if (rest < 0 || rest / K < s.columns) return Refuse(msg::kWorksheetTooLarge);
  WRKCHK(static_cast<INT4>(need + (K + std::int64_t{1}) * s.columns + 1), WORK);
  if (Failed()) return;

  std::vector<INT4> address, width;
  for (const INT4 c : s.sources) {
    address.push_back(mFGetRCAddress(VT_COL, c, kHere));
    width.push_back(mFGetRCTextWidth(VT_COL, c, kHere));
  }
  const ColumnAttributes attributes(s.sources);
  for (INT4 i = 0; i < s.columns; ++i) {
    const INT4 target = s.targets[static_cast<size_t>(i)];
    if (width[static_cast<size_t>(i)] > 0) {
      TXTALC(K, width[static_cast<size_t>(i)], target, WORK);
    } else {
      static constexpr INT4 kClear = 0, kFresh = 1;
      COLALC(K, target, kClear, kFresh, WORK);
    }
    if (Failed()) return;
  }
  attributes.GiveTo(s.targets);

  const std::vector<INT4> rows = s.replace != 0 ? WithReplacement(N, K) : WithoutReplacement(N, K);
  for (INT4 i = 0; i < s.columns; ++i) {
    const INT4 from = address[static_cast<size_t>(i)];
    const INT4 to = mFGetRCAddress(VT_COL, s.targets[static_cast<size_t>(i)], kHere);
    const INT4 w = width[static_cast<size_t>(i)];
    if (w == 0) {
      const double* in = WORK.Words(from + 1);
      double* out = WORK.Words(to + 1);
      for (INT4 j = 0; j < K; ++j) out[j] = in[rows[static_cast<size_t>(j)] - 1];
    } else {
      const INT4 words = CHRWRD(w);
      for (INT4 j = 0; j < K; ++j) WORK.MoveWords(to + j * words + 1, from + (rows[static_cast<size_t>(j)] - 1) * words + 1, words);
    }
  }
}

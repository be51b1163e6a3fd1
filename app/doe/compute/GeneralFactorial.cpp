// FDesign n1 n2 ...: the general full factorial design, every combination of the
// levels of two or more factors (the first factor changing slowest), replicated,
// blocked on the replicates, randomized and stored with numeric or text levels.
//
// Subcommands: Blocks, Replicates r, Levels v ..., Randomize [base], SOrder c c,
// XMatrix c ... . The summary is always printed; the design matrix never is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/TwoLevelLevels.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kRunLimit = 2147000000.0;

constexpr char kKeywords[] = "BLOCREPLLEVERANDSORDXMAT";
// BLOC none; REPL one positive integer; LEVE one or more numbers, constants or
// texts; RAND none or one positive integer; SORD two columns; XMAT columns.
constexpr INT4 kPatterns[] = {0, 1116, 11918, 116, 12220, 11920};
enum Keyword : INT4 { kBlocks = 1, kReplicates, kLevels, kRandomize, kOrders, kMatrix };

struct FdesOptions : CommandOptions {
  std::vector<INT4> levels;  // n_i per factor
  INT4 totalLevels = 0;
  INT4 replicates = 1;
  bool blocked = false;
  INT4 matrixColumns = 0;
  LevelTable levelValues;  // empty, or totalLevels values factor after factor
  std::vector<INT4> storeColumns;
  INT4 stdOrderColumn = 0, runOrderColumn = 0;
  double randomBase = 0.0;
};

// The forced line that ends a command given up; the error state stays, so that an
// exec file, a macro and the host see a failed command.
void GiveUp() {
  static constexpr char kText[] = "* ERROR * Completion of computation is impossible";
  mPutText(kText);
  OUTFLUSH();
  if (!Failed()) REPERR(msg::kUnnumbered, sev::kSevere);
}

// The command's arguments: two or more level counts of at least 2.
bool ReadLevelCounts(FdesOptions& s, WorkArea& WORK) {
  if (mArgCount() < 2) return REPERR(msg::kTooFewArguments, sev::kSevere), false;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 kind = mArgKind(i);
    if (kind == VT_COL || kind == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
    if (ISTXARG(i, WORK) == 1) return REPERR(msg::kIllegalTextUse, sev::kSevere), false;
    const INT4 n = ARGINT(i, WORK);
    if (Failed()) return false;
    if (n < 2) return mPutError("Factors must have at least 2 levels"), false;
    s.levels.push_back(n);
    s.totalLevels += n;
  }
  s.matrixColumns = static_cast<INT4>(s.levels.size());
  return true;
}

// kMissing: a missing level (or a column) ends the parse at once; kGiveUp: mixed kinds give up
// the command whatever the input.
enum class LevelsRead { kRead, kRefused, kMissing, kGiveUp };

// LEVE: all level values, factor after factor, each factor's of one kind.
LevelsRead ReadLevels(FdesOptions& s, WorkArea& WORK) {
  const INT4 count = mArgCount();
  s.levelValues.clear();
  if (count != s.totalLevels) return mPutError("Wrong number of factor levels specified"), LevelsRead::kRefused;
  LevelTable values;
  if (!mReadLevelArguments(values, WORK)) return LevelsRead::kMissing;
  size_t first = 0;
  for (const INT4 n : s.levels) {
    for (size_t v = first; v < first + static_cast<size_t>(n); ++v)
      if (values[v].isText != values[first].isText) return mPutError("Mixed numerical and text levels"), LevelsRead::kGiveUp;
    first += static_cast<size_t>(n);
  }
  s.levelValues = std::move(values);
  return LevelsRead::kRead;
}

// One subcommand's effect; false when it refused its line.
bool OnKeyword(FdesOptions& s, INT4 keyword, LevelsRead& levels, WorkArea& WORK) {
  const INT4 k = static_cast<INT4>(s.levels.size());
  switch (keyword) {
    case kBlocks:
      if (!s.storeColumns.empty()) {
        // The block column cannot be stored in the columns already listed: no
        // blocking, so that the store never reads more columns than listed.
        s.blocked = false;
        s.matrixColumns = k;
        return mPutError("No column specified for storing blocks"), false;
      }
      s.blocked = true;
      s.matrixColumns = k + 1;
      return true;
    case kReplicates:
      s.replicates = ARGINT(1, WORK);
      return !Failed();
    case kLevels:
      levels = ReadLevels(s, WORK);
      return levels == LevelsRead::kRead;
    case kRandomize:
      s.randomBase = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK);
      return !Failed();
    case kOrders:
      s.stdOrderColumn = mArgRef(1);
      s.runOrderColumn = mArgRef(2);
      return true;
    case kMatrix:
      if (mArgCount() != s.matrixColumns) return mPutError("Wrong number of columns to store matrix"), false;
      s.storeColumns = mArgRefs();
      return true;
    default:
      return true;
  }
}

// The subcommand lines; false when the command is not to be carried out.
bool ReadSubcommands(FdesOptions& s, WorkArea& WORK) {
  const auto handler = [&s, &WORK](INT4 keyword) {
    LevelsRead levels = LevelsRead::kRead;
    if (OnKeyword(s, keyword, levels, WORK)) return SubcommandVerdict::kAccepted;
    if (levels == LevelsRead::kMissing) return SubcommandVerdict::kStop;
    // Outside the Session window, or for mixed kinds, the command is given up;
    // typed, on any line, the list's last one too, the user may enter it again.
    if (levels != LevelsRead::kGiveUp && mTypedAtTerminal()) return SubcommandVerdict::kRetype;
    mSkipSubcmnds();  // the rest of a list that goes on
    GiveUp();
    return SubcommandVerdict::kStop;
  };
  // The reader reports its own refusals (and, outside the Session window, gives
  // up the rest of the list).
  return mReadSubcommands(kKeywords, kPatterns, 6, handler, WORK, SubcommandPreset::kDesign) == SubcommandEnd::kDone;
}

// The runs of one replicate, or 0 after "Too many runs.".
INT4 CountRuns(const FdesOptions& s) {
  const double limit = kRunLimit / s.replicates / s.matrixColumns;
  std::int64_t p = 1;
  for (const INT4 n : s.levels) {
    if (static_cast<double>(p) > limit / n) return mPutError("Too many runs."), 0;
    p *= n;
  }
  return static_cast<INT4>(p);
}

// All combinations, the first factor slowest, each replicate a copy with its
// number in the block column.
DesignArray Build(const FdesOptions& s, INT4 p) {
  const INT4 first = s.blocked ? 2 : 1;
  DesignArray d(p * s.replicates, s.matrixColumns);
  INT4 step = p;
  for (size_t f = 0; f < s.levels.size(); ++f) {
    const INT4 n = s.levels[f];
    step /= n;
    for (INT4 i = 0; i < p; ++i) d.at(i + 1, first + static_cast<INT4>(f)) = (i / step) % n + 1;
  }
  for (INT4 r = 1; r <= s.replicates; ++r)
    for (INT4 j = 1; j <= s.matrixColumns; ++j)
      for (INT4 i = 1; i <= p; ++i) {
        const INT4 row = (r - 1) * p + i;
        d.at(row, j) = j == 1 && s.blocked ? r : d.at(i, j);
      }
  return d;
}

void Print(const FdesOptions& s, INT4 N) {
  mPutDesignSummaryHead("General Factorial Design");
  mPutText("Factors:");
  OUTINT(static_cast<INT4>(s.levels.size()), 4);
  OUTSKIP(5);
  mPutText("Factor Levels:");
  for (size_t f = 0; f < s.levels.size(); ++f) {
    OUTSKIP(1);
    OUTINT(s.levels[f], 0);
    if (f + 1 < s.levels.size()) OUTCHAR(static_cast<char>(mFGetOutputListSeparator()));
  }
  OUTLINE();
  mPutText("Runs:");
  OUTINT(N, 7);
  OUTSKIP(5);
  mPutText("Replicates:");
  OUTINT(s.replicates, 5);
  if (s.blocked) mPutText(", blocked on replicates");
  OUTLINE();
  OUTLINE();
}

// The design matrix in the XMatrix columns.
void Store(const FdesOptions& s, const DesignArray& d, WorkArea& WORK) {
  INT4 scratch = 0;
  if (!mDesignScratchColumn(scratch, WORK)) return;
  const INT4 first = s.blocked ? 2 : 1;
  size_t start = 0;  // the factor's first level value
  for (INT4 j = 1; j <= s.matrixColumns && !Failed(); ++j) {
    const INT4 target = s.storeColumns[static_cast<size_t>(j - 1)];
    const size_t f = static_cast<size_t>(j - first);
    const bool isFactor = j >= first;
    const size_t n = isFactor ? static_cast<size_t>(s.levels[f]) : 0;
    if (isFactor && !s.levelValues.empty() && s.levelValues[start].isText) {
      std::vector<std::string> texts;
      for (size_t v = start; v < start + n; ++v) texts.push_back(s.levelValues[v].text);
      std::vector<INT4> textOfRow;
      for (INT4 i = 1; i <= d.rows; ++i) textOfRow.push_back(d.at(i, j) - 1);
      mStoreDesignTexts(target, textOfRow, texts, WORK);
    } else {
      double* out = mNewDesignColumn(target, d.rows, WORK);
      if (out == nullptr) return;
      for (INT4 i = 1; i <= d.rows; ++i) {
        const INT4 v = d.at(i, j);
        out[i - 1] = isFactor && !s.levelValues.empty() ? s.levelValues[start + static_cast<size_t>(v - 1)].value : v;
      }
    }
    start += n;
  }
}

}  // namespace

std::unique_ptr<CommandOptions> FDESPARSE(WorkArea& WORK) {
  auto options = std::make_unique<FdesOptions>();
  FdesOptions& s = *options;
  if (!ReadLevelCounts(s, WORK)) return nullptr;
  if (mSubcommandsFollow() && !ReadSubcommands(s, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void FDESEXEC(WorkArea& WORK, CommandOptions& options) {
  const FdesOptions& s = mOptionsOf<FdesOptions>(options);
  SHOWSESS();
  const INT4 p = CountRuns(s);
  if (Failed()) return;
  const std::int64_t N = std::int64_t{p} * s.replicates;
  // The design array and the order's scratch in the work area's words.
  const std::int64_t words = (N * s.matrixColumns + 1) / 2 + 2 * N + 4;
  if (words > kWorkIndexLimit) return REPERR(msg::kInsufficientStorage, sev::kSevere);
  WRKCHK(static_cast<INT4>(words), WORK);
  if (Failed()) return;
  DesignArray d = Build(s, p);
  PUTTITLE();
  Print(s, static_cast<INT4>(N));
  std::vector<INT4> order;
  if (s.randomBase != 0.0) DSGRAND(s.randomBase, s.blocked && s.replicates > 1 ? s.replicates : 0, d, order);
  if (!s.storeColumns.empty()) Store(s, d, WORK);
  if (Failed()) return;
  if (s.stdOrderColumn > 0) DSGORDER(s.stdOrderColumn, s.runOrderColumn, order, static_cast<INT4>(N), s.randomBase, WORK);
  if (Failed()) return;
  if (mDOETakeStoreDesignFlag()) ONESCOL(WORK);
}

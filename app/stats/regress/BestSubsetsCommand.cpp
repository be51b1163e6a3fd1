// BREG's argument reader (BREGPARSE) and execution routine (BREGEXEC).
#include <algorithm>
#include <cstring>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/regress/BestSubsets.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns a BREG command line and its subcommands into a BestSubsetsState and then runs the search
// on it. BREGPARSE reads the columns first, because the include flags, the default largest size
// and the subcommand checks depend on the number of predictors; it returns null once an error is
// recorded or the subcommands are abandoned. BREGEXEC takes the filled state through the checks,
// the cross-products, the forced predictors, the search and the table, and leaves at the first
// step that fails.
constexpr INT4 kPredictorLimit = 100;
constexpr INT4 kSubcommandLimit = 10000;

// Four characters per keyword, in the order of the enum, which counts from 1: INCL is 1 and CONS
// is 6. A new keyword needs its place in the string, in the patterns and in the enum alike.
constexpr char kKeywords[] = "INCLBESTNVARNOCONOWACONS";
constexpr INT4 kPatterns[] = {1920, 1116, 1216, 0, 0, 0};
constexpr INT4 kKeywordCount = 6;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
enum Keyword { kIncl = 1, kBest, kNvar, kNoco, kNowa, kCons };

bool IsColumn(INT4 n) { return mArgKind(n) == VT_COL; }

bool Refuse(INT4 message) {
  REPERR(message, sev::kError);
  return false;
}

// The command line; false when it was refused.
bool ReadCommandLine(BestSubsetsState& s, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 2) return Refuse(msg::kTooFewArguments);
  if (!IsColumn(1)) return Refuse(msg::kColumnExpected);
  // A second argument that is neither a column nor a matrix is the stated number of predictors. A
  // response, the number 3 and three columns make n = 5 and k = 5 - 2 = 3; without the number n =
  // 4 and k = 4 - 1 = 3.
  const bool stated = !IsColumn(2) && mArgKind(2) != VT_MAT;
  const INT4 k = stated ? n - 2 : n - 1;
  if (k < 1) return Refuse(msg::kTooFewArguments);
  if (k > kPredictorLimit) return Refuse(msg::kIllegalArgumentCount);
  if (stated) {
    const INT4 K = ARGINT(2, WORK);
    if (mErrorCount() > 0) return false;
    if (K != k) return Refuse(msg::kIllegalArgument);
  }
  const INT4 first = stated ? 3 : 2;
  for (INT4 a = first; a <= n; ++a) {
    if (!IsColumn(a)) return Refuse(msg::kColumnExpected);
    const INT4 c = mArgRef(a);
    // The response joins the list only after the loop, so it needs a comparison of its own here.
    if (c == mArgRef(1) || std::find(s.variables.begin(), s.variables.end(), c) != s.variables.end())
      return Refuse(msg::kColumnRepeated);
    s.variables.push_back(c);
  }
  // The response goes last, which puts it in the last row and column of A, where the search reads
  // the residual sum of squares.
  s.variables.push_back(mArgRef(1));
  s.predictorCount = k;
  s.variableCount = k + 1;
  return true;
}

// INCL: false when the line is in error.
bool Include(BestSubsetsState& s) {
  // Clearing the flags first makes a later INCL replace an earlier one instead of adding to it.
  std::fill(s.includeFlags.begin(), s.includeFlags.end(), 0);
  s.includedCount = 0;
  std::vector<INT4> flagged;
  for (INT4 a = 1; a <= mArgCount(); ++a) {
    // The search stops short of the last element, so the response is refused as a predictor.
    const auto at = std::find(s.variables.begin(), s.variables.end() - 1, mArgRef(a));
    if (at == s.variables.end() - 1) return mPutForcedLine("* ERROR * Column not a PREDICTOR."), false;
    const size_t i = static_cast<size_t>(at - s.variables.begin());
    if (s.includeFlags[i] == 1) return mPutForcedLine("* ERROR * PREDICTOR column repeated."), false;
    s.includeFlags[i] = 1;
    if (++s.includedCount > kPredictorLimit) return mPutForcedLine("* ERROR * Too many predictors included."), false;
  }
  return true;
}

// One keyword's line; false when it is in error (its line printed).
bool Apply(BestSubsetsState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kIncl:
      if (Include(s)) return true;
      // Flags set before the faulty column stay set, but with a count of 0 neither BREGINCL nor
      // the heading looks at them.
      s.includedCount = 0;
      return false;
    case kBest: {
      const INT4 b = ARGINT(1, WORK);
      if (b <= 5) return s.bestCount = b, true;
      mPutForcedLine("* ERROR * 5 is the maximum number of equations.");
      s.bestCount = 2;
      return false;
    }
    case kNvar: {
      const INT4 a = ARGINT(1, WORK);
      // A single argument serves as both ends: NVAR 3 prints size 3 alone.
      const INT4 c = mArgCount() >= 2 ? ARGINT(2, WORK) : a;
      s.minFree = a, s.maxFree = c;
      if (c >= a && c <= s.predictorCount) return true;
      mPutForcedLine(c < a ? "* ERROR * Minimum number of predictors > Maximum number of predictors"
                           : "* ERROR * Maximum number of variables > Total number of predictors");
      s.minFree = 1, s.maxFree = s.predictorCount;
      return false;
    }
    case kNoco: s.hasConstant = 0; return true;
    case kNowa: s.warnLarge = 0; return true;
    case kCons: s.hasConstant = 1; return true;
    default: return true;
  }
}

// The subcommand lines. A line in error is ignored in interactive keyboard use
// (it may be typed again); otherwise reading stops with the error recorded.
void ReadSubcommands(BestSubsetsState& s, WorkArea& WORK) {
  const auto keyword = [&](INT4 k) {
    if (Apply(s, k, WORK)) return SubcommandVerdict::kAccepted;
    mPutError("Subcommand in error.");
    if (!mTypedAtTerminal() && subc::LastChar() != '.') mPutError("Remaining subcommands ignored.");
    return SubcommandVerdict::kRetype;
  };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, keyword, WORK, SubcommandPreset::kRegression,
                       {kSubcommandLimit, kListJustEnds}) == SubcommandEnd::kAbandoned)
    s.abandoned = true;
}

}  // namespace

std::unique_ptr<CommandOptions> BREGPARSE(WorkArea& WORK) {
  auto options = std::make_unique<BestSubsetsState>();
  BestSubsetsState& s = *options;
  mErrorState().ERMODE = 3;
  if (!ReadCommandLine(s, WORK)) return nullptr;
  // This must come before the subcommands: INCL writes into the existing elements and does not
  // size the vector.
  s.includeFlags.assign(static_cast<size_t>(s.predictorCount), 0);
  s.maxFree = s.predictorCount;
  // The session switch is only the default; NOCO or CONS may override it below.
  s.hasConstant = mSessionSwitches().ConstantTerm;
  if (mErrorCount() == 0 && mSubcommandsFollow()) ReadSubcommands(s, WORK);
  if (mErrorCount() > 0 || s.abandoned) return nullptr;
  return options;
}

void BREGEXEC(WorkArea& WORK, CommandOptions& options) {
  BestSubsetsState& s = mOptionsOf<BestSubsetsState>(options);
  if (mErrorCount() > 0 || s.abandoned) return;
  SHOWSESS();
  if (!BREGWORK(s) || !BREGSSCP(s, WORK)) return;
  if (s.includedCount > 0) BREGINCL(s);
  // BREGINCL returns nothing, so a failed sweep there shows only in the error count.
  if (mErrorCount() > 0 || !BREGSRCH(s)) return;
  PUTTITLE();
  BREGPRT(s, WORK);
}

// CDF, PDF, INVC and RAND: the command's arguments, its distribution subcommands
// and the execution routine (see DistributionState.h). The parameters of the
// distribution are read in DistributionParams.cpp, the evaluation in
// DistributionRun.cpp.
#include <cstring>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/distrib/DistributionEvaluation.h"
#include "stats/basic/distrib/DistributionParams.h"
#include "stats/basic/distrib/RandomData.h"
#include "compute/VariableAccess.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kArgumentLimit = 100;
constexpr INT4 kSubcommandLimit = 100;

constexpr char kKeywords[] = "BETACAUCCHISLAPLEXPOEXTRF   GAMMLAMBLOGILOGNNORMSTUDT   UNIFWEIBBINODISCINTEPOISBTRIBERN";
// Argument patterns: fewest, most, kind (1 numbers or constants, 2 columns), value
// check (8 none, 4 whole numbers).
constexpr INT4 kPatterns[] = {2218, 218,  1218, 218,  118,  218,  2318, 2218, 1318, 218, 218,
                              218,  1218, 1218, 218,  2218, 2218, 2228, 2214, 1118, 1118, 1118};
constexpr INT4 kKeywordCount = 22;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

void Refuse(CdfState& s, INT4 number) {
  REPERR(number, sev::kSevere);
  s.failed = 1;
}

// A whole table asked of a continuous distribution. The message prints the
// argument count when it is shown after the command; the subcommand's arguments
// have replaced the command's in the parsed line by then, so the command's own
// count (none) is put back.
void TooFewForTable(CdfState& s) {
  mSetArgCount(0);
  Refuse(s, msg::kTooFewArguments);
}

void ErrorLine(const char* text) {
  OUTLINE();
  mPutError(text);
}

// The kind of the command from its word.
INT4 KindOfCommand() {
  if (subc::WordIs("PDF ")) return kPdf;
  if (subc::WordIs("INVC")) return kInverse;
  if (subc::WordIs("RAND")) return kRandom;
  return kCdf;
}

// Checks the input/target pairs of 2k arguments (steps of CDFARGS); false on a
// refusal.
bool PairsAccepted(CdfState& s, INT4 k) {
  for (INT4 i = 1; i <= k; ++i) {
    const INT4 input = mArgKind(i);
    const INT4 target = mArgKind(k + i);
    if (input == VT_MAT || target == VT_MAT) {
      Refuse(s, msg::kConstantExpected);
      return false;
    }
    bool good = false;
    if (mArgIsValue(i)) {
      good = target == VT_CONST || (k == 1 && target == VT_COL);
    } else if (input == VT_COL) {
      good = target == VT_COL || (k == 1 && target == VT_CONST && mFGetRCRowCt(VT_COL, mArgRef(i), 0) <= 1);
    }
    if (!good) {
      Refuse(s, msg::kIllegalSequence);
      return false;
    }
  }
  return true;
}

// RAND's arguments: the row count n (a number or stored constant, a whole number
// of at least 1), then the target columns. Result n, or 0 after a refusal.
INT4 RandomArguments(CdfState& s, WorkArea& WORK) {
  if (mArgCount() < 2) {
    Refuse(s, msg::kTooFewArguments);
    return 0;
  }
  if (!mArgIsValue(1)) {
    Refuse(s, msg::kIllegalArgument);
    return 0;
  }
  const INT4 rows = ARGINT(1, WORK);
  if (mErrorCount() > 0) {
    s.failed = 1;
    return 0;
  }
  if (rows < 1) {
    Refuse(s, msg::kIllegalArgument);
    return 0;
  }
  for (INT4 i = 2; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_COL) {
      Refuse(s, msg::kIllegalSequence);
      return 0;
    }
  }
  s.argCount = mArgCount();
  return rows;
}

void CDFARGS(CdfState& s, WorkArea& WORK) {
  s.failed = 0;
  s.argCount = -1;
  s.kind = KindOfCommand();
  s.dist = kNormal;
  mErrorState().ERMODE = 4;
  const INT4 n = mArgCount();
  INT4 rows = 0;
  if (s.kind == kRandom) {
    rows = RandomArguments(s, WORK);
  } else if (n == 0) {
    if (subc::LastChar() != ';' || s.kind == kInverse) Refuse(s, msg::kTooFewArguments);
  } else if (n > kArgumentLimit) {
    Refuse(s, msg::kIllegalArgumentCount);
  } else if (n == 1) {
    SHOWSESS();
    mErrorState().ERMODE = 3;
    if (mArgKind(1) == VT_MAT) Refuse(s, msg::kConstantExpected);
    else s.argCount = 0;
  } else if (n % 2 == 0) {
    if (PairsAccepted(s, n / 2)) s.argCount = n / 2;
  } else {
    Refuse(s, msg::kIllegalArgumentCount);
  }
  if (s.failed) return;
  if (n >= 1) {
    WRKGET(n, kWorkIntegers, s.numberBase, WORK);
    WRKGET(n, kWorkDoubles, s.valueBase, WORK);
    WRKGET(n, kWorkIntegers, s.kindBase, WORK);
    if (mErrorCount() > 0) {
      s.failed = 1;
      return;
    }
    for (INT4 i = 1; i <= n; ++i) {
      WORK.SetInt(s.kindBase + i - 1, mArgKind(i));
      WORK.SetInt(s.numberBase + i - 1, mArgRef(i));
      WORK.SetWord(s.valueBase + i - 1, mArgTypedOrVariableNumber(i));
    }
    // RAND's row count is kept as the whole number read (a stored constant's
    // number becomes the count too).
    if (s.kind == kRandom) {
      if (mArgKind(1) == VT_CONST) WORK.SetInt(s.numberBase, rows);
      WORK.SetWord(s.valueBase, rows);
    }
  }
  s.dist = kNormal;
  s.hasSubcommand = subc::LastChar() == ';' ? 1 : 0;
}

void KeepSubcommandArgs(CdfSubcommandArgs& a) {
  a = CdfSubcommandArgs{};
  a.count = mArgCount() < 3 ? mArgCount() : 3;
  for (INT4 i = 1; i <= a.count; ++i) {
    a.kind[i - 1] = mArgKind(i);
    a.ref[i - 1] = mArgRef(i);
    a.value[i - 1] = mArgTypedOrVariableNumber(i);
  }
}

// The subcommand reading; true when the subcommands ended well.
bool Subcommands(CdfState& s, WorkArea& WORK) {
  INT4 accepted = 0;
  bool keywordFailed = false;
  const SubcommandHooks hooks{.refusedAtTerminal = [&s] { s.failed = 1; }};
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 dist) {
        const bool oneEnd = dist == kUniform && mArgCount() == 1;
        const bool bernoulli = (dist == kBernoulliTrial || dist == kBernoulli) && s.kind != kRandom;
        if (oneEnd || bernoulli) {
          ErrorLine(" * Subcommand in error -- subcommand ignored");
          if (mTypedAtTerminal()) {
            s.failed = 1;
            return SubcommandVerdict::kGoOn;  // typed again, even after a period
          }
          keywordFailed = true;
          REPERR(msg::kImpossible, sev::kSevere);
          return SubcommandVerdict::kStop;
        }
        s.dist = dist;
        s.failed = 0;
        ++accepted;
        KeepSubcommandArgs(s.subcommand);
        if (subc::LastChar() == '.' && s.argCount == -1 && dist < kFirstDiscrete) {
          keywordFailed = true;
          TooFewForTable(s);
          return SubcommandVerdict::kStop;
        }
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kStatistics, {kSubcommandLimit, kListJustEnds}, hooks);
  // A line the reader refused outside the terminal.
  if (end == SubcommandEnd::kFailed && !keywordFailed) REPERR(msg::kUnnumbered, sev::kSevere);
  const bool success = end == SubcommandEnd::kDone && !mSubcommandLimitReached();
  if (!success) s.failed = 1;
  if (accepted > 1) {
    static const char kLine[] = "Invalid sequence of subcommands; all except last subcommand ignored";
    mPutText(kLine);
    OUTLINE();
  }
  return success;
}

// Marks improper inputs (CDFCHKARG); their targets keep their contents.
void CDFCHKARG(CdfState& s, INT4* skip, WorkArea& WORK) {
  const INT4 inputs = s.argCount == 0 ? 1 : s.argCount;
  INT4 improper = 0;
  INT4 total = 0;
  for (INT4 i = 0; i < inputs; ++i) {
    const INT4 kind = WORK.Int(s.kindBase + i);
    const INT4 number = WORK.Int(s.numberBase + i);
    bool bad = false;
    if (kind == VT_COL) {
      const INT4 rows = mFGetRCRowCt(VT_COL, number, 0);
      INT4 missing = 0;
      if (rows > 0) {
        const INT4 start = mFGetRCAddress(VT_COL, number, 0);
        for (INT4 r = 1; r <= rows; ++r) {
          if (WORK.Word(start + r) >= kMissingValue - 1e-12 * kMissingValue) ++missing;
        }
      }
      bad = rows - missing <= 0;
      if (s.argCount > 0) total += rows;
    } else if (kind == VT_CONST) {
      double value = 0.0;
      mFGetConstValue(number, value);
      bad = value <= kSystemConstants.UNSET || value >= kMissingValue - 1e-12 * kMissingValue;
    }
    if (bad) {
      skip[i] = 1;
      ++improper;
    }
  }
  if (improper > 0 && improper == inputs) {
    Refuse(s, msg::kNoDataInColumn);
    return;
  }
  if (improper > 0) {
    OUTLINE();
    mPutText(" *");
    OUTINT(improper, 4);
    static const char kText[] = " Improper column(s) or constant(s); argument(s) skipped";
    mPutText(kText);
    OUTLINE();
    OUTLINE();
  }
  if (total > 0) {
    WRKCHK(total, WORK);
    if (mErrorCount() > 0) s.failed = 1;
  }
}

}  // namespace

void mRestoreCdfSubcommandArgs(const CdfSubcommandArgs& a) {
  mSetArgCount(a.count);
  for (INT4 i = 0; i < a.count; ++i) {
    mSetArgument(i + 1, a.kind[i], a.ref[i], a.value[i]);
  }
}

std::unique_ptr<CommandOptions> CDFPARSE(WorkArea& WORK) {
  auto options = std::make_unique<CdfState>();
  CdfState& s = *options;
  CDFARGS(s, WORK);
  if (s.hasSubcommand == 1 && !s.failed && mErrorCount() == 0 && Subcommands(s, WORK))
    mRestoreCdfSubcommandArgs(s.subcommand);
  if (s.failed || mErrorCount() > 0) return nullptr;
  return options;
}

void CDFEXEC(WorkArea& WORK, CommandOptions& options) {
  CdfState& s = mOptionsOf<CdfState>(options);
  mRestoreCdfSubcommandArgs(s.subcommand);
  if (s.argCount == -1 && s.dist < kFirstDiscrete) {
    TooFewForTable(s);
    return;
  }
  CdfParams params;
  CDFPARAMS(s, params, WORK);
  if (s.failed) return;
  if (s.kind == kRandom) {
    RANDGEN(s, params.shape1, params.shape2, params.location, params.scale, WORK, WORK);
    return;
  }
  INT4 skip[kArgumentLimit / 2 + 1] = {};
  if (s.argCount >= 0) CDFCHKARG(s, skip, WORK);
  if (s.failed) return;
  CDFRUN(s, WORK, skip, params);
}

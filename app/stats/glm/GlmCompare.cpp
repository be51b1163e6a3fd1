// The lines of the general linear model's comparison subcommands (see
// GlmCompare.h).
#include "stats/glm/GlmCompare.h"

#include <array>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GroupPlots.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kKeywordLimit = 30000;
constexpr INT4 kDateTimeFormat = 3;
// Keywords without arguments; CONFIDENCE takes one value (a text is reported by
// its reader); ALTERNATIVE one integer; LEVELS any number of values.
constexpr INT4 kNone = 0, kConfidence = 11111, kAlternative = 1114, kLevels = 11958;

// Four letters per keyword with no separator. The position gives the number that GLMPAIRRD
// switches on, from TUKE = 1 to CONF = 6, so a new keyword must be matched in the patterns, the
// switch and the count.
constexpr char kPairKeywords[] = "TUKEBONFSIDANOTENOCICONF";
constexpr INT4 kPairPatterns[] = {kNone, kNone, kNone, kNone, kNone, kConfidence};
// The numbering is separate from the pair list: BONF is 1 here and 2 there, CONF is 5 here and 6
// there. The patterns below follow the same order.
constexpr char kControlKeywords[] = "BONFSIDANOTENOCICONFDUNNALTELEVE";
constexpr INT4 kControlPatterns[] = {kNone, kNone, kNone, kNone, kConfidence, kNone, kAlternative, kLevels};

// The command's internal check (module "GLM").
void GlmCheck(const char* location) {
  // The lengths are passed explicitly, so the module name is padded to 8 characters and a location
  // must have at least 6.
  OUTASSERT(FSTRING{const_cast<char*>("GLM     "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Reads the keyword lines of one nested level; `apply` handles keyword k (from 1)
// and sets the error flag when the line failed.
template <class Apply>
GlmNestedEnd ReadNested(const char* keywords, const INT4* patterns, INT4 count, Apply apply, WorkArea& WORK) {
  // Opens the nested keyword level; SUBCCLOSE below must be reached whichever way the reading
  // ends, so nothing in between may return.
  SUBCSTORE(1, keywords, 4, count, WORK, WORK);
  // Turns the error flag of `apply` into a verdict: a nonzero flag asks for the line to be typed
  // again. The end flag is only there for SUBCERR to fill and is not looked at here.
  const auto handler = [&apply](INT4 keyword) {
    INT4 errorFlag = 0, endFlag = 0;
    apply(keyword, errorFlag, endFlag);
    return errorFlag != 0 ? SubcommandVerdict::kRetype : SubcommandVerdict::kAccepted;
  };
  GlmNestedEnd end = GlmNestedEnd::kEnd;
  switch (mReadSubcommands(keywords, patterns, count, handler, WORK, SubcommandPreset::kGlmNested,
                           {kKeywordLimit, kListJustEnds})) {
    case SubcommandEnd::kDone:
      // A line still held after the level is done is reported to the caller as kHeld, to tell it
      // apart from a plain end.
      end = mParsedCommand().SubLineHeld != 0 ? GlmNestedEnd::kHeld : GlmNestedEnd::kEnd;
      break;
    case SubcommandEnd::kAbandoned: end = GlmNestedEnd::kAbort; break;
    case SubcommandEnd::kFailed: end = GlmNestedEnd::kError; break;
  }
  SUBCCLOSE(WORK);
  return end;
}

// The value of LEVELS argument i for a factor column; false after an error line.
bool ControlLevel(INT4 i, INT4 column, GlmControlLevel& level, WorkArea& WORK) {
  const INT4 kind = mArgKind(i);
  if (kind != 1 && kind != VT_CONST) {
    mPutError("Constant is expected");
    return false;
  }
  const bool text = ISTXARG(i, WORK) == 1;
  const bool textColumn = mGetRCTextWidth(VT_COL, column) > 0;
  const bool dateColumn = mFGetRCFormatType(column) == kDateTimeFormat;
  // A column cannot be both text and date/time, so this combination is reported as an internal
  // error, not as a mistake in the typed line.
  if (textColumn && dateColumn) {
    GlmCheck("361700");
    return false;
  }
  // A date/time level is typed as text but kept as a number, so the level is marked as not text.
  // This case must come before the type check below, which would let the text through to be stored
  // as a string.
  if (dateColumn && text) {
    double value = 0.0;
    if (TXARGDATE(i, value, WORK) <= 0) {
      mPutError("Invalid date/time value.");
      return false;
    }
    level = GlmControlLevel{false, value, {}};
    return true;
  }
  // Text is required for a text or date/time column and refused for a numeric one. A plain number
  // given for a date/time column therefore fails here.
  if (text != (textColumn || dateColumn)) {
    mPutError("Wrong level type for column.");
    return false;
  }
  if (text) {
    const INT4 reference = TXARGREF(i, WORK);
    const INT4 width = 80;
    std::array<char, 80> buffer{};
    INT4 got = 0;
    // The buffer is not read as a terminated string: `got` gives the number of characters to keep,
    // within a width of 80.
    KTXGET(reference, width, FSTRING{buffer.data(), width}, got, WORK);
    level = GlmControlLevel{true, 0.0, std::string(buffer.data(), static_cast<size_t>(got))};
    return true;
  }
  level = GlmControlLevel{false, ARGREAL(i, WORK), {}};
  return !Failed();
}

}  // namespace

// Accepts a fraction or a percentage and gives the error rate: 0.95 and 95 both yield 0.05.
// Exactly 1 counts as one percent and yields 0.99, while 100 becomes 1.0 and is refused, as is
// anything below 0.001. On refusal `rate` keeps its old value.
bool mGlmFamilyRate(double confidence, double& rate) {
  if (confidence >= 1.0) confidence *= 0.01;
  if (confidence < 0.001 || confidence >= 1.0) return false;
  rate = 1.0 - confidence;
  return true;
}

// Text is turned away before ARGREAL reads the argument as a number. On false the rate is
// unchanged, and callers still ask Failed() to choose how to flag the line.
bool GLMCONFRD(double& rate, WorkArea& WORK) {
  if (ISTXARG(1, WORK) == 1) {
    REPERK(msg::kNumericExpected, sev::kSevere);
    return false;
  }
  const double x = ARGREAL(1, WORK);
  if (Failed()) return false;
  if (mGlmFamilyRate(x, rate)) return true;
  const INT4 integerKind = 2, noInclusive = 0;
  GCHKRANGE(integerKind, 0.001, 100.0, noInclusive);
  return false;
}

GlmNestedEnd GLMPAIRRD(GlmCompareOptions::Pairwise& o, WorkArea& WORK) {
  const auto apply = [&](INT4 keyword, INT4& errorFlag, INT4& endFlag) {
    switch (keyword) {
      case 1: o.tukey = true; break;
      case 2: o.bonferroni = true; break;
      case 3: o.sidak = true; break;
      case 4: o.tests = false; break;
      case 5: o.intervals = false; break;
      case 6:
        // A refused value without a recorded error goes through SUBCERR, which gets the flags to
        // set; with an error already recorded only the flag is raised, so that it is not reported
        // twice.
        if (!GLMCONFRD(o.rate, WORK) && !Failed()) SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
        else if (Failed()) errorFlag = 1;
        break;
      default:
        GlmCheck("004500");
        o.tukey = true;
    }
  };
  return ReadNested(kPairKeywords, kPairPatterns, 6, apply, WORK);
}

// The keywords write straight into `o`, so settings from accepted lines remain when a later line
// is refused. The column list o.factorColumns must be filled beforehand, since LEVELS is checked
// against it.
GlmNestedEnd GLMCTRLRD(GlmCompareOptions::WithControl& o, WorkArea& WORK) {
  const auto apply = [&](INT4 keyword, INT4& errorFlag, INT4& endFlag) {
    switch (keyword) {
      case 1: o.bonferroni = true; break;
      case 2: o.sidak = true; break;
      case 3: o.tests = false; break;
      case 4: o.intervals = false; break;
      case 5:
        if (!GLMCONFRD(o.rate, WORK) && !Failed()) SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
        else if (Failed()) errorFlag = 1;
        break;
      case 6: o.dunnett = true; break;
      case 7: {
        const INT4 k = ARGINT(1, WORK);
        if (Failed()) {
          errorFlag = 1;
        } else if (k < -1 || k > 1) {
          mPutError("The alternative must be -1, 0, or 1.");
          // A value out of range, such as 2, also discards an alternative accepted from an earlier
          // line.
          o.alternative = 0;
          SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
        } else {
          o.alternative = k;
        }
        break;
      }
      case 8: {
        const INT4 given = mArgCount();
        // Levels are collected apart and moved into the options only when all are valid, so a line
        // that fails halfway leaves no mixture of old and new levels.
        std::vector<GlmControlLevel> levels(static_cast<size_t>(given));
        // One level is needed for each factor column, in the same order. Arguments count from 1
        // and columns from 0, so argument 2 is checked against factorColumns[1]; the loop stops at
        // the first bad level.
        bool ok = given == static_cast<INT4>(o.factorColumns.size());
        if (!ok) mPutError("Wrong number of LEVELS.");
        for (INT4 i = 1; ok && i <= given; ++i)
          ok = ControlLevel(i, o.factorColumns[static_cast<size_t>(i - 1)], levels[static_cast<size_t>(i - 1)], WORK);
        if (ok) {
          o.levels = std::move(levels);
        } else {
          o.levels.clear();  // every control level back to the first
          SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
        }
        break;
      }
      default:
        GlmCheck("013400");
        o.bonferroni = true;
    }
  };
  return ReadNested(kControlKeywords, kControlPatterns, 8, apply, WORK);
}

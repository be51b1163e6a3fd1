// LREG's argument reader: the model line (responses = terms), the 42 subcommands
// and the groups after RPLO and ESTI.
#include <array>
#include <memory>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/ModelSetup.h"
#include "stats/reliab/LifeArguments.h"
#include "stats/reliab/LifeRegOptions.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns an LREG command into a LifeRegOptions record, or returns null when it cannot be executed.
// The model line is read first, because the length it yields is what the frequency and censoring
// columns are compared with. Subcommands are read only if the line ends in a semicolon. A
// keyword's position in its table is the number the switches work on: numbers up to 13 go to
// LRCOMSUB, the others to OwnSubcommand. ESTI and RPLO may open a nested reader with its own
// table, and an end flag passed by reference tells the outer reader how the group finished.
constexpr INT4 kTextLimit = 80;

// Four characters per keyword with no separators, shorter names filled with blanks as in "CI  ".
// The position is the keyword's number: FREQ is 1, LOGL 13, NORM 14, PRTG 42. Inserting or moving
// a keyword shifts the case labels in LRCOMSUB and OwnSubcommand.
constexpr char kKeywords[] =
    "FREQFACTREFESTEPITERSTARCTOLTOLEBRIECOEFSECOVCCOLOGLNORMLGNELGNTLOGILLOGWEIBEXTVEXPOESTICENSRESISRESARES"
    "CSREDRESSENDCVALCONFCLCORPLOCI  ARRHINVTLOGELOGTSPPLEPPLSETSPRTG";
// Runs parallel to the keywords: entry k - 1 belongs to keyword k.
constexpr INT4 kPatterns[] = {1920,  11920, 11958, 0,     1115,  1920,  2213,  1213,  1115,  11920, 11920,
                              11930, 11917, 0,     0,     0,     0,     0,     0,     0,     0,     10958,
                              11920, 11920, 11920, 11920, 11920, 11920, 0,     11118, 1113,  12920, 0,
                              0,     0,     0,     0,     0,     0,     0,     1913,  0};
constexpr INT4 kCount = 42;
// The literal's closing zero byte is taken off, leaving 4 * 42 = 168 characters.
static_assert(sizeof kKeywords - 1 == 4 * kCount);
static_assert(std::size(kPatterns) == kCount);

// The group tables follow the same layout, but no assertion guards them. Their sizes, 5 and 7, are
// written out in the calls that read the groups and must change with the tables.
constexpr char kRploKeywords[] = "PTILPFAIDVALONECALLC";
constexpr INT4 kRploPatterns[] = {1963, 0, 1111, 0, 0};
constexpr char kEstiKeywords[] = "PTILPERCSEPESURVCLPECLSUTIME";
constexpr INT4 kEstiPatterns[] = {1963, 11920, 11920, 11920, 12920, 12920, 11961};

// Argument n as text (at most 80 characters).
std::string TextArgument(INT4 n, WorkArea& WORK) {
  std::array<char, kTextLimit> buffer{};
  INT4 got = 0;
  KTXGET(TXARGREF(n, WORK), kTextLimit, FSTRING{buffer.data(), kTextLimit}, got, WORK);
  // The length reported by KTXGET decides how much is taken; a length of 0 or less gives an empty
  // string.
  return std::string(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

// Columns with one common length (message 14) that must be the responses' n.
void SameLengthColumns(std::vector<INT4>& list, INT4 n, const char* wrongLength) {
  // The list is filled first and checked afterwards, so both length failures clear it again and
  // leave the subcommand as if not given.
  ARGSTORE(list);
  if (mErrorCount() > 0 || list.empty()) return;
  const INT4 length = mFGetRCRowCt(VT_COL, list[0], 0);
  for (INT4 c : list)
    if (mFGetRCRowCt(VT_COL, c, 0) != length) {
      list.clear();
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return;
    }
  // Reached only when the columns agree among themselves, so one comparison with n covers them
  // all.
  if (length != n) {
    list.clear();
    mPutError(wrongLength);
  }
}

void References(LifeRegOptions& s, WorkArea& WORK) {
  const INT4 count = mArgCount();
  // The arguments are read as column and level pairs, so an odd count cannot be valid.
  if (count % 2 != 0) {
    REPERR(msg::kIllegalSequence, sev::kSevere);
    return;
  }
  std::vector<ReferencePair> pairs;
  // Steps over the columns: with 4 arguments i is 1 and 3, and i + 1 is the level that belongs to
  // the column.
  for (INT4 i = 1; i < count; i += 2) {
    if (mArgKind(i) != VT_COL || !mArgIsValue(i + 1)) {
      REPERR(msg::kIllegalSequence, sev::kSevere);
      return;
    }
    ReferencePair r;
    r.column = mArgRef(i);
    r.isText = ISTXARG(i + 1, WORK) == 1;
    if (r.isText) r.text = TextArgument(i + 1, WORK);
    else r.value = ARGREAL(i + 1, WORK);
    pairs.push_back(std::move(r));
  }
  // The pairs are collected aside and moved in at the end, so an error leaves the earlier list
  // untouched and a repeated REFE replaces it.
  if (mErrorCount() == 0) s.refLevels = std::move(pairs);
}

// ESTI's arguments: all columns (one common length) or all numbers, stored
// constants and texts.
void NewValues(LifeRegOptions& s, WorkArea& WORK) {
  const INT4 count = mArgCount();
  // A repeated ESTI starts afresh. If it has no arguments, the cleared lists and flag are what
  // ModelChecks takes as "no new values".
  s.newColumns.clear(), s.newConstants.clear(), s.newAsColumns = 0;
  if (count == 0) return;
  for (INT4 i = 1; i <= count; ++i)
    if (mArgKind(i) == VT_MAT) {
      mPutError("Enter columns or constants.");
      return;
    }
  // The first argument settles the form, and the others must agree with it.
  const bool columns = mArgKind(1) == VT_COL;
  for (INT4 i = 2; i <= count; ++i)
    if ((mArgKind(i) == VT_COL) != columns) {
      mPutError("Enter all columns or all constants.");
      return;
    }
  if (columns) {
    std::vector<INT4> list;
    ARGSTORE(list);
    if (mErrorCount() > 0) return;
    // The new columns are compared with one another and not with the responses, so they may have
    // any common length.
    for (INT4 c : list)
      if (mFGetRCRowCt(VT_COL, c, 0) != mFGetRCRowCt(VT_COL, list[0], 0)) {
        REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
        return;
      }
    s.newColumns = list;
    s.newAsColumns = 1;
    return;
  }
  for (INT4 i = 1; i <= count; ++i) {
    LifeRegNewValue v;
    v.isText = ISTXARG(i, WORK) == 1;
    if (v.isText) v.text = TextArgument(i, WORK);
    else v.value = ARGREAL(i, WORK);
    s.newConstants.push_back(std::move(v));
  }
}

bool RploGroup(LifeRegOptions& s, INT4& endFlag, WorkArea& WORK) {
  // Clears what an earlier RPLO group set. The design value itself stays, which does no harm
  // because it is read only when its flag is 1.
  s.relPercents.clear();
  s.plotFailures = s.designValueGiven = s.oneCI = s.allCI = 0;
  const bool ok = mLifeGroupRead(mReadSubcommands(kRploKeywords, kRploPatterns, 5, [&s, &WORK](INT4 code) {
    switch (code) {
      case 2: s.plotFailures = 1; break;
      case 3: s.designValueGiven = 1, s.designValue = ARGREAL(1, WORK); break;
      // ONEC and ALLC exclude each other, and the one given last wins.
      case 4: s.oneCI = 1, s.allCI = 0; break;
      case 5: s.allCI = 1, s.oneCI = 0; break;
      default:
        // Code 1 is PTIL. Any other number arriving here is reported by the assertion and then
        // handled as PTIL.
        if (code != 1) mLifeRegAssert("048770");
        mLifePercents(s.relPercents, WORK);
    }
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
  // Without PTIL the relation plot shows the 50th percentile. It is set after the reading, so
  // given percents replace the default instead of joining it.
  if (s.relPercents.empty()) s.relPercents = {0.5};
  return ok;
}

bool EstiGroup(LifeRegOptions& s, INT4& endFlag, WorkArea& WORK) {
  // Clears the lists of an earlier ESTI group. No default percent is set here: LRCHECK rejects
  // ESTI when both percents and times are empty.
  s.estPercents.clear(), s.estTimes.clear();
  s.storePercentiles.clear(), s.storePercentileSE.clear(), s.storePercentileCI.clear();
  s.storeSurvProb.clear(), s.storeSurvCI.clear();
  return mLifeGroupRead(mReadSubcommands(kEstiKeywords, kEstiPatterns, 7, [&s, &WORK](INT4 code) {
    switch (code) {
      case 2: ARGSTORE(s.storePercentiles); break;
      case 3: ARGSTORE(s.storePercentileSE); break;
      case 4: ARGSTORE(s.storeSurvProb); break;
      case 5: ARGSTORE(s.storePercentileCI); break;
      case 6: ARGSTORE(s.storeSurvCI); break;
      case 7: ARGVALS(s.estTimes, WORK); break;
      default:
        if (code != 1) mLifeRegAssert("050635");
        mLifePercents(s.estPercents, WORK);
    }
    return mLifeLineTaken();
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true}), endFlag);
}

// LRCOMSUB: the keywords 1 to 13 (FREQ to LOGL).
void LRCOMSUB(LifeRegOptions& s, INT4 k, WorkArea& WORK) {
  LifeTestOptions& life = s.life;
  switch (k) {
    case 1:
      SameLengthColumns(life.freqColumns, s.rows, "Frequency column(s) must be same length as response variable.");
      break;
    case 2: ARGSTORE(s.factors); break;
    case 3: References(s, WORK); break;
    case 4: life.showSteps = 1; break;
    case 5: life.maxIterations = ARGINT(1, WORK); break;
    case 6:
      // Starting values must be complete, so the columns are searched for missing values first and
      // stored only if no error is on record.
      for (INT4 c : ArgVariables())
        if (mFGetRCMissingCt(VT_COL, c, 0) > 0) REPERK(msg::kImproperMissingData, sev::kSevere);
      if (mErrorCount() == 0) ARGSTORE(life.startColumns);
      break;
    case 7: life.tolerance1 = ARGREAL(1, WORK), life.tolerance2 = ARGREAL(2, WORK); break;
    case 8: {
      const double first = ARGREAL(1, WORK);
      // The second argument is optional; without it the current value stays, 2e-21 unless an
      // earlier TOLE changed it. Both tolerances are stored together or not at all.
      const double third = mArgCount() >= 2 ? ARGREAL(2, WORK) : s.lmTolerance3;
      if (first >= 1.0 || third >= 1.0) mPutError("Specify tolerances < 1.");
      else s.lmTolerance1 = first, s.lmTolerance3 = third;
      break;
    }
    case 9: {
      const INT4 b = ARGINT(1, WORK);
      if (b > 3) mPutError("Specify a BRIEF level <= 3.");
      else life.brief = b;
      break;
    }
    case 10: ARGSTORE(s.storeCoef); break;
    case 11: ARGSTORE(s.storeCoefSE); break;
    case 12: ARGSTORE(s.storeVarCov); break;
    case 13: ARGSTORE(s.storeLogLik); break;
    default: break;
  }
}

// The keywords 14 to 42; false when the command is abandoned inside a group.
bool OwnSubcommand(LifeRegOptions& s, INT4 k, INT4& endFlag, WorkArea& WORK) {
  LifeTestOptions& life = s.life;
  switch (k) {
    // The eight distribution keywords stand in code order, so NORM (14) gives 1 and EXPO (21)
    // gives 8. The last one given wins.
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: life.distribution = k - 13; break;
    case 22:
      s.estimate = 1;
      NewValues(s, WORK);
      // The group is read only if the new values were accepted and the line did not end the
      // command with a period.
      if (mErrorCount() == 0 && endFlag == 0) return EstiGroup(s, endFlag, WORK);
      break;
    case 23:
      SameLengthColumns(life.censColumns, s.rows, "Censoring column(s) must be same length as response variable.");
      break;
    case 24: ARGSTORE(s.storeResid); break;
    case 25: ARGSTORE(s.storeStdResid); break;
    case 26: ARGSTORE(s.storeAdjResid); break;
    case 27: ARGSTORE(s.storeCoxSnell); break;
    case 28: ARGSTORE(s.storeDevResid); break;
    case 29: life.startEndForm = 1; break;
    case 30: ARGCVAL(life, WORK); break;
    case 31: ARGCONF(life, WORK); break;
    case 32: ARGSTORE(s.storeCoefCI); break;
    case 33:
      s.relPlot = 1;
      // When a period ends the command on this line there is no group to read, so the default
      // percent RploGroup would have set is set here.
      if (endFlag == 0) return RploGroup(s, endFlag, WORK);
      s.relPercents = {0.5};
      break;
    case 34: life.confBands = 1; break;
    // The keywords do not follow the order of the relation codes: ARRH is 3, INVT 4, LOGE 2 and
    // LOGT 1. A later one replaces an earlier one.
    case 35: s.relation = 3; break;
    case 36: s.relation = 4; break;
    case 37: s.relation = 2; break;
    case 38: s.relation = 1; break;
    case 39: s.stdResidPlot = 1; break;
    case 40: s.csResidPlot = 1; break;
    case 41:
      // Emptied first, so a repeated SETS replaces the held values instead of adding to them.
      life.fixedParams.clear();
      for (INT4 i = 1; i <= mArgCount(); ++i) life.fixedParams.push_back(ARGREAL(i, WORK));
      break;
    case 42: life.printPlotPoints = 1; break;
    default: mLifeRegAssert("021350"); LRCOMSUB(s, k, WORK);
  }
  return true;
}

}  // namespace

std::unique_ptr<CommandOptions> LREGPARSE(WorkArea& WORK) {
  auto options = std::make_unique<LifeRegOptions>();
  LifeRegOptions& s = *options;  // LROPTDEF
  // The session's brief level, cut to 3, is the default; BRIE can still replace it because the
  // subcommands are read later.
  s.life.brief = mOutputLine().BriefLevel;
  if (s.life.brief > 3) s.life.brief = 3;
  SessionModelEnvironment env(WORK);
  ModelReader reader(env, 2);
  ModelLineColumns line;
  const bool textAllowed = false, unequal = false;
  const INT4 maxTokens = 32000;
  if (!MODELRD(reader, env, mCurrentInputLine(), textAllowed, unequal, kModelSetupMaxColumns, maxTokens, line))
    return nullptr;
  s.life.responses = line.responses;
  s.rows = line.rows;
  s.predictors = line.columns;
  s.modelLines = line.lines;
  const std::string last = line.lines.back();
  // Trailing blanks are skipped to find the last real character. Anything but a semicolon there
  // means no subcommands follow, and the record is returned with its defaults.
  const size_t end = last.find_last_not_of(' ');
  if (end == std::string::npos || last[end] != ';') return options;

  bool givenUp = false;  // in a group
  const SubcommandEnd listEnd = mReadSubcommands(kKeywords, kPatterns, kCount, [&](INT4 k) {
    // Worked out anew for each keyword: 1 when its line ended with a period. A group reader may
    // change it before it is passed on below.
    INT4 endFlag = subc::LastChar() == '.' ? 1 : 0;
    bool kept = true;
    if (k <= 13) LRCOMSUB(s, k, WORK);
    else kept = OwnSubcommand(s, k, endFlag, WORK);
    // Separates a group that was abandoned without an error from one that failed with an error,
    // which the error count below catches.
    givenUp = !kept && mErrorCount() == 0;
    return mLifeKeywordTaken(kept, endFlag);
  }, WORK, SubcommandPreset::kRegression, {}, {.keywordLevel = true});
  // Three ways to lose the command: abandoned in a group, abandoned at the main level, or an error
  // on record.
  if (givenUp || listEnd == SubcommandEnd::kAbandoned || mErrorCount() > 0) return nullptr;
  return options;
}

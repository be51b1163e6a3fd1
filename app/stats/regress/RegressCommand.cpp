// REGRESS's argument reader: the command line, the 30 subcommands and the PREDICT
// lines with their options (REGRPARSE, PREDRD), and the scratch columns the
// residual plots need.
#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InternalCheck.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SessionSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSubcommandLineLimit = 5000;
constexpr INT4 kOptionLineLimit = 30000;
constexpr INT4 kPredictLimit = 10;

constexpr char kKeywords[] =
    "NOCOWEIGCOEFSECOMSE STDEXPXIRMATRESIHI  TRESCOOKDFFIDFITXLOFPUREPREDTOLEVIF DW  FITSSRESCONSRTYPGHISGNORGFITGORD"
    "GVARBRIE";
constexpr INT4 kPatterns[] = {0,     1120,  11120, 11120, 11117, 11117, 11130, 11130, 11120, 11120,
                              11120, 11120, 11120, 11120, 0,     0,     1958,  1213,  0,     0,
                              11120, 11120, 0,     1116,  0,     0,     0,     0,     1920,  1115};
constexpr INT4 kKeywordCount = 30;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

constexpr char kOptionKeywords[] = "CONFCLIMPLIMPFITPSDF";
constexpr INT4 kOptionPatterns[] = {1113, 12220, 12220, 11120, 11120};
constexpr INT4 kOptionCount = 5;

enum Keyword {
  kNoco = 1, kWeig, kCoef, kSeco, kMse, kStde, kXpxi, kRmat, kResi, kHi, kTres, kCook, kDffi, kDfit, kXlof, kPure,
  kPred, kTole, kVif, kDw, kFits, kSres, kCons, kRtyp, kGhis, kGnor, kGfit, kGord, kGvar, kBrie
};

// The command line (steps 2 to 7); false when it was refused.
bool ReadCommandLine(RegressState& s) {
  const INT4 n = mArgCount();
  const INT4 k = regress::ReadResponseAndPredictors(2, s.response, s.predictors, mWorkArea());
  if (k == 0) return false;
  s.predictorCount = k;
  for (INT4 i = k + 3; i <= n; ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return false;
    }
  }
  if (n >= k + 3) s.sresColumn = mArgRef(k + 3);
  if (n == k + 4) s.fitsColumn = mArgRef(k + 4);
  mErrorState().ERMODE = n > k + 2 ? 4 : 3;
  return true;
}

// Gives back the keyword levels above `level`.
void PopLevels(INT4 level, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  while (pc.SubLevel > level) {
    pc.SubListNumber = 1;  // each level holds one keyword list
    SUBCPOP(WORK);
  }
}

// The option lines of a PREDICT line that ended with ";". A line whose keyword
// belongs to the REGRESS list is held for it, and the reader gives the option
// level back when REGRESS reads that line; otherwise the level is given back here.
void ReadPredictOptions(RegressPrediction& line, bool& skipExecution, INT4& endFlag, WorkArea& WORK) {
  const INT4 level = mParsedCommand().SubLevel;
  SUBCSTORE(1, kOptionKeywords, 4, kOptionCount, WORK, WORK);
  const auto option = [&](INT4 k) {
    switch (k) {
      case 1: {
        const double confidence = ARGREAL(1, WORK);
        if (confidence >= 100.0) {
          INT4 errorFlag = 0, ignored = 0;
          SUBCERR(msg::kConfidenceLevel, errorFlag, ignored);
          return SubcommandVerdict::kRetype;
        }
        line.confidence = confidence;
        break;
      }
      case 2: line.climLow = mArgRef(1), line.climHigh = mArgRef(2); break;
      case 3: line.plimLow = mArgRef(1), line.plimHigh = mArgRef(2); break;
      case 4: line.pfitColumn = mArgRef(1); break;
      case 5: line.psdfColumn = mArgRef(1); break;
      default: OUTASSERT(FSTRING{const_cast<char*>("REGRESS "), 8}, 8, FSTRING{const_cast<char*>("391800"), 6}, 6);
    }
    return SubcommandVerdict::kAccepted;
  };
  const SubcommandEnd end = mReadSubcommands(kOptionKeywords, kOptionPatterns, kOptionCount, option, WORK,
                                             SubcommandPreset::kRegression, {kOptionLineLimit, kListJustEnds});
  // ABORT abandons the whole command; the end of the input does not.
  if (mSubcommandsAborted(end)) skipExecution = true;
  endFlag = mEnclosingListGoesOn(end) ? 0 : 1;
  if (mParsedCommand().SubResumeLevel >= mParsedCommand().SubLevel) PopLevels(level, WORK);
}

// The values of a PREDICT line (PREDVALS); false after an error.
bool ReadPredictValues(RegressState& s, INT4& errorFlag, WorkArea& WORK) {
  if (static_cast<INT4>(s.predictions.size()) >= kPredictLimit) {
    mPutError("Only 10 PREDICT subcommands allowed.");
    REPERR(msg::kImpossible, sev::kSevere);
    errorFlag = 1;
    return false;
  }
  RegressPrediction line;
  INT4 length = 0;
  for (INT4 i = 1; i <= s.predictorCount; ++i) {
    if (mArgKind(i) == VT_COL) {
      const INT4 c = mArgRef(i);
      const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
      if (rows == 0 || (length > 0 && rows != length)) {
        REPERK(rows == 0 ? msg::kNoDataInColumn : msg::kColumnLengthsNotEqual, sev::kSevere);
        errorFlag = 1;
        return false;
      }
      length = rows;
      line.values.push_back(kMissingValue);
      line.columns.push_back(c);
    } else {
      line.values.push_back(ARGREAL(i, WORK));
      line.columns.push_back(0);
    }
  }
  line.rows = length > 1 ? length : 1;
  s.predictions.push_back(line);
  return true;
}

// Step 11: the columns the residual plots read, when the command names none.
void TakePlotColumns(RegressState& s, WorkArea& WORK) {
  if (!(s.plotHist || s.plotNormal || s.plotFits || s.plotOrder || s.plotVars)) return;
  const INT4 rows = mFGetRCRowCt(VT_COL, s.response, 0);
  if (s.plotFits && s.fitsColumn == 0) {
    const INT4 c = regress::ScratchColumn(mRegressStorageColumns(s), rows, WORK);
    if (c > 0) {
      s.fitsColumn = c;
      s.fitsScratch = 1;
    } else {
      s.plotFits = 0;
      s.plotColumnsMissing = true;
    }
  }
  INT4* target = s.residualType == 2 ? &s.sresColumn : s.residualType == 3 ? &s.tresColumn : &s.resiColumn;
  INT4* flag = s.residualType == 2 ? &s.sresScratch : s.residualType == 3 ? &s.tresScratch : &s.resiScratch;
  if (*target != 0) return;
  const INT4 c = regress::ScratchColumn(mRegressStorageColumns(s), rows, WORK);
  if (c > 0) {
    *target = c;
    *flag = 1;
  } else {
    s.plotHist = s.plotNormal = s.plotFits = s.plotOrder = s.plotVars = 0;
    s.plotColumnsMissing = true;
  }
}

// One keyword's line without error (code k of the table).
void Apply(RegressState& s, INT4 k, INT4& errorFlag, INT4& endFlag, WorkArea& WORK) {
  switch (k) {
    case kNoco: s.hasConstant = 0; break;
    case kWeig: s.weightColumn = mArgRef(1); break;
    case kCoef: s.coefColumn = mArgRef(1); break;
    case kSeco: s.secoColumn = mArgRef(1); break;
    case kMse: s.mseConstant = mArgRef(1); break;
    case kStde: s.stdeConstant = mArgRef(1); break;
    case kXpxi: s.xpxiMatrix = mArgRef(1); break;
    case kRmat: s.rmatMatrix = mArgRef(1); break;
    case kResi: s.resiColumn = mArgRef(1); break;
    case kHi: s.hiColumn = mArgRef(1); break;
    case kTres: s.tresColumn = mArgRef(1); break;
    case kCook: s.cookColumn = mArgRef(1); break;
    case kDffi:
    case kDfit: s.dfitColumn = mArgRef(1); break;
    case kXlof: s.xlof = 1; break;
    case kPure: s.pure = 1; break;
    case kPred: PREDRD(s, errorFlag, endFlag, WORK); break;
    case kTole: {
      LinearModelTolerances& t = mLinearModelTolerances();
      t.collinear = ARGREAL(1, WORK);
      if (mArgCount() >= 2) t.constant = ARGREAL(2, WORK);
      break;
    }
    case kVif: s.vif = 1; break;
    case kDw: s.dw = 1; break;
    case kFits: s.fitsColumn = mArgRef(1); break;
    case kSres: s.sresColumn = mArgRef(1); break;
    case kCons: s.hasConstant = 1; break;
    case kRtyp: {
      const INT4 type = ARGINT(1, WORK);
      if (type >= 4) {
        REPERR(msg::kResidualKind, sev::kSevere);
        ERFLUSH();
        s.residualType = 1;
        errorFlag = 1;
      } else if (type >= 1) {
        s.residualType = type;
      }
      break;
    }
    case kGhis: s.plotHist = 1; break;
    case kGnor: s.plotNormal = 1; break;
    case kGfit: s.plotFits = 1; break;
    case kGord: s.plotOrder = 1; break;
    case kGvar: {
      const INT4 length = mFGetRCRowCt(VT_COL, s.response, 0);
      std::vector<INT4> list;
      for (INT4 i = 1; i <= mArgCount(); ++i) {
        if (mFGetRCRowCt(VT_COL, mArgRef(i), 0) != length) {
          REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
          errorFlag = 1;
          return;
        }
        list.push_back(mArgRef(i));
      }
      s.plotVars = 1;
      s.plotVarList = list;
      break;
    }
    case kBrie: s.brief = ARGINT(1, WORK); break;
    default: break;
  }
}

// Steps 8 to 10: the subcommand lines. A failed line typed at the keyboard is
// ignored and reading goes on; from an exec file or macro it ends reading (the
// reader has recorded the error that cancels the command).
void ReadSubcommands(RegressState& s, WorkArea& WORK) {
  const INT4 level = mParsedCommand().SubLevel;
  SUBCSTORE(1, kKeywords, 4, kKeywordCount, WORK, WORK);
  const auto keyword = [&](INT4 k) {
    INT4 errorFlag = 0, endFlag = subc::LastChar() == '.' ? 1 : 0;
    Apply(s, k, errorFlag, endFlag, WORK);
    // An error on the list's last line ends the command even at the keyboard;
    // before it the reader forgives it there (or passes over the rest of the
    // list from a file).
    if (mErrorCount() > 0) return endFlag != 0 ? SubcommandVerdict::kStop : SubcommandVerdict::kGoOn;
    s.skipExecution = false;  // an ABORT among PREDICT's options is left to the reader's mark
    return endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
  };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, keyword, WORK, SubcommandPreset::kRegression,
                       {kSubcommandLineLimit, kListJustEnds}) == SubcommandEnd::kAbandoned)
    s.skipExecution = true;
  // A list that ended on an error before its last line: the dispatcher drops the
  // rest of it.
  PopLevels(level, WORK);
}

}  // namespace

void PREDRD(RegressState& s, INT4& errorFlag, INT4& endFlag, WorkArea& WORK) {
  if (mArgCount() != s.predictorCount) {
    SUBCERR(msg::kIllegalArgumentCount, errorFlag, endFlag);
    return;
  }
  if (!ReadPredictValues(s, errorFlag, WORK)) {
    if (mErrorCount() > 0 && s.predictions.size() < static_cast<size_t>(kPredictLimit))
      SUBCERR(msg::kUnnumbered, errorFlag, endFlag);
    return;
  }
  if (endFlag == 0) ReadPredictOptions(s.predictions.back(), s.skipExecution, endFlag, WORK);
}

// The state is returned even when the command is abandoned: the execution gives
// back the scratch columns the residual plots took in any case.
std::unique_ptr<CommandOptions> REGRPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RegressState>();
  RegressState& s = *options;
  s.hasConstant = mSessionSwitches().ConstantTerm;
  s.brief = mOutputLine().BriefLevel;
  mResetLinearModelTolerances();
  mErrorState().ERMODE = 3;
  if (!ReadCommandLine(s)) return options;
  if (mSubcommandsFollow()) ReadSubcommands(s, WORK);
  if (mErrorCount() == 0 && !s.skipExecution) TakePlotColumns(s, WORK);
  return options;
}

namespace regress {

INT4 ReadResponseAndPredictors(INT4 extra, INT4& response, std::vector<INT4>& predictors, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 3) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return 0;
  }
  if (mArgKind(1) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return 0;
  }
  response = mArgRef(1);
  if (mArgKind(2) == VT_COL || mArgKind(2) == VT_MAT) {
    REPERR(msg::kPredictorCountRequired, sev::kSevere);
    return 0;
  }
  const INT4 k = ARGINT(2, WORK);
  if (mErrorCount() > 0) return 0;
  if (k <= 0) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return 0;
  }
  if (n < k + 2 || n > k + 2 + extra) {
    REPERR(msg::kArgumentsConflict, sev::kSevere);
    return 0;
  }
  for (INT4 i = 3; i <= k + 2; ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return 0;
    }
    predictors.push_back(mArgRef(i));
  }
  return k;
}

INT4 ScratchColumn(const std::vector<INT4>& named, INT4 rows, WorkArea& WORK) {
  std::vector<INT4> held;
  INT4 c = -1;
  for (;;) {
    CAGETCOL(c, WORK);
    if (c <= 0) break;
    const INT4 length = rows > 0 ? rows : 1;
    COLALC(length, c, 0, 1, WORK);
    if (mErrorCount() > 0) {
      c = -1;
      break;
    }
    const INT4 start = mFGetRCAddress(VT_COL, c, 0);
    WORK.FillWords(start + 1, length, kMissingValue);
    if (std::find(named.begin(), named.end(), c) == named.end()) break;
    held.push_back(c);
  }
  for (INT4 h : held) CAFREECOL(h);
  return c;
}

}  // namespace regress

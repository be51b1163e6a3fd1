// MixRegress's argument reader (MIXRPARSE): responses, "=", components and the 23
// subcommands; the scratch columns its residual plots need; and the command XDTY,
// which is not available.
#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/MixRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns a mixture-regression command line and its subcommands into a MixRegState, then runs that
// state through the fit and the output. MIXRPARSE sets the default tolerances, splits the
// arguments at the equal sign and lets ReadSubcommands pass the keyword lines to Apply. Only then
// does it reserve scratch columns for the plots, because the need for them depends on the final
// residual type and storage lists. It returns null when an error stops the parsing. MIXREXEC takes
// the accepted state, calls mMixFit and, if that succeeds, mMixOutput, and finally releases the
// scratch columns.
constexpr INT4 kSubcommandLineLimit = 5000;
constexpr INT4 kMaxComponents = 50;
constexpr INT4 kMaxResponses = 25;

// Keywords are packed four characters apiece without separators, so HI is padded with two blanks
// and 23 keywords make 92 characters. Entry k here, entry k of kPatterns and the value k of
// Keyword must mean the same subcommand; the assertions below check the lengths only, not the
// order.
constexpr char kKeywords[] =
    "BLOCQUADSPECFULLFITSRESISRESTRESHI  COOKDFITCOEFXMATRMATMODEBRIETOLEGHISGNORGFITGORDGVARRTYP";
constexpr INT4 kPatterns[] = {11120, 0,    0,    0,    1920, 1920, 1920, 1920, 1120, 1920, 1920, 1920,
                              1130,  1130, 1920, 1115, 1213, 0,    0,    0,    120,  1920, 1110};
constexpr INT4 kKeywordCount = 23;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

// Codes start at 1 and follow kKeywords: QUAD is the second group of four letters, hence kQuad is
// 2.
enum Keyword {
  kBloc = 1, kQuad, kSpec, kFull, kFits, kResi, kSres, kTres, kHi, kCook, kDfit, kCoef, kXmat, kRmat, kMode, kBrie,
  kTole, kGhis, kGnor, kGfit, kGord, kGvar, kRtyp
};

// An error line after which, from an exec file or macro, the rest is skipped.
void RefuseLine(const char* text) {
  mPutError(text);
  if (!mTypedAtTerminal()) mPutForcedLine("        * Remaining subcommands ignored");
}

bool ReadCommandLine(MixRegState& s) {
  const ParsedCommand& pc = mParsedCommand();
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return false;
    }
  if (pc.EqualsCount == 0) {
    mPutError("No equal sign.");
    return false;
  }
  // EqualsArg serves as the number of arguments before the equal sign. For y1 y2 = a b c it is 2,
  // so r is 2 and q is 5 - 2 = 3.
  const INT4 r = pc.EqualsArg, q = mArgCount() - r;
  if (r == 0) {
    mPutError("No response.");
    return false;
  }
  if (q > kMaxComponents) {
    mPutError("Too many components (maximum 50)");
    return false;
  }
  if (q < 2) {
    mPutError("Not enough components");
    return false;
  }
  if (r > kMaxResponses) {
    mPutError("Too many responses (maximum 25)");
    return false;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    // A text width above 0 marks a text column, which can be neither response nor component. The
    // lists may be partly filled at this return; the caller then drops the whole state.
    if (mFGetRCTextWidth(VT_COL, mArgRef(i), 0) > 0) {
      REPERR(msg::kTextNotAccepted, sev::kSevere);
      return false;
    }
    (i <= r ? s.responses : s.components).push_back(mArgRef(i));
  }
  return true;
}

// One column per response; false (the line refused) otherwise.
bool PerResponse(const MixRegState& s, std::vector<INT4>& target) {
  if (mArgCount() != static_cast<INT4>(s.responses.size())) {
    RefuseLine("Wrong number of columns");
    return false;
  }
  // Clearing first makes a repeated subcommand replace its earlier list instead of lengthening it
  // past one column per response. A refused line leaves the earlier list as it was.
  target.clear();
  for (INT4 i = 1; i <= mArgCount(); ++i) target.push_back(mArgRef(i));
  return true;
}

// Every listed column has the first response's length; otherwise message 14 at once.
bool ResponseLength(INT4 first, INT4 count) {
  const INT4 length = mFGetRCRowCt(VT_COL, first, 0);
  for (INT4 i = 1; i <= count; ++i)
    if (mFGetRCRowCt(VT_COL, mArgRef(i), 0) != length) {
      REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  return true;
}

bool Model(MixRegState& s, INT4 type) {
  // The flag is tested rather than modelType, whose 0 is also the linear default. A second model
  // line is refused even when it repeats the first.
  if (s.modelGiven) {
    RefuseLine("Only one model specification");
    return false;
  }
  s.modelGiven = true;
  s.modelType = type;
  return true;
}

// The effect of one keyword's line (code k); false when the line is refused.
bool Apply(MixRegState& s, INT4 k, WorkArea& WORK) {
  switch (k) {
    case kBloc: s.blockColumn = mArgRef(1); return true;
    case kQuad: return Model(s, 1);
    case kSpec: return Model(s, 2);
    case kFull: return Model(s, 3);
    case kFits: return PerResponse(s, s.fitsColumns);
    case kResi: return PerResponse(s, s.resiColumns);
    case kSres: return PerResponse(s, s.sresColumns);
    case kTres: return PerResponse(s, s.tresColumns);
    case kHi: s.hiColumn = mArgRef(1); return true;
    case kCook: return PerResponse(s, s.cookColumns);
    case kDfit: return PerResponse(s, s.dfitColumns);
    case kCoef: return PerResponse(s, s.coefColumns);
    case kXmat: s.xmatMatrix = mArgRef(1); return true;
    case kRmat: s.rmatMatrix = mArgRef(1); return true;
    case kMode:
      if (!PerResponse(s, s.modeColumns)) return false;
      mPutText("***** Not implemented yet");
      OUTLINE();
      return true;
    case kBrie: {
      const INT4 brief = ARGINT(1, WORK);
      // Levels from 4 up are stored as 2, so 3 stays 3 and 7 becomes 2.
      s.brief = brief >= 4 ? 2 : brief;
      if (brief == 0) mParsedCommand().TitleNumber = 0;
      return mErrorCount() == 0;
    }
    case kTole:
      s.tolCollinear = ARGREAL(1, WORK);
      // The second tolerance is optional; without it the value already held stays, which is the
      // one from LMTOLS unless an earlier line changed it.
      if (mArgCount() >= 2) s.tolConstant = ARGREAL(2, WORK);
      return mErrorCount() == 0;
    case kGhis: s.plotHist = 1; return true;
    case kGnor: s.plotNormal = 1; return true;
    case kGfit: s.plotFits = 1; return true;
    case kGord:
      // Without an argument orderColumn keeps its value and the plot is simply switched on. A
      // named column is stored only after its length has matched the first response's.
      if (mArgCount() >= 1) {
        if (!ResponseLength(s.responses[0], 1)) return false;
        s.orderColumn = mArgRef(1);
      }
      s.plotOrder = 1;
      return true;
    case kGvar:
      if (!ResponseLength(s.responses[0], mArgCount())) return false;
      s.plotVars = 1;
      s.plotVarList = mArgRefs();
      return true;
    case kRtyp: {
      const INT4 type = ARGINT(1, WORK);
      if (mErrorCount() > 0) return false;
      if (type < 1 || type > 3) {
        REPERR(msg::kResidualKind, sev::kSevere);
        ERFLUSH();
        // A type outside 1 to 3 falls back to 1, even if an earlier line had chosen 2 or 3.
        s.residualType = 1;
        return false;
      }
      s.residualType = type;
      return true;
    }
    default: return true;
  }
}

// An error from an exec file or macro abandons the command: the rest of the
// list is read and dropped first.
void Abandon(MixRegState& s, INT4 endFlag) {
  s.abandoned = true;
  // A nonzero endFlag says that the subcommand list has already ended, so nothing of it is left to
  // skip.
  if (endFlag == 0) mSkipSubcmnds();
  mPutForcedLine("* ERROR * Completion of computation is impossible");
  OUTFLUSH();
  RESERR();
}

// A line in error typed at the keyboard is forgotten (the list goes on unless the
// line ended it).
void ReadSubcommands(MixRegState& s, WorkArea& WORK) {
  const auto keyword = [&](INT4 k) {
    // A line counts as good only if Apply returned true and no error is on record. At the keyboard
    // even a bad line is answered with kAccepted, after its errors are cleared, so that the reader
    // goes on. Elsewhere the command is abandoned, and a closing period tells Abandon that the
    // list is already over.
    if (Apply(s, k, WORK) && mErrorCount() == 0) return SubcommandVerdict::kAccepted;
    if (mTypedAtTerminal()) {
      RESERR();
      return SubcommandVerdict::kAccepted;
    }
    Abandon(s, subc::LastChar() == '.' ? 1 : 0);
    return SubcommandVerdict::kStop;
  };
  const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, kKeywordCount, keyword, WORK,
                                             SubcommandPreset::kRegression, {kSubcommandLineLimit, kListJustEnds});
  if (end == SubcommandEnd::kAbandoned) s.abandoned = true;
  // A line the reader refused: its recorded error ended the list, a NOTE without
  // an ending did not.
  if (end == SubcommandEnd::kFailed && !s.abandoned) Abandon(s, mErrorCount() > 0 ? 1 : 0);
}

// The residual and fits columns the plots read, when the command names none: one
// scratch column per response, never a column named for storage; when none is
// free the plots are left out with a note.
void TakePlotColumns(MixRegState& s, WorkArea& WORK) {
  if (!(s.plotHist || s.plotNormal || s.plotFits || s.plotOrder || s.plotVars)) return;
  std::vector<INT4> named;
  for (const auto* list : {&s.fitsColumns, &s.resiColumns, &s.sresColumns, &s.tresColumns, &s.cookColumns,
                           &s.dfitColumns, &s.coefColumns})
    named.insert(named.end(), list->begin(), list->end());
  named.push_back(s.hiColumn);
  const INT4 rows = mFGetRCRowCt(VT_COL, s.responses[0], 0);
  // Taking is all or nothing: with three responses and two free columns, both are released and the
  // list is emptied, so a filled list has one column per response. Each column taken joins named,
  // so that the next search knows of it. The flag is set only for a full set and tells MIXREXEC to
  // release it.
  auto take = [&](std::vector<INT4>& target, INT4& flag) {
    for (size_t m = 0; m < s.responses.size(); ++m) {
      const INT4 c = regress::ScratchColumn(named, rows, WORK);
      if (c <= 0) {
        for (INT4 t : target) CAFREECOL(t);
        target.clear();
        return false;
      }
      target.push_back(c);
      named.push_back(c);
    }
    flag = 1;
    return true;
  };
  // The scratch columns go into fitsColumns itself, so Diagnostics fills them just like columns
  // named by the user. If they cannot be had, only the plot against fits is lost.
  if (s.plotFits && s.fitsColumns.empty() && !take(s.fitsColumns, s.fitsScratch)) {
    s.plotFits = 0;
    s.plotColumnsMissing = true;
  }
  // All five plots read the residuals, so a failure here switches all of them off. Scratch fits
  // taken just before keep their flag and are still released by MIXREXEC.
  std::vector<INT4>& residuals = mMixResidualColumns(s);
  if (residuals.empty() && !take(residuals, s.resiScratch)) {
    s.plotHist = s.plotNormal = s.plotFits = s.plotOrder = s.plotVars = 0;
    s.plotColumnsMissing = true;
  }
}

}  // namespace

// The result is a reference so that TakePlotColumns can fill the same list that Diagnostics writes
// and Plots reads. Type 2 selects sresColumns, 3 tresColumns, and other values resiColumns.
std::vector<INT4>& mMixResidualColumns(MixRegState& s) {
  return s.residualType == 2 ? s.sresColumns : s.residualType == 3 ? s.tresColumns : s.resiColumns;
}

std::unique_ptr<CommandOptions> MIXRPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MixRegState>();
  MixRegState& s = *options;
  s.brief = mOutputLine().BriefLevel;
  mErrorState().ERMODE = 3;
  // The defaults must be in place before the subcommands are read, or they would overwrite what
  // TOLE sets.
  LMTOLS(s.tolCollinear, s.tolCollinearNote, s.tolConstant, s.tolConstantNote);
  if (!ReadCommandLine(s)) return nullptr;
  if (mSubcommandsFollow()) ReadSubcommands(s, WORK);
  // The abandoned flag is needed beside the error count because Abandon clears the recorded errors
  // before it returns.
  if (s.abandoned || mErrorCount() > 0) return nullptr;
  TakePlotColumns(s, WORK);
  if (mErrorCount() > 0) return nullptr;
  return options;
}

void XDTYSTUB(WorkArea&) {
  // The refusal is printed whatever the arguments are; the checks only add a message about them.
  // Argument 2 is looked at only when there are exactly two.
  mPutError("Not yet implemented!");
  if (mArgCount() != 2) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  } else if (mArgKind(2) != VT_CONST) {
    REPERR(msg::kConstantExpected, sev::kSevere);
  }
}

void MIXREXEC(WorkArea& WORK, CommandOptions& options) {
  MixRegState& s = mOptionsOf<MixRegState>(options);
  if (mErrorCount() == 0 && !s.abandoned) {
    // Repeated here because level 0 can also come from the BriefLevel default, without any BRIE
    // line.
    if (s.brief == 0) mParsedCommand().TitleNumber = 0;
    MixFit f;
    if (mMixFit(s, f, WORK)) mMixOutput(s, f, WORK);
  }
  // The release happens whether or not the fit succeeded, and after the plots have read the
  // columns. Columns named by the user carry no flag and are kept.
  if (s.fitsScratch)
    for (INT4 c : s.fitsColumns) CAFREECOL(c);
  if (s.resiScratch)
    for (INT4 c : mMixResidualColumns(s)) CAFREECOL(c);
  s.fitsScratch = s.resiScratch = 0;
}

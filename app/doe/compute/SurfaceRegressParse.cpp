// RSRegress's reading: the command line's responses and model (SurfaceModel.h),
// then the subcommands, into the options the execution routine reads (see
// SurfaceRegress.h).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/DoeScratchColumns.h"
#include "doe/compute/FactorialSessionText.h"
#include "doe/compute/SurfaceRegress.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// The 21 subcommands and their argument patterns.
constexpr char kKeywords[] = "BLOCFITSRESISRESTRESHI  COOKDFITCOEFXMATRMATEIGEQUADBRIETOLEGHISGNORGFITGORDGVARRTYP";
constexpr INT4 kKeywordCount = 21;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
constexpr INT4 kPatterns[kKeywordCount] = {11120, 1920, 1920, 1920, 1920, 1120, 1920, 1920, 1920, 1130, 1130,
                                           2950,  1920, 1115, 1213, 0,    0,    0,    120,  1920, 1110};
enum Keyword : INT4 {
  kBloc = 1, kFits, kResi, kSres, kTres, kHi, kCook, kDfit, kCoef, kXmat, kRmat, kEige, kQuad, kBrie, kTole,
  kGhis, kGnor, kGfit, kGord, kGvar, kRtyp
};

// An error of the model reader: its error line (a second line follows as it is),
// or its catalogue message.
void Report(const SurfaceModelError& e) {
  if (e.message != 0) {
    REPERR(e.message, sev::kSevere);
    return;
  }
  const size_t cut = e.text.find('\n');
  mPutError(e.text.substr(0, cut));
  if (cut != std::string::npos) {
    mPutText(e.text.substr(cut + 1));
    OUTFLUSH();
  }
}

SurfaceNames WorksheetNames(SessionFactorialText& session) {
  SurfaceNames names;
  names.column = [&session](const std::string& name) {
    INT4 number = 0;
    return session.FindName(name, number) == VT_COL ? number : 0;
  };
  names.constant = [&session](INT4 k, double& value) {
    value = session.ConstantValue(k);
    return value != kSystemConstants.UNSET;
  };
  names.isText = [&session](INT4 column) { return session.IsTextColumn(column); };
  return names;
}

// The command line and its continuation lines, then the responses and the model.
bool ReadModel(RsreOptions& s, WorkArea& WORK) {
  SessionFactorialText session(WORK);
  const SurfaceNames names = WorksheetNames(session);
  std::vector<SurfaceToken> tokens;
  SurfaceModelError e;
  bool skipped = false;
  std::string line = mCurrentInputLine();
  for (;;) {
    const SurfaceLineEnd end = RSTOKENS(line, names, skipped, tokens, e);
    if (end == SurfaceLineEnd::kError) break;
    if (end == SurfaceLineEnd::kEnd) {
      e = mSurfaceTokenCount(tokens);
      break;
    }
    const auto next = session.NextLine(true);
    if (!next) break;
    line = *next;
  }
  if (!e.Failed()) e = RSRESPL(tokens, names, s.responses);
  if (!e.Failed()) e = RSMODCHK(tokens);
  if (!e.Failed()) e = RSTERMS(tokens, names, s.model);
  if (e.Failed()) Report(e);
  return !e.Failed() && !Failed();
}

// A refused subcommand's error line; from an exec file or macro the rest of the
// subcommands are skipped, which a second line says.
bool Refuse(const char* text) {
  mPutError(text);
  if (!mTypedAtTerminal()) {
    mPutText("        * Remaining subcommands ignored");
    OUTFLUSH();
  }
  return false;
}

// A storage list: one column per response, else the line is refused.
bool PerResponse(const RsreOptions& s, std::vector<INT4>& target) {
  if (mArgCount() != static_cast<INT4>(s.responses.size())) return Refuse("Wrong number of columns");
  target = mArgRefs();
  return true;
}

// A residual graph: the first one takes the scratch residual columns, GFIT
// scratch fits when no FITS columns are set.
bool ResidualGraph(RsreOptions& s, INT4 keyword, WorkArea& WORK) {
  if (s.graphResiduals.empty() && !mTakeScratchColumns(s.responses.size(), s.graphResiduals, WORK)) return false;
  if (keyword == kGfit && s.fits.empty()) {
    if (!mTakeScratchColumns(s.responses.size(), s.fits, WORK)) return false;
    s.scratchFits = true;
  }
  return true;
}

bool SameLengthAsResponse(const RsreOptions& s, INT4 column) {
  if (mFGetRCRowCt(VT_COL, column, 0) == mFGetRCRowCt(VT_COL, s.responses[0], 0)) return true;
  REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
  return false;
}

// One subcommand taken; false when it is refused.
bool Apply(RsreOptions& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBloc: s.blockColumn = mArgRef(1); return true;
    case kBrie: {
      const INT4 level = ARGINT(1, WORK);
      if (level > 3) return Refuse("BRIEF accepts only integers 0, 1, 2 and 3");
      s.brief = level;
      if (level == 0) mParsedCommand().TitleNumber = 0;
      return true;
    }
    case kFits: {
      std::vector<INT4> read;
      if (!PerResponse(s, read)) return false;
      if (s.scratchFits) mFreeScratchColumns(s.fits);
      s.scratchFits = false;
      s.fits = std::move(read);
      return true;
    }
    case kResi: return PerResponse(s, s.residuals);
    case kSres: return PerResponse(s, s.sres);
    case kTres: return PerResponse(s, s.tres);
    case kCook: return PerResponse(s, s.cook);
    case kDfit: return PerResponse(s, s.dfits);
    case kCoef: return PerResponse(s, s.coefficients);
    case kQuad: return PerResponse(s, s.quadratic);
    case kHi: s.hiColumn = mArgRef(1); return true;
    case kXmat: s.xmatrix = mArgRef(1); return true;
    case kRmat: s.rmatrix = mArgRef(1); return true;
    case kEige:
      mPutText("* NOTE * EIGEN subcommand no longer works");
      OUTFLUSH();
      return true;
    case kTole:
      s.tolerances.collinear = ARGREAL(1, WORK);
      if (mArgCount() == 2) s.tolerances.constant = ARGREAL(2, WORK);
      return true;
    case kGhis: s.ghist = true; return ResidualGraph(s, keyword, WORK);
    case kGnor: s.gnorm = true; return ResidualGraph(s, keyword, WORK);
    case kGfit: s.gfits = true; return ResidualGraph(s, keyword, WORK);
    case kGord:
      if (mArgCount() == 1 && !SameLengthAsResponse(s, mArgRef(1))) return false;
      if (!ResidualGraph(s, keyword, WORK)) return false;
      s.gordColumn = mArgCount() == 1 ? mArgRef(1) : 0;
      s.gorder = true;
      return true;
    case kGvar: {
      std::vector<INT4> columns = mArgRefs();
      for (const INT4 c : columns)
        if (!SameLengthAsResponse(s, c)) return false;
      if (!ResidualGraph(s, keyword, WORK)) return false;
      s.gvarColumns = std::move(columns);
      s.gvars = true;
      return true;
    }
    case kRtyp: {
      const double v = std::round(ARGREAL(1, WORK));
      if (v == 1 || v == 2 || v == 3) {
        s.rtype = static_cast<INT4>(v);
        return true;
      }
      s.rtype = 1;
      REPERK(msg::kResidualKind, sev::kSevere);
      return false;
    }
    default: return true;
  }
}

// The subcommand lines; false when the command is not to be carried out. Given up
// outside the Session window, the command ends with its error line and a clean
// error state.
bool ReadSubcommands(RsreOptions& s, WorkArea& WORK) {
  const auto handler = [&s, &WORK](INT4 keyword) {
    if (Apply(s, keyword, WORK) && !Failed()) return SubcommandVerdict::kAccepted;
    return mTypedAtTerminal() ? SubcommandVerdict::kRetype : SubcommandVerdict::kStop;
  };
  switch (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, handler, WORK, SubcommandPreset::kDesign,
                           {.message = kListJustEnds})) {
    case SubcommandEnd::kDone: return true;
    case SubcommandEnd::kAbandoned: return false;
    case SubcommandEnd::kFailed: break;
  }
  mSkipSubcmnds();  // the rest of a list that goes on
  mPutError("Completion of computation is impossible");
  RESERR();
  return false;
}

// After the last subcommand: the graphs' scratch residual columns become the
// residual storage of the current kind unless the user stores those residuals.
void SettleScratchResiduals(RsreOptions& s) {
  if (s.graphResiduals.empty()) return;
  std::vector<INT4>& stored = s.ResidualsOfType();
  if (!stored.empty()) {
    mFreeScratchColumns(s.graphResiduals);
    return;
  }
  stored = std::move(s.graphResiduals);
  s.graphResiduals.clear();
  s.scratchResiduals = true;
}

}  // namespace

RsreOptions::~RsreOptions() {
  if (scratchFits) mFreeScratchColumns(fits);
  if (scratchResiduals) mFreeScratchColumns(ResidualsOfType());
  mFreeScratchColumns(graphResiduals);
}

std::unique_ptr<CommandOptions> RSREPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RsreOptions>();
  RsreOptions& s = *options;
  s.brief = mOutputLine().BriefLevel;
  LMTOLS(s.tolerances.collinear, s.tolerances.collinearNote, s.tolerances.constant, s.tolerances.constantNote);
  if (!ReadModel(s, WORK)) return nullptr;
  const bool read = !mSubcommandsFollow() || ReadSubcommands(s, WORK);
  SettleScratchResiduals(s);
  if (!read || Failed()) return nullptr;
  return options;
}

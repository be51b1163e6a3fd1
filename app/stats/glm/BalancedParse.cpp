// The reading of ANOV and ANCO (see BalancedCommand.h): the model line, then the
// subcommand lines up to the one that ends in "." or END.
#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/glm/BalancedCommand.h"
#include "stats/glm/ModelData.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineLimit = 5000;
constexpr INT4 kCommandHelpLevel = 0;
constexpr INT4 kErrorsNotCarried = 3;  // the error-tally mode whose errors do not carry on

// How the reading of the subcommand lines ended, for the error tally.
struct ReadingEnd {
  bool stop = false;       // reading ends at once, no lines are skipped
  bool uncounted = false;  // an ending whose errors do not count against later commands
  bool storing = false;    // RESI, FITS or COVA was read: the errors count as usual
};

constexpr char kSubcommands[] = "ABORHELPEND RANDRESIFITSEMS RESTCOVAMEANTESTCONTMODEMANOSSCPEIGEPARTNOUNGHISGNORGFITGORDGVAR";
constexpr INT4 kSubcommandCount = 23;
static_assert(sizeof kSubcommands - 1 == 4 * kSubcommandCount);
enum Subcommand : INT4 {
  kAbort = 1, kHelp, kEnd, kRandom, kResiduals, kFits, kEms, kRestricted, kCovariates, kMeans, kTest, kCont,
  kMode, kManova, kSscp, kEigen, kPartial, kNoUnivariate, kGraphHistogram, kGraphNormal, kGraphFits,
  kGraphOrder, kGraphVariables
};

// The subcommand number of the line's word (0 when it is none of them).
INT4 FindSubcommand(const std::string& line) { return mSubcommandNumber(line, kSubcommands, kSubcommandCount); }

// ANOV takes no covariates; ANCO no random factors, expected mean squares or
// multivariate requests.
bool Refused(INT4 kind, INT4 number) {
  if (kind == 0) return number == kCovariates;
  switch (number) {
    case kRandom: case kEms: case kRestricted: case kManova: case kSscp: case kEigen: case kPartial:
    case kNoUnivariate:
      return true;
    default:
      return false;
  }
}

// The one set most recently of the residual and fits lists is prepared second.
void SetOrder(INT4& mine, INT4& other) {
  if (other == 0) mine = 1;
  else if (other == 1) mine = 2;
  else {
    other = 1;
    mine = 2;
  }
}

void ReleaseTemporary(std::vector<INT4>& list, bool& temporary) {
  if (!temporary) return;
  for (INT4 c : list) CAFREECOL(c);
  list.clear();
  temporary = false;
}

// One storage column per response (RESI, FITS); the list keeps its columns
// after an error.
bool ReadStorage(AnovOptions& o, ModelReader& reader, const std::string& line, std::vector<INT4>& list) {
  std::vector<INT4> read;
  reader.MODTEXT(line, 5);
  reader.MODCOLS(false, read);
  if (reader.Abandoned()) return false;
  if (read.size() != o.model.responses.size()) {
    mPutError("Number columns must = number of responses.");
    return false;
  }
  list = read;
  return true;
}

// Scratch columns for the graphs when no list exists yet; false when none is free.
bool TakeTemporary(const AnovOptions& o, std::vector<INT4>& list, bool& temporary, WorkArea& WORK) {
  if (!list.empty()) return true;
  const INT4 rows = mFGetRCRowCt(VT_COL, o.model.responses[0], 0);
  for (size_t k = 0; k < o.model.responses.size(); ++k) {
    const INT4 c = mTakeScratchColumn(rows, WORK);
    if (c == 0 || Failed()) {
      for (INT4 taken : list) CAFREECOL(taken);
      list.clear();
      if (c > 0) CAFREECOL(c);
      mPutError("No free column for the residual graphs.");
      return false;
    }
    list.push_back(c);
  }
  temporary = true;
  return true;
}

// No free scratch column ends reading at once.
bool ScratchFailed(ReadingEnd& end) {
  end.stop = true;
  end.uncounted = true;
  return false;
}

bool ReadGraph(AnovOptions& o, ModelReader& reader, INT4 number, const std::string& line, ReadingEnd& end,
               WorkArea& WORK) {
  if (o.residuals.empty()) {
    if (!TakeTemporary(o, o.residuals, o.temporaryResiduals, WORK)) return ScratchFailed(end);
    SetOrder(o.residualOrder, o.fitsOrder);
  }
  switch (number) {
    case kGraphHistogram: o.histogram = true; return true;
    case kGraphNormal: o.normal = true; return true;
    case kGraphOrder: o.versusOrder = true; return true;
    case kGraphFits:
      if (o.fits.empty()) {
        if (!TakeTemporary(o, o.fits, o.temporaryFits, WORK)) return ScratchFailed(end);
        SetOrder(o.fitsOrder, o.residualOrder);
      }
      o.versusFits = true;
      return true;
    default: {
      std::vector<INT4> columns;
      reader.MODTEXT(line, 5);
      reader.MODCOLS(true, columns);
      if (reader.Abandoned()) return false;
      const INT4 rows = mFGetRCRowCt(VT_COL, o.model.responses[0], 0);
      for (INT4 c : columns)
        if (mFGetRCRowCt(VT_COL, c, 0) != rows) {
          REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
          end.stop = true;
          return false;
        }
      o.versusColumns = columns;
      o.versusVariables = true;
      return true;
    }
  }
}

// The action of one subcommand; false after an error. end.stop: reading ends at once.
bool RunSubcommand(AnovOptions& o, ModelReader& reader, INT4 number, const std::string& line, ReadingEnd& end,
                   WorkArea& WORK) {
  switch (number) {
    case kHelp: CMDHELP(kCommandHelpLevel); return true;
    case kRandom: return reader.RANDREAD(line, o.random);
    case kResiduals:
      ReleaseTemporary(o.residuals, o.temporaryResiduals);
      if (!ReadStorage(o, reader, line, o.residuals)) return false;
      SetOrder(o.residualOrder, o.fitsOrder);
      return true;
    case kFits:
      ReleaseTemporary(o.fits, o.temporaryFits);
      if (!ReadStorage(o, reader, line, o.fits)) return false;
      SetOrder(o.fitsOrder, o.residualOrder);
      return true;
    case kEms: o.ems = true; return true;
    case kRestricted: o.restricted = true; return true;
    case kCovariates: {
      std::vector<INT4> covariates;
      reader.MODTEXT(line, 5);
      reader.MODCOLS(true, covariates);
      std::vector<INT4> model = o.model.responses;
      model.insert(model.end(), o.model.factors.begin(), o.model.factors.end());
      reader.MODERRTERM(covariates, model);
      if (reader.Abandoned()) return false;
      o.model.covariates = covariates;
      return true;
    }
    case kMeans: return reader.MODMEANS(line, 5, o.means);
    case kTest: return reader.MODTESTS(line, false, o.requests);
    case kCont: mPutError("Subcommand not implemented in this version."); return false;
    case kMode: mPutError("Subcommand has not been implemented."); return false;
    case kManova: return reader.MODTESTS(line, true, o.requests);
    case kSscp: o.sscp = true; return true;
    case kEigen: o.eigen = true; return true;
    case kPartial: o.partial = true; return true;
    case kNoUnivariate: o.noUnivariate = true; return true;
    default: return ReadGraph(o, reader, number, line, end, WORK);
  }
}

// The subcommand number of the line's word as this command takes it: 0 for a
// word it refuses or does not know.
INT4 TakenSubcommand(INT4 kind, const std::string& line) {
  const INT4 number = FindSubcommand(line);
  return number != 0 && Refused(kind, number) ? 0 : number;
}

// A command that stores columns (RESI, FITS) or reads covariates has its errors
// counted however its reading ends.
bool MarksStoring(INT4 number) { return number == kResiduals || number == kFits || number == kCovariates; }

// After an error outside the keyboard: the lines up to the one that ends the
// command are read and skipped, and counted.
void BypassLines(INT4 kind, ReadingEnd& end) {
  // A blank line ends the list too.
  const auto seen = [kind, &end] {
    const std::string line = mCurrentInputLine();
    if (line.find_first_not_of(' ') == std::string::npos) return false;
    if (MarksStoring(TakenSubcommand(kind, line))) end.storing = true;
    return true;
  };
  end.uncounted = true;
  mBypassRestOfList(seen, "", false, kLineLimit);
}

// The subcommand lines; false when the command is not to run.
bool ReadSubcommandLines(AnovOptions& o, ModelReader& reader, ReadingEnd& end, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  for (INT4 guard = 0; guard < kLineLimit; ++guard) {
    pc.ReadMode = 2;
    RDCMDLN(WORK);
    if (mReaderState().EndOfInput != 0) return false;
    const std::string line = mCurrentInputLine();
    const size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return false;  // an empty line abandons the command
    const INT4 number = TakenSubcommand(o.kind, line);
    if (MarksStoring(number)) end.storing = true;
    bool ok = true;
    if (number == 0) {
      if (line[b] == ';') continue;
      if (line[b] == '.') return true;
      mPutError("Illegal subcommand name.");
      ok = false;
    } else if (number == kAbort) {
      return false;
    } else if (number == kEnd) {
      return true;
    } else {
      ok = RunSubcommand(o, reader, number, line, end, WORK);
    }
    if (end.stop) return false;
    if (!ok || Failed()) {
      OUTLINE();
      if (mTypedAtTerminal()) {
        RESERR();
        reader.ClearAbandon();
        continue;
      }
      BypassLines(o.kind, end);
      return false;
    }
    // The subcommand's last line ends it (a line continued with "&" has been read
    // with the lines that continue it); HELP goes on.
    const char last = subc::LastChar();
    INT4 terminator = last == '.' ? 1 : last == ';' ? 0 : -1;
    if (number == kHelp) terminator = 0;
    if (terminator == 1) return true;
    if (terminator < 0) {
      mPutLine("* NOTE * Subcommand does not end in . or ;");
      OUTLINE();
    }
  }
  end.uncounted = true;  // the line limit was reached
  return false;
}

// Reading that ended in one of the uncounted ways, with nothing stored or
// covariates named, does not stop the rest of an exec file or macro.
void SetErrorTally(const ReadingEnd& end) {
  if (end.uncounted && !end.storing) mErrorState().ERMODE = kErrorsNotCarried;
}

std::unique_ptr<CommandOptions> Parse(INT4 kind, WorkArea& WORK) {
  auto options = std::make_unique<AnovOptions>();
  AnovOptions& o = *options;
  o.kind = kind;
  SessionModelEnvironment env(WORK);
  ModelReader reader(env, kind);
  reader.MODLINE(mCurrentInputLine(), 5);
  if (reader.Abandoned() || Failed()) {
    SetErrorTally(ReadingEnd{.uncounted = true});
    return nullptr;
  }
  o.model = reader.Model();
  if (reader.Terminator() != 0) return options;
  env.SetSubcommandLines();
  ParsedCommand& pc = mParsedCommand();
  const INT4 level = pc.SubLevel;
  SUBCSTORE(1, kSubcommands, 4, kSubcommandCount, WORK, WORK);
  ReadingEnd end;
  const bool run = ReadSubcommandLines(o, reader, end, WORK);
  SetErrorTally(end);
  while (pc.SubLevel > level) {
    pc.SubListNumber = 1;
    SUBCPOP(WORK);
  }
  pc.SubLineHeld = 0;
  if (run && !Failed()) return options;
  // The command does not run: the scratch columns taken for its graphs go back.
  ReleaseTemporary(o.fits, o.temporaryFits);
  ReleaseTemporary(o.residuals, o.temporaryResiduals);
  return nullptr;
}

}  // namespace

std::unique_ptr<CommandOptions> ANOVPARSE(WorkArea& WORK) { return Parse(0, WORK); }
std::unique_ptr<CommandOptions> ANCOPARSE(WorkArea& WORK) { return Parse(1, WORK); }

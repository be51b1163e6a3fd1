// The reading of ANOV and ANCO (see BalancedCommand.h): the model line, then the
// subcommand lines up to the one that ends in "." or END.
#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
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

constexpr INT4 kSevere = 4;
constexpr INT4 kLineLimit = 5000;
constexpr INT4 kCommandHelpLevel = 0;

void Error(const char* text) { OUTERROR(static_cast<INT4>(std::strlen(text)), text); }

void Line(std::string_view text) {
  if (!text.empty()) OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTLINE();
}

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
    Error("Number columns must = number of responses.");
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
      Error("No free column for the residual graphs.");
      return false;
    }
    list.push_back(c);
  }
  temporary = true;
  return true;
}

bool ReadGraph(AnovOptions& o, ModelReader& reader, INT4 number, const std::string& line, bool& stop,
               WorkArea& WORK) {
  if (o.residuals.empty()) {
    if (!TakeTemporary(o, o.residuals, o.temporaryResiduals, WORK)) return false;
    SetOrder(o.residualOrder, o.fitsOrder);
  }
  switch (number) {
    case kGraphHistogram: o.histogram = true; return true;
    case kGraphNormal: o.normal = true; return true;
    case kGraphOrder: o.versusOrder = true; return true;
    case kGraphFits:
      if (o.fits.empty()) {
        if (!TakeTemporary(o, o.fits, o.temporaryFits, WORK)) return false;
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
          REPERK(msg::kColumnLengthsNotEqual, kSevere);
          stop = true;
          return false;
        }
      o.versusColumns = columns;
      o.versusVariables = true;
      return true;
    }
  }
}

// The action of one subcommand; false after an error. stop: reading ends at once.
bool RunSubcommand(AnovOptions& o, ModelReader& reader, INT4 number, const std::string& line, bool& stop,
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
    case kCont: Error("Subcommand not implemented in this version."); return false;
    case kMode: Error("Subcommand has not been implemented."); return false;
    case kManova: return reader.MODTESTS(line, true, o.requests);
    case kSscp: o.sscp = true; return true;
    case kEigen: o.eigen = true; return true;
    case kPartial: o.partial = true; return true;
    case kNoUnivariate: o.noUnivariate = true; return true;
    default: return ReadGraph(o, reader, number, line, stop, WORK);
  }
}

// Whether the subcommand's text reader found the line's terminator.
bool TakesReaderTerminator(INT4 number) {
  return number == kRandom || number == kResiduals || number == kFits || number == kCovariates ||
         number == kMeans || number == kTest;
}

// After an error outside the keyboard: the lines up to the one that ends the
// command are read and skipped, and counted.
void BypassLines() {
  ParsedCommand& pc = mParsedCommand();
  INT4 count = 0;
  for (INT4 guard = 0; guard < kLineLimit && subc::LastChar() != '.' && mReaderState().EndOfInput == 0; ++guard) {
    pc.ReadMode = 2;
    RDCMDLN(mWorkArea());
    if (mReaderState().EndOfInput != 0 || mCurrentInputLine().find_first_not_of(' ') == std::string::npos) break;
    ++count;
  }
  if (count > 0) Line("* " + std::to_string(count) + " lines bypassed");
}

// The subcommand lines; false when the command is not to run.
bool ReadSubcommandLines(AnovOptions& o, ModelReader& reader, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  for (INT4 guard = 0; guard < kLineLimit; ++guard) {
    pc.ReadMode = 2;
    RDCMDLN(WORK);
    if (mReaderState().EndOfInput != 0) return false;
    const std::string line = mCurrentInputLine();
    const size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return false;  // an empty line abandons the command
    const char last = subc::LastChar();
    INT4 number = FindSubcommand(line);
    if (number != 0 && Refused(o.kind, number)) number = 0;
    bool ok = true, stop = false;
    if (number == 0) {
      if (line[b] == ';') continue;
      if (line[b] == '.') return true;
      Error("Illegal subcommand name.");
      ok = false;
    } else if (number == kAbort) {
      return false;
    } else if (number == kEnd) {
      return true;
    } else {
      ok = RunSubcommand(o, reader, number, line, stop, WORK);
    }
    if (stop) return false;
    if (!ok || Failed()) {
      OUTLINE();
      if (subc::FromKeyboard()) {
        RESERR();
        reader.ClearAbandon();
        continue;
      }
      BypassLines();
      return false;
    }
    // The text readers found the terminator themselves; HELP, CONT and MODE go on.
    INT4 terminator = last == '.' ? 1 : last == ';' ? 0 : -1;
    if (TakesReaderTerminator(number)) terminator = reader.Terminator();
    else if (number == kHelp) terminator = 0;
    if (terminator == 1) return true;
    if (terminator < 0) {
      Line("* NOTE * Subcommand does not end in . or ;");
      OUTLINE();
    }
  }
  return false;
}

std::unique_ptr<CommandOptions> Parse(INT4 kind, WorkArea& WORK) {
  auto options = std::make_unique<AnovOptions>();
  AnovOptions& o = *options;
  o.kind = kind;
  SessionModelEnvironment env(WORK);
  ModelReader reader(env, kind);
  reader.MODLINE(mCurrentInputLine(), 5);
  if (reader.Abandoned() || Failed()) return nullptr;
  o.model = reader.Model();
  if (reader.Terminator() != 0) return options;
  env.SetSubcommandLines();
  ParsedCommand& pc = mParsedCommand();
  const INT4 level = pc.SubLevel;
  SUBCSTORE(1, kSubcommands, 4, kSubcommandCount, WORK, WORK);
  const bool run = ReadSubcommandLines(o, reader, WORK);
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

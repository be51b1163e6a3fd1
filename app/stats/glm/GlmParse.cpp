// The general linear model command's reading (GLMPARSE, see GlmCommand.h): the
// model line, then the subcommand lines up to the one that ends in "." or END.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SessionOutput.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "macro/MacroNames.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/GlmCommand.h"
#include "stats/glm/ModelData.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLineLimit = 32000;
constexpr INT4 kCommandHelpLevel = 22;  // HELP on a subcommand line shows the command's help
constexpr INT4 kErrorsNotCarried = 3;   // the error-tally mode whose errors do not carry on
constexpr size_t kControlFactorLimit = 100;

// The subcommand words, four characters each; the cell number is the subcommand.
constexpr char kSubcommands[] =
    "ABORHELPEND COVAFITSRESIMEANTESTXMATLINCGLH WEIGCOEFTOLEXPXIPREDMANORANDEMS TRESSRESCOOKHI  BRIEDFITSSCPEIGEPARTNOU"
    "NGHISGNORGFITGORDGVARRTYPSSQUPAIRCONTSMEASSTDINTE";
constexpr INT4 kSubcommandCount = 41;
static_assert(sizeof kSubcommands - 1 == 4 * kSubcommandCount);
enum Subcommand : INT4 {
  kAbort = 1, kHelp, kEnd, kCovariates, kFits, kResiduals, kMeans, kTest, kXmatrix, kLinearCombination,
  kHypothesis, kWeights, kCoefficients, kTolerance, kInverse, kPredict, kManova, kRandom, kEms, kDeleted,
  kStandardized, kCook, kLeverage, kBrief, kDfits, kSscp, kEigen, kPartial, kNoUnivariate, kGraphHistogram,
  kGraphNormal, kGraphFits, kGraphOrder, kGraphVariables, kResidualType, kSsquares, kPairwise, kControl,
  kSmeans, kSstdev, kInteract
};

// The storage subcommands with one column per response, the length of their word
// plus one, and the list of the options they fill.
struct StorageList {
  INT4 number;
  INT4 wordLengthPlusOne;
  std::vector<INT4> GlmOptions::*list;
};
constexpr StorageList kStorageLists[] = {
    {kFits, 5, &GlmOptions::fits},        {kResiduals, 10, &GlmOptions::residuals},
    {kCoefficients, 6, &GlmOptions::coefficients}, {kDeleted, 7, &GlmOptions::deleted},
    {kStandardized, 7, &GlmOptions::standardized}, {kCook, 6, &GlmOptions::cook},
    {kDfits, 5, &GlmOptions::dfits},      {kSmeans, 6, &GlmOptions::smeans},
    {kSstdev, 6, &GlmOptions::sstdev},
};

// The subcommand number of the line's word (0 when it is none of them).
INT4 FindSubcommand(const std::string& line) { return mSubcommandNumber(line, kSubcommands, kSubcommandCount); }

// One number after the word; more than that gives "Only one constant expected.".
bool ReadOneNumber(ModelReader& reader, const std::string& line, INT4 wordLengthPlusOne, double& value) {
  reader.SetNumericMode(true);
  reader.MODTEXT(line, wordLengthPlusOne);
  reader.MODTOKEN();
  if (reader.Abandoned()) return false;
  value = reader.Number();
  reader.MODTOKEN();
  const bool more = !reader.EndReached() && reader.TokenValue() != '.' && reader.TokenValue() != ';';
  if (!reader.Abandoned() && more) {
    mPutError("Only one constant expected.");
    return false;
  }
  return !reader.Abandoned();
}

// Exactly one column after the word (WEIGHTS, HI); `column` keeps its value after
// an error.
bool ReadOneColumn(ModelReader& reader, const std::string& line, INT4 wordLengthPlusOne, bool textCheck,
                   const char* message, INT4& column) {
  std::vector<INT4> columns;
  reader.MODTEXT(line, wordLengthPlusOne);
  reader.MODCOLS(textCheck, columns);
  if (reader.Abandoned()) return false;
  if (columns.size() != 1) {
    mPutError(message);
    return false;
  }
  column = columns[0];
  return true;
}

// One scratch column per response for the residual graphs; false when the engine
// has no free column (those taken are given back).
bool TakeScratchList(const GlmOptions& o, std::vector<INT4>& list, WorkArea& WORK) {
  if (!list.empty()) return true;
  const INT4 rows = mFGetRCRowCt(VT_COL, o.model.responses[0], 0);
  for (size_t k = 0; k < o.model.responses.size(); ++k) {
    const INT4 c = mTakeScratchColumn(rows, WORK);
    if (c == 0) {
      for (INT4 taken : list) CAFREECOL(taken);
      list.clear();
      mPutError("No free column for the residual graphs.");
      return false;
    }
    list.push_back(c);
  }
  return !Failed();
}

// The columns of GORDER or GVARIABLES: the first response's length, numeric.
bool GraphColumns(const GlmOptions& o, ModelReader& reader, const std::string& line, bool order,
                  std::vector<INT4>& columns) {
  reader.MODTEXT(line, 5, order ? "GORD" : "");
  reader.MODCOLS(!order, columns);
  if (reader.Abandoned() || Failed()) return false;
  if (order && columns.size() > 1) {
    REPERK(msg::kTooManyArguments, sev::kSevere);
    return false;
  }
  const INT4 rows = mFGetRCRowCt(VT_COL, o.model.responses[0], 0);
  for (INT4 c : columns) {
    if (mFGetRCRowCt(VT_COL, c, 0) != rows) {
      REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    if (mGetRCTextWidth(VT_COL, c) > 0) {
      REPERK(msg::kTextNotAccepted, sev::kSevere);
      return false;
    }
  }
  return true;
}

// A residual graph subcommand: the scratch residuals (and fits for GFITS).
bool ReadGraph(GlmOptions& o, ModelReader& reader, INT4 number, const std::string& line, WorkArea& WORK) {
  if (!TakeScratchList(o, o.scratchResiduals, WORK)) return false;
  switch (number) {
    case kGraphHistogram: o.histogram = true; return true;
    case kGraphNormal: o.normal = true; return true;
    case kGraphFits:
      if (o.fits.empty() && !TakeScratchList(o, o.scratchFits, WORK)) return false;
      o.versusFits = true;
      return true;
    case kGraphOrder: {
      std::vector<INT4> columns;
      if (!GraphColumns(o, reader, line, true, columns)) return false;
      o.orderColumn = columns.empty() ? 0 : columns[0];
      o.versusOrder = true;
      return true;
    }
    default: {
      std::vector<INT4> columns;
      if (!GraphColumns(o, reader, line, false, columns)) return false;
      o.versusColumns = columns;
      o.versusVariables = true;
      return true;
    }
  }
}

// How a comparison subcommand's lines ended, for the subcommand loop.
enum class LinesEnd { kGoOn, kHeld, kEnd, kAbort, kError };

LinesEnd FromNested(GlmNestedEnd end) {
  switch (end) {
    case GlmNestedEnd::kHeld: return LinesEnd::kHeld;
    case GlmNestedEnd::kEnd: return LinesEnd::kEnd;
    case GlmNestedEnd::kAbort: return LinesEnd::kAbort;
    default: return LinesEnd::kError;
  }
}

// PAIRWISE and CONTROL: the terms, then the lines of their own unless the line
// ended the command.
LinesEnd ReadComparison(GlmOptions& o, ModelReader& reader, bool control, const std::string& line, bool& ok,
                        WorkArea& WORK) {
  if (!control) {
    std::vector<INT4> terms = o.compare.pairwise.terms;
    o.compare.pairwise = GlmCompareOptions::Pairwise{};
    o.compare.pairwise.requested = true;
    ok = reader.MODMEANS(line, 9, terms);
    o.compare.pairwise.terms = terms;
    if (!ok || subc::LastChar() == '.') return LinesEnd::kGoOn;
    return FromNested(GLMPAIRRD(o.compare.pairwise, WORK));
  }
  GlmCompareOptions::WithControl& c = o.compare.control;
  std::vector<INT4> terms = c.terms;
  c = GlmCompareOptions::WithControl{};
  c.requested = true;
  ok = reader.MODMEANS(line, 8, terms);
  c.terms = terms;
  if (!ok) return LinesEnd::kGoOn;
  if (reader.BarUsed()) {
    mPutError("| syntax not allowed for control group comparisons.");
    ok = false;
    return LinesEnd::kGoOn;
  }
  for (const ModelTerm& t : reader.LastList().terms) {
    c.factorsPerTerm.push_back(static_cast<INT4>(t.written.size()));
    c.factorColumns.insert(c.factorColumns.end(), t.written.begin(), t.written.end());
  }
  if (c.factorColumns.size() > kControlFactorLimit || c.factorsPerTerm.size() > kControlFactorLimit) {
    mPutError("Too many factors on CONTROL.");
    ok = false;
    return LinesEnd::kGoOn;
  }
  if (subc::LastChar() == '.') return LinesEnd::kGoOn;
  return FromNested(GLMCTRLRD(c, WORK));
}

// INTERACT: one to as many factors as the model has, none repeated.
bool ReadInteract(GlmOptions& o, ModelReader& reader, const std::string& line) {
  std::vector<INT4> list;
  if (!reader.MODMEANS(line, 6, list)) return false;
  const bool repeated = std::any_of(list.begin(), list.end(),
                                    [&](INT4 t) { return std::count(list.begin(), list.end(), t) > 1; });
  if (list.empty() || list.size() > reader.Model().factors.size()) mPutError("Wrong number of arguments on INTERACT");
  else if (repeated) mPutError("Repeated factor on INTERACT");
  else o.interact = list;
  if (Failed()) o.interact.clear();
  return !Failed();
}

// The subcommand of one line; false after an error. `end` tells a comparison
// subcommand's way out of its own lines.
bool RunSubcommand(GlmOptions& o, ModelReader& reader, INT4 number, const std::string& line, bool& first,
                   LinesEnd& end, WorkArea& WORK) {
  double value = 0.0;
  end = LinesEnd::kGoOn;
  for (const StorageList& storage : kStorageLists) {
    if (storage.number != number) continue;
    if (number == kFits) {
      // Columns taken for the graph of residuals versus fits are given back.
      for (INT4 c : o.scratchFits) CAFREECOL(c);
      o.scratchFits.clear();
    }
    return reader.MODSTORE(line, storage.wordLengthPlusOne, o.*storage.list);
  }
  switch (number) {
    case kLeverage:
      return ReadOneColumn(reader, line, 3, false, "One column expected.", o.leverageColumn);
    case kCovariates: {
      if (!first) {
        mPutError("Use the subcommand right after the command.");
        return false;
      }
      std::vector<INT4> covariates;
      reader.MODTEXT(line, 11);
      reader.MODCOLS(true, covariates, true);
      if (reader.Abandoned()) return false;
      reader.MODECHO();
      // The line is read again with the covariates known: what the first reading
      // held (a tenth factor, a factor crossed with itself) is settled by this one.
      const bool earlierHeld = reader.Held().Any();
      reader.ClearHeld();
      reader.Model().covariates = covariates;
      reader.SetFirstParse(false);
      reader.SetEarlierHeld(earlierHeld);
      reader.SetEchoOneLine(true);
      reader.MODLINE(line, 4);
      reader.SetEchoOneLine(false);
      return !reader.Abandoned();
    }
    case kWeights:
      return ReadOneColumn(reader, line, 8, true, "One weight column expected.", o.weightColumn);
    case kTolerance: {
      // One or two values strictly between 0 and 1: the first and third
      // tolerances of the column screening.
      reader.SetNumericMode(true);
      reader.MODTEXT(line, 10);
      double values[2] = {0.0, 0.0};
      INT4 count = 0;
      for (reader.MODTOKEN(); !reader.Abandoned() && !reader.EndReached(); reader.MODTOKEN()) {
        if (reader.TokenValue() == '.' || reader.TokenValue() == ';') break;
        if (count == 2) {
          mPutError("One or two constants expected.");
          return false;
        }
        values[count++] = reader.Number();
      }
      if (reader.Abandoned()) return false;
      for (INT4 i = 0; i < count; ++i)
        if (!(values[i] > 0.0 && values[i] < 1.0)) {
          mPutError("Value(s) must be between 0 and 1.");
          return false;
        }
      if (count > 0) o.tolerances.t1 = values[0];
      if (count > 1) o.tolerances.t3 = values[1];
      return true;
    }
    case kBrief:
      if (!ReadOneNumber(reader, line, 6, value)) return false;
      if (value != 0 && value != 1 && value != 2 && value != 3 && value != 7) {
        mPutError("BRIEF accepts only integers 0, 1, 2 and 3.");
        return false;
      }
      o.outputLevel = static_cast<INT4>(value);
      if (o.outputLevel == 0) mParsedCommand().TitleNumber = 0;  // nothing at all is printed
      return true;
    case kSsquares:
      if (!ReadOneNumber(reader, line, 6, value)) return false;
      if (value != 1 && value != 3) {
        mPutError("SS accepts only integers  1 and 3.");
        return false;
      }
      o.ssType = static_cast<INT4>(value);
      return true;
    case kResidualType:
      if (!ReadOneNumber(reader, line, 7, value)) return false;
      o.residualType = static_cast<INT4>(std::trunc(value));
      if (o.residualType < 1 || o.residualType > 3) {
        o.residualType = 1;
        REPERK(msg::kResidualKind, sev::kSevere);
        return false;
      }
      return true;
    case kXmatrix:
      reader.SetMatrixMode(true);
      reader.MODTEXT(line, 8);
      reader.MODTOKEN();
      if (reader.Abandoned()) return false;
      if (reader.TokenValue() != 'M' || reader.TokenKindRead() != ModelReader::kSymbol) {
        mPutError("Illegal matrix number.");
        return false;
      }
      o.xmatrix = reader.MatrixNumber();
      return true;
    case kMeans:
      return reader.MODMEANS(line, 6, o.means);
    case kInteract:
      return ReadInteract(o, reader, line);
    case kTest:
      return reader.MODTESTS(line, false, o.requests);
    case kManova:
      return reader.MODTESTS(line, true, o.requests);
    case kRandom:
      return reader.RANDREAD(line, o.random);
    case kEms:
      o.ems = true;
      return true;
    case kSscp: o.sscp = true; return true;
    case kEigen: o.eigen = true; return true;
    case kPartial: o.partial = true; return true;
    case kNoUnivariate: o.noUnivariate = true; return true;
    case kGraphHistogram:
    case kGraphNormal:
    case kGraphFits:
    case kGraphOrder:
    case kGraphVariables:
      return ReadGraph(o, reader, number, line, WORK);
    case kPairwise:
    case kControl: {
      bool ok = false;
      end = ReadComparison(o, reader, number == kControl, line, ok, WORK);
      return ok && end != LinesEnd::kError && !Failed();
    }
    default:  // LINC, GLH, XPXI, PRED
      mPutError("Subcommand not implemented in this version.");
      return false;
  }
}

// The subcommands that name columns or a matrix to store into.
bool IsStorage(INT4 number) {
  switch (number) {
    case kFits:
    case kResiduals:
    case kXmatrix:
    case kWeights:
    case kCoefficients:
    case kDeleted:
    case kStandardized:
    case kCook:
    case kLeverage:
    case kDfits:
    case kSmeans:
    case kSstdev: return true;
    default: return false;
  }
}

// A failed command whose reading met no storage subcommand does not stop the rest
// of an exec file or macro: nothing a later command could rely on was to be stored.
void SetErrorTally(bool storage) {
  if (!storage) mErrorState().ERMODE = kErrorsNotCarried;
}

// Reads the lines after a failed subcommand from a file up to the one that ends
// the command, says how many there were, and sets the error tally.
void BypassLines(bool storage) {
  const auto seen = [&storage] {
    if (IsStorage(FindSubcommand(mCurrentInputLine()))) storage = true;
    return true;
  };
  mBypassRestOfList(seen, ".", false);
  SetErrorTally(storage);
}

// Reports an error of the model line still held when the reading ends; false
// when there was one.
bool ReportHeld(const HeldModelErrors& held) {
  if (held.illegalCrossing || held.outsideFactors) mPutError("Illegal term in model.");
  else if (held.factorLimit) mPutError("Maximum number of factors = 9.");
  return !Failed();
}

// The subcommand lines; false when the command is not to run.
bool ReadSubcommandLines(GlmOptions& o, ModelReader& reader, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  bool first = true;
  bool storage = false;  // a storage subcommand was met
  for (INT4 guard = 0; guard < kLineLimit; ++guard) {
    // A line that ended a comparison's own lines is read again here.
    if (pc.SubLineHeld != 0) {
      pc.SubLineHeld = 0;
    } else {
      pc.ReadMode = 2;
      RDCMDLN(WORK);
    }
    if (mReaderState().EndOfInput != 0) return false;
    const std::string line = mCurrentInputLine();
    const size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const INT4 number = FindSubcommand(line);
    if (IsStorage(number)) storage = true;
    bool ok = true;
    LinesEnd end = LinesEnd::kGoOn;
    const HeldModelErrors held = reader.Held();
    if (number == 0) {
      if (line[b] == ';') continue;
      if (line[b] == '.') return ReportHeld(held);
      mPutError("Illegal subcommand name.");
      ok = false;
    } else if (number == kAbort) {
      return false;
    } else if (number == kEnd) {
      // END with an error of the model line still held reports it as "." does.
      return ReportHeld(held);
    } else if (number > kCovariates && (held.illegalCrossing || held.outsideFactors)) {
      mPutError("Illegal term in model.");
      ok = false;
    } else if (number > kCovariates && held.factorLimit) {
      mPutError("Maximum number of factors = 9.");
      ok = false;
    } else if (number == kHelp) {
      CMDHELP(kCommandHelpLevel);
    } else {
      ok = RunSubcommand(o, reader, number, line, first, end, WORK);
      reader.SetNumericMode(false);
      reader.SetMatrixMode(false);
      if (ok) first = false;
    }
    // After any subcommand but HELP the held errors of the model line are dropped:
    // COVARIATES has read the line again, any other subcommand has reported them.
    if (number != kHelp) reader.ClearHeld();
    if (end == LinesEnd::kAbort) return false;
    if (!ok || Failed()) {
      if (mOutputLine().HighColumn > 1) OUTFLUSH();
      if (!mTypedAtTerminal() || reader.Held().factorLimit) {
        if (!mTypedAtTerminal() && end != LinesEnd::kError) BypassLines(storage);
        return false;
      }
      RESERR();
      reader.ClearAbandon();
      continue;
    }
    if (end == LinesEnd::kEnd) return true;
    if (end == LinesEnd::kHeld) continue;
    // The subcommand's last line ends it: a line continued with "&" has been read
    // together with the lines that continue it.
    const char last = subc::LastChar();
    // HELP leaves the model line's errors held: a line that ends the reading
    // reports them.
    if (last == '.') return ReportHeld(reader.Held());
    if (last != ';') {
      mPutLine("* NOTE  * Subcommand does not end in . or ;");
      OUTLINE();
    }
  }
  return false;
}

// The lines with the command's table open as a keyword level, so that the lines
// of a comparison give back a line of the command's own.
bool ReadSubcommands(GlmOptions& o, ModelReader& reader, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 level = pc.SubLevel;
  SUBCSTORE(1, kSubcommands, 4, kSubcommandCount, WORK, WORK);
  const bool run = ReadSubcommandLines(o, reader, WORK);
  while (pc.SubLevel > level) {
    pc.SubListNumber = 1;
    SUBCPOP(WORK);
  }
  pc.SubLineHeld = 0;
  return run;
}

// The end of the reading: scratch residuals become the list of the kind the
// graphs show, unless the user named that list; scratch fits become the fits.
void EndStep(GlmOptions& o) {
  if (!o.scratchFits.empty() && o.fits.empty()) o.fits = o.scratchFits;
  if (o.scratchResiduals.empty()) return;
  std::vector<INT4>& list = o.residualType == 2 ? o.standardized : o.residualType == 3 ? o.deleted : o.residuals;
  if (!list.empty()) {
    for (INT4 c : o.scratchResiduals) CAFREECOL(c);
    o.scratchResiduals.clear();
    return;
  }
  list = o.scratchResiduals;
  o.scratchStorage = true;
}

}  // namespace

std::unique_ptr<CommandOptions> GLMPARSE(WorkArea& WORK) {
  auto options = std::make_unique<GlmOptions>();
  GlmOptions& o = *options;
  const INT4 brief = mOutputLine().BriefLevel;
  o.outputLevel = (brief >= 0 && brief <= 3) || brief == 7 ? brief : 2;
  SessionModelEnvironment env(WORK);
  ModelReader reader(env, 2);
  reader.SetFirstParse(true);
  const INT4 wordLengthPlusOne = 4;
  reader.MODLINE(mCurrentInputLine(), wordLengthPlusOne);
  if (reader.Abandoned() || Failed()) {
    SetErrorTally(false);
    return nullptr;
  }
  o.model = reader.Model();
  const bool continues = reader.Terminator() == 0;
  if (reader.Held().illegalCrossing && !continues) {
    mPutError("Illegal term in model.");
    SetErrorTally(false);
    return nullptr;
  }
  env.SetSubcommandLines();
  if (continues && !ReadSubcommands(o, reader, WORK)) o.suppress = true;
  o.model = reader.Model();
  // A comparison needs a method; no table may stand before this refusal.
  const GlmCompareOptions& c = o.compare;
  const bool noPairMethod = c.pairwise.requested && !c.pairwise.tukey && !c.pairwise.bonferroni && !c.pairwise.sidak;
  const bool noControlMethod = c.control.requested && !c.control.dunnett && !c.control.bonferroni && !c.control.sidak;
  if (!o.suppress && !Failed() && (noPairMethod || noControlMethod)) mPutError("No method selected.");
  if (Failed()) o.suppress = true;
  EndStep(o);
  return options;
}

// The general linear model command GLM (see GlmCommand.h).
#include "stats/glm/GlmCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/glm/GlmTables.h"
#include "stats/glm/GlmUnusual.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;
constexpr INT4 kLineLimit = 32000;
constexpr INT4 kCommandHelpLevel = 22;  // HELP on a subcommand line shows the command's help

void Error(const char* text) { OUTERROR(static_cast<INT4>(std::strlen(text)), text); }

void Line(std::string_view text) {
  if (!text.empty()) OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTLINE();
}

// The subcommand words, four characters each; the cell number is the subcommand.
constexpr char kSubcommands[] =
    "ABORHELPEND COVAFITSRESIMEANTESTXMATLINCGLH WEIGCOEFTOLEXPXIPREDMANORANDEMS TRESSRESCOOKHI  BRIEDFITSSCPEIGEPARTNOU"
    "NGHISGNORGFITGORDGVARRTYPSSQUPAIRCONTSMEASSTDINTE";
enum Subcommand : INT4 {
  kAbort = 1, kHelp, kEnd, kCovariates, kFits, kResiduals, kLinearCombination = 10, kHypothesis, kWeights,
  kCoefficients, kTolerance, kInverse, kPredict,
  kDeleted = 20, kStandardized, kCook, kLeverage, kBrief, kDfits, kSsquares = 36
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
    {kDfits, 5, &GlmOptions::dfits},
};

// The subcommand number of the line's word (0 when it is none of them).
INT4 FindSubcommand(const std::string& line) {
  const size_t b = line.find_first_not_of(' ');
  if (b == std::string::npos) return 0;
  std::string word;
  for (size_t i = b; i < line.size() && i < b + 4 && line[i] != ' ' && line[i] != ';' && line[i] != '.'; ++i)
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
  word.resize(4, ' ');
  for (INT4 cell = 0; cell < 41; ++cell)
    if (std::memcmp(kSubcommands + 4 * cell, word.data(), 4) == 0) return cell + 1;
  return 0;
}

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
    Error("Only one constant expected.");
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
    Error(message);
    return false;
  }
  column = columns[0];
  return true;
}

// The subcommand of one line; false after an error.
bool RunSubcommand(GlmOptions& o, ModelReader& reader, INT4 number, const std::string& line, bool& first) {
  double value = 0.0;
  for (const StorageList& storage : kStorageLists)
    if (storage.number == number) return reader.MODSTORE(line, storage.wordLengthPlusOne, o.*storage.list);
  switch (number) {
    case kLeverage:
      return ReadOneColumn(reader, line, 3, false, "One column expected.", o.leverageColumn);
    case kCovariates: {
      if (!first) {
        Error("Use the subcommand right after the command.");
        return false;
      }
      std::vector<INT4> covariates;
      reader.MODTEXT(line, 11);
      reader.MODCOLS(true, covariates, true);
      if (reader.Abandoned()) return false;
      reader.MODECHO();
      const bool earlierHeld = reader.Held().Any();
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
          Error("One or two constants expected.");
          return false;
        }
        values[count++] = reader.Number();
      }
      if (reader.Abandoned()) return false;
      for (INT4 i = 0; i < count; ++i)
        if (!(values[i] > 0.0 && values[i] < 1.0)) {
          Error("Value(s) must be between 0 and 1.");
          return false;
        }
      if (count > 0) o.tolerances.t1 = values[0];
      if (count > 1) o.tolerances.t3 = values[1];
      return true;
    }
    case kBrief:
      if (!ReadOneNumber(reader, line, 6, value)) return false;
      if (value != 0 && value != 1 && value != 2 && value != 3 && value != 7) {
        Error("BRIEF accepts only integers 0, 1, 2 and 3.");
        return false;
      }
      o.outputLevel = static_cast<INT4>(value);
      if (o.outputLevel == 0) mParsedCommand().TitleNumber = 0;  // nothing at all is printed
      return true;
    case kSsquares:
      if (!ReadOneNumber(reader, line, 6, value)) return false;
      if (value != 1 && value != 3) {
        Error("SS accepts only integers  1 and 3.");
        return false;
      }
      o.ssType = static_cast<INT4>(value);
      return true;
    case kLinearCombination:
    case kHypothesis:
    case kInverse:
    case kPredict:
      Error("Subcommand not implemented in this version.");
      return false;
    default:
      // The command's other subcommands are not built yet: the reading goes on,
      // and the command then stops before any output, so that no table of the
      // fixed-effects fit stands where another analysis was asked for.
      o.notBuilt = true;
      return true;
  }
}

// Reads the lines after a failed subcommand from a file up to the one that ends
// the command, and says how many there were.
void BypassLines() {
  ParsedCommand& pc = mParsedCommand();
  INT4 count = 0;
  while (subc::LastChar() != '.' && mReaderState().EndOfInput == 0) {
    pc.ReadMode = 2;
    RDCMDLN(mWorkArea());
    if (mReaderState().EndOfInput != 0) break;
    ++count;
  }
  if (count > 0) Line("* " + std::to_string(count) + " lines bypassed.");
}

// Reports an error of the model line still held when the reading ends; false
// when there was one.
bool ReportHeld(const HeldModelErrors& held) {
  if (held.illegalCrossing || held.outsideFactors) Error("Illegal term in model.");
  else if (held.factorLimit) Error("Maximum number of factors = 9.");
  return !Failed();
}

// The subcommand lines; false when the command is not to run.
bool ReadSubcommands(GlmOptions& o, ModelReader& reader, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  bool first = true;
  for (INT4 guard = 0; guard < kLineLimit; ++guard) {
    pc.ReadMode = 2;
    RDCMDLN(WORK);
    if (mReaderState().EndOfInput != 0) return false;
    const std::string line = mCurrentInputLine();
    const size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const char last = subc::LastChar();
    const INT4 number = FindSubcommand(line);
    bool ok = true;
    bool done = false;
    const HeldModelErrors held = reader.Held();
    if (number == 0) {
      if (line[b] == ';') continue;
      if (line[b] == '.') return ReportHeld(held);
      Error("Illegal subcommand name.");
      ok = false;
    } else if (number == kAbort) {
      return false;
    } else if (number == kEnd) {
      // END with an error of the model line still held reports it as "." does.
      return ReportHeld(held);
    } else if (number > kCovariates && (held.illegalCrossing || held.outsideFactors)) {
      Error("Illegal term in model.");
      ok = false;
    } else if (number > kCovariates && held.factorLimit) {
      Error("Maximum number of factors = 9.");
      ok = false;
    } else if (number == kHelp) {
      CMDHELP(kCommandHelpLevel);
    } else {
      ok = RunSubcommand(o, reader, number, line, first);
      reader.SetNumericMode(false);
      if (ok) first = false;
    }
    // After any subcommand but HELP the held errors of the model line are dropped:
    // COVARIATES has read the line again, any other subcommand has reported them.
    if (number != kHelp) reader.ClearHeld();
    if (!ok || Failed()) {
      if (mOutputLine().HighColumn > 1) OUTFLUSH();
      if (!subc::FromKeyboard() || reader.Held().factorLimit) {
        if (subc::FromKeyboard()) return false;
        BypassLines();
        return false;
      }
      RESERR();
      reader.ClearAbandon();
      continue;
    }
    if (last == '.') done = true;
    else if (last != ';') {
      Line("* NOTE  * Subcommand does not end in . or ;");
      OUTLINE();
    }
    if (done) return true;
  }
  return false;
}

// The warning that the responses do not share their missing values, each line
// forced to the screen.
void MISSWRN() {
  if (mOutputLine().HighColumn > 1) OUTFLUSH();
  const char* lines[][2] = {
      {"* Warning * Not all response variables ", "have the same missing value "},
      {"          * pattern. You would get different ", "univariate results if "},
      {"          * you ran this command separately ", "for each of these response "},
      {"          * variables. See the Help topic ", "\"missing values\" for details."},
  };
  for (const auto& pieces : lines) {
    for (const char* piece : pieces) OUTTEXT(static_cast<INT4>(std::strlen(piece)), piece);
    OUTFLUSH();
  }
  OUTFLUSH();
}

// A column made ready for `rows` values; its values.
double* Prepared(INT4 column, INT4 rows, WorkArea& WORK) {
  COLALC(rows, column, 0, 0, WORK);
  return Failed() ? nullptr : mGetRCValuePtr(VT_COL, column);
}

// The requested columns of every row (the missing value in a row left out), the
// leverages with the first response, and the coefficients.
void StoreResults(const GlmOptions& o, const GlmRun& run, const GlmData& data, WorkArea& WORK) {
  const INT4 n = run.n - run.rowsNotUsed;
  for (INT4 k = 0; k < run.nr; ++k) {
    const size_t r = static_cast<size_t>(k);
    struct Target {
      const std::vector<INT4>& list;
      double GlmRowFit::*fit;
      double GlmDeleted::*deleted;
    };
    const Target targets[] = {
        {o.fits, &GlmRowFit::fit, nullptr},          {o.residuals, &GlmRowFit::residual, nullptr},
        {o.standardized, &GlmRowFit::standardized, nullptr}, {o.deleted, nullptr, &GlmDeleted::tres},
        {o.cook, nullptr, &GlmDeleted::cook},        {o.dfits, nullptr, &GlmDeleted::dfit},
    };
    std::vector<double*> into;
    for (const Target& t : targets) into.push_back(t.list.empty() ? nullptr : Prepared(t.list[r], run.n, WORK));
    double* leverages = k == 0 && o.leverageColumn != 0 ? Prepared(o.leverageColumn, run.n, WORK) : nullptr;
    if (Failed()) return;
    for (INT4 row = 0; row < run.n; ++row) {
      const GlmRowFit f = GLMROWFIT(run, data, k, row);
      const GlmDeleted d = run.used[static_cast<size_t>(row)] ? GLMDELETED(f, n, run.p) : GlmDeleted{};
      for (size_t t = 0; t < into.size(); ++t)
        if (into[t] != nullptr) into[t][row] = targets[t].fit != nullptr ? f.*targets[t].fit : d.*targets[t].deleted;
      if (leverages != nullptr) leverages[row] = d.hi;
    }
    if (!o.coefficients.empty()) {
      double* b = Prepared(o.coefficients[r], run.p, WORK);
      if (b == nullptr) return;
      std::copy(run.coefficients[r].begin(), run.coefficients[r].end(), b);
    }
  }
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
  if (reader.Abandoned() || Failed()) return nullptr;
  const bool continues = reader.Terminator() == 0;
  if (reader.Held().illegalCrossing && !continues) {
    Error("Illegal term in model.");
    return nullptr;
  }
  if (continues && !ReadSubcommands(o, reader, WORK)) return nullptr;
  if (o.notBuilt && !Failed()) Error("Subcommand not implemented in this version.");
  if (Failed()) return nullptr;
  o.model = reader.Model();
  return options;
}

void GLMEXEC(WorkArea& WORK, CommandOptions& options) {
  (void)WORK;
  GlmOptions& o = mOptionsOf<GlmOptions>(options);
  if (Failed()) return;
  SHOWSESS();
  const ModelTerms& m = o.model;
  GlmData data;
  INT4 n = -1;
  const auto take = [&n](INT4 column, std::vector<std::vector<double>>& into, bool response) {
    std::vector<double> values = mColumnValues(column);
    if (response && values.empty()) {
      Error("No data in column.");
      return false;
    }
    if (n < 0) n = static_cast<INT4>(values.size());
    if (static_cast<INT4>(values.size()) != n) {
      Error("Column lengths not equal.");
      return false;
    }
    into.push_back(std::move(values));
    return true;
  };
  for (INT4 c : m.responses)
    if (!take(c, data.responses, true)) return;
  for (INT4 c : m.factors) {
    // Factor levels are numbered from numeric values only for now.
    if (mGetRCTextWidth(VT_COL, c) > 0) {
      REPERR(msg::kTextNotAccepted, kSevere);
      return;
    }
    if (!take(c, data.factors, false)) return;
  }
  for (INT4 c : m.covariates)
    if (!take(c, data.covariates, false)) return;
  if (o.weightColumn != 0) {
    std::vector<std::vector<double>> weights;
    if (!take(o.weightColumn, weights, false)) return;
    data.weights = std::move(weights[0]);
  }
  GlmRun run;
  mGlmFit(run, m, data, o.tolerances);
  if (run.tooLarge) {
    REPERR(msg::kWorksheetTooLarge, kSevere);
    return;
  }
  if (!run.error.empty()) {
    const size_t split = run.error.find('\n');
    if (split == std::string::npos) {
      Error(run.error.c_str());
    } else {
      Error(run.error.substr(0, split).c_str());
      Line(run.error.substr(split + 1));
    }
    return;
  }
  if (Failed()) return;
  PUTTITLE();
  if (run.missingPattern) MISSWRN();
  if (o.outputLevel > 0 && run.nf > 0) GLMFACTAB(run, true);
  const bool coefficients = o.outputLevel >= 3 || (o.outputLevel == 2 && run.nc > 0);
  for (INT4 k = 0; k < run.nr; ++k) {
    if (o.outputLevel > 0) GLMAOVTAB(run, k, o.ssType);
    if (run.aliased > 0) continue;
    if (coefficients) GLMCOEFTAB(run, k);
    if (o.outputLevel >= 2) GLMUNUSUAL(run, data, k);
  }
  if (run.aliased == 0) StoreResults(o, run, data, WORK);
}

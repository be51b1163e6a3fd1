// ARIMAPARSE and ARIMAEXEC: the command line, the subcommands and the scratch
// columns of the residual plots (see ArimaCommand.h).
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/quality/Arima.h"
#include "stats/quality/ArimaCommand.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

constexpr INT4 kLineLimit = 30000;
// ReadForecast compares the requested number with this limit, and its message spells out 150 as
// text, so a change here needs the same change there.
constexpr INT4 kMostForecasts = 150;

// Four letters a keyword, run together without separators. Group k, entry k - 1 of kPatterns and
// the value k of Keyword belong to the same subcommand, so a new keyword goes into the same place
// in all three and raises kKeywordCount.
constexpr char kKeywords[] = "CONSNOCOSTARFOREGSERGACFGPACGHISGNORGFITGORDGVARBRIE";
constexpr INT4 kKeywordCount = 13;
constexpr INT4 kPatterns[kKeywordCount] = {0, 0, 1120, 546, 0, 0, 0, 0, 0, 0, 0, 1920, 1115};
enum Keyword { kCons = 1, kNoco, kStar, kFore, kGser, kGacf, kGpac, kGhis, kGnor, kGfit, kGord, kGvar, kBrie };

// The flag carries the outcome of the parse to ARIMAEXEC, which then skips the fit but still gives
// the scratch columns back.
struct ArimaRun : ArimaOptions {
  bool abandoned = false;
};

bool Fail(INT4 message) { return !Report(message, sev::kSevere); }

// Two layouts, told apart by the argument count alone: up to 7 arguments are p d q C and at most
// three storage columns, more are p d q P D Q S C and at most three. So 5 arguments mean one
// storage column, 9 mean a seasonal model with one, and 3 or 12 are refused.
bool ReadLine(ArimaRun& o, WorkArea& WORK) {
  const INT4 args = mArgCount();
  const bool seasonal = args > 7;
  o.storageCount = args - (seasonal ? 8 : 4);
  if (o.storageCount < 0 || o.storageCount > 3) return Fail(msg::kIllegalArgumentCount);
  if (o.storageCount > 0) SetStoringMark(true);
  INT4* const orders[] = {&o.p, &o.d, &o.q, &o.P, &o.D, &o.Q, &o.S};
  for (INT4 i = 1; i <= (seasonal ? 7 : 3); ++i) *orders[i - 1] = ARGINT(i, WORK);
  if (Failed()) return false;
  // Differencing drops the constant by default. The subcommands are read later, so CONS can still
  // put it back.
  if (o.d + o.D > 0) o.constant = false;
  const INT4 at = seasonal ? 8 : 4;
  for (INT4 i = at; i <= args; ++i)
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected);
  o.series = mArgRef(at);
  INT4* const storage[] = {&o.residualColumn, &o.fitsColumn, &o.coefficientColumn};
  for (INT4 k = 0; k < o.storageCount; ++k) *storage[k] = mArgRef(at + 1 + k);
  return true;
}

// FORE [origin] n [C [C C]].
void ReadForecast(ArimaRun& o, WorkArea& WORK) {
  const INT4 args = mArgCount();
  INT4 numbers = 0;
  // Counts the leading values and stops at the first argument that is not one: FORE 90 12 C1 gives
  // numbers = 2 and columns = 1. A value typed after a column is caught by the column check below.
  for (INT4 i = 1; i <= args && mArgIsValue(i); ++i) numbers = i;
  if (numbers < 1 || numbers > 2) return REPERR(msg::kIllegalArgument, sev::kSevere);
  const INT4 columns = args - numbers;
  if (columns != 0 && columns != 1 && columns != 3) return REPERR(msg::kIllegalArgument, sev::kSevere);
  for (INT4 i = numbers + 1; i <= args; ++i)
    if (mArgKind(i) != kColumn) return REPERR(msg::kIllegalArgument, sev::kSevere);
  o.forecastStorage = columns;
  for (INT4 k = 0; k < columns; ++k) o.forecastColumns[k] = mArgRef(numbers + 1 + k);
  if (columns > 0) SetStoringMark(true);
  // Origin 0 stands for the end of the series; CheckOrigin turns it into the row of the last
  // value.
  o.origin = numbers == 2 ? ARGINT(1, WORK) : 0;
  o.forecasts = ARGINT(numbers, WORK);
  if (Failed()) return;
  if (o.forecasts > kMostForecasts) {
    const char text[] = "The number of forecasts cannot be greater than 150.";
    mPutError(text);
    return;
  }
  o.forecast = true;
}

void ReadGvar(ArimaRun& o) {
  const INT4 args = mArgCount();
  const INT4 rows = Rows(o.series);
  // A second GVAR replaces the list of the first instead of adding to it.
  o.gvarColumns.clear();
  for (INT4 i = 1; i <= args; ++i) {
    // The variables must match the series row for row. A mismatch empties the list and clears the
    // flag, so nothing of an earlier GVAR is left either.
    if (Rows(mArgRef(i)) != rows) {
      o.gvarColumns.clear();
      o.gvar = false;
      return REPERK(msg::kColumnLengthsNotEqual, sev::kSevere);
    }
    o.gvarColumns.push_back(mArgRef(i));
  }
  o.gvar = true;
}

void Apply(ArimaRun& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kCons: o.constant = true; break;
    case kNoco: o.constant = false; break;
    case kStar:
      o.start = true;
      o.startColumn = mArgRef(1);
      break;
    case kFore: ReadForecast(o, WORK); break;
    case kGser: o.gser = true; break;
    case kGacf: o.gacf = true; break;
    case kGpac: o.gpac = true; break;
    case kGhis: o.ghis = true; break;
    case kGnor: o.gnor = true; break;
    case kGfit: o.gfit = true; break;
    case kGord: o.gord = true; break;
    case kGvar: ReadGvar(o); break;
    case kBrie: o.brief = ARGINT(1, WORK); break;
    default: break;
  }
}

// Reads the subcommand lines; false when the command is abandoned.
bool ReadSubcommands(ArimaRun& o, WorkArea& WORK) {
  bool keywordFailed = false;  // a keyword's error ends the reading, the command not abandoned
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&](INT4 keyword) {
        Apply(o, keyword, WORK);
        if (!Failed()) return SubcommandVerdict::kAccepted;
        keywordFailed = true;
        return SubcommandVerdict::kStop;
      },
      WORK, SubcommandPreset::kStatistics, {kLineLimit, kListJustEnds});
  // With a keyword's own error the result is still true: the run is then stopped by the Failed()
  // tests in ARIMAPARSE and ARIMAEXEC, not by the abandoned flag.
  return end == SubcommandEnd::kDone || (end == SubcommandEnd::kFailed && keywordFailed);
}

// A scratch column for a residual plot, taken in use at once (one row holding 0)
// so that the next one asked for is another; 0 when none is left.
INT4 ScratchColumn(WorkArea& WORK) {
  INT4 c = -1;
  CAGETCOL(c, WORK);
  if (c <= 0) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return 0;
  }
  COLALC(1, c, 0, 1, WORK);
  if (Failed()) return 0;
  ColumnValues(c, WORK)[0] = 0.0;
  return c;
}

// Supplies the columns that the plots need and the user did not name. storageCount counts by
// position (residuals, then fits), so GFIT with no storage typed takes both columns and raises it
// to 2; CheckRoom sizes the work block from that count.
void TakePlotColumns(ArimaRun& o, WorkArea& WORK) {
  const bool needResiduals = o.ghis || o.gnor || o.gord || o.gvar || o.gfit;
  if (needResiduals && o.residualColumn == 0) {
    o.residualColumn = ScratchColumn(WORK);
    o.residualScratch = o.residualColumn > 0;
    if (o.storageCount < 1) o.storageCount = 1;
  }
  // The Failed() test keeps a second column from being asked for after the first could not be had.
  if (o.gfit && o.fitsColumn == 0 && !Failed()) {
    o.fitsColumn = ScratchColumn(WORK);
    o.fitsScratch = o.fitsColumn > 0;
    if (o.storageCount < 2) o.storageCount = 2;
  }
}

}  // namespace

std::unique_ptr<CommandOptions> ARIMAPARSE(WorkArea& WORK) {
  auto options = std::make_unique<ArimaRun>();
  ArimaRun& o = *options;
  SetStoringMark(false);
  o.brief = mOutputLine().BriefLevel;
  // The block is returned even after an error, since ARIMAEXEC makes its own test and needs the
  // scratch flags.
  if (!ReadLine(o, WORK)) return options;
  if (subc::LastChar() == ';') o.abandoned = !ReadSubcommands(o, WORK);
  if (!o.abandoned && !Failed()) TakePlotColumns(o, WORK);
  return options;
}

void ARIMAEXEC(WorkArea& WORK, CommandOptions& options) {
  ArimaRun& o = mOptionsOf<ArimaRun>(options);
  if (!o.abandoned && !Failed()) {
    if (o.brief <= 0) mParsedCommand().TitleNumber = 0;
    SHOWSESS();
    ArimaModel m;
    if (ARIMASETUP(o, m, WORK)) ARIMADRIVER(o, m, WORK);
  }
  // Outside the test above on purpose: columns taken during the parse must be freed when the run
  // is skipped or the set-up fails too. The flags are set only for scratch columns, so a column
  // named by the user is not freed here.
  if (o.fitsScratch) CAFREECOL(o.fitsColumn);
  if (o.residualScratch) CAFREECOL(o.residualColumn);
}

// DSET: a column of patterned date/time values, either a regular sequence from a
// start to an end in steps of a calendar or clock unit, or a list of up to 20
// values; each value may be repeated in consecutive rows, and the whole sequence
// repeated. The column becomes a date/time column with the pattern of a FORMAT or
// the program's default date pattern followed by " h:mm".
#include <algorithm>
#include <limits>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/FormatSpec.h"
#include "interp/CommandKit.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kBadEnd = 185;
const SubcommandLimit kLimit{.lines = 30000};
constexpr INT4 kLongestRecord = 2048;
constexpr INT4 kListLimit = 20;
constexpr INT4 kDateTimeType = 3;
constexpr INT4 kHere = 0;

constexpr char kKeywords[] = "FORMDSTADENDDAY WEEKMONTQUARYEARHOURMINUSECOHUNDRLISRVALLIST";
enum Keyword {
  kForm = 1, kStart, kEnd, kDay, kWeek, kMonth, kQuarter, kYear, kHour, kMinute, kSecond, kHundredth,
  kListRepeat, kValueRepeat, kList
};
constexpr INT4 kKeywordCount = 15;
// FORMAT reads its own line; a start or end is one number, constant or text; a unit
// one number; the repeats one positive whole number; the list any count of numbers,
// constants or texts (more than 20 is refused here).
constexpr INT4 kPatterns[kKeywordCount] = {-1,   11110, 11110, 1111, 1111, 1111, 1111, 1111,
                                           1111, 1111,  1111,  1111, 1116, 1116, 11910};
// The date/time model's code of each unit keyword, from kDay on.
constexpr INT4 kUnitCodes[] = {9, 7, 4, 2, 1, 10, 11, 12, 13};

struct DsetOptions : CommandOptions {
  INT4 column = 0;
  double start = kMissingValue;
  double end = kMissingValue;
  INT4 unit = 0;
  double increment = 0.0;
  std::vector<double> list;
  INT4 listRepeat = 1;
  INT4 valueRepeat = 1;
  TimeFormatRecord pattern{};
  bool abandoned = false;
};


// A date/time argument: a text read by the program's date/time object, or a number
// or stored constant taken as it is. False when a text does not parse.
bool DateArgument(INT4 i, double& value, WorkArea& WORK) {
  if (ISTXARG(i, WORK) == 1) return ARGDAT(i, value, WORK) == 1;
  value = ARGREAL(i, WORK);
  return !Failed();
}

// Message 220 for the subcommand just read: it is ignored at the terminal and ends
// the list elsewhere.
SubcommandVerdict NotInConjunction() {
  INT4 errorFlag = 0, endFlag = 0;
  SUBCERR(msg::kSubcommandConflict, errorFlag, endFlag);
  return SubcommandVerdict::kAccepted;
}

// A subcommand refused with message n: at the interactive terminal the message is
// printed at once, the line is ignored and the next subcommand line is read (even
// past a final "."); elsewhere the message ends the command.
SubcommandVerdict Refuse(INT4 n) {
  if (mTypedAtTerminal()) {
    INT4 errorFlag = 0, endFlag = 0;
    SUBCERR(n, errorFlag, endFlag);
    return SubcommandVerdict::kGoOn;
  }
  REPERR(n, sev::kSevere);
  return SubcommandVerdict::kStop;
}

SubcommandVerdict OnFormat(DsetOptions& s, WorkArea& WORK) {
  const CompiledFormat format = mCompileOneColumnFormat(WORK);
  if (!format.items) return SubcommandVerdict::kAccepted;
  if (format.recordWidth > kLongestRecord) {
    mRefuseLongFormatRecord(kLongestRecord);
    return SubcommandVerdict::kStop;  // ends the command, also at the terminal
  }
  const SubcommandVerdict verdict = format.terminator == 0 ? SubcommandVerdict::kGoOn : SubcommandVerdict::kLast;
  if (format.items[0].kind != kFmtDateTime) return verdict;
  s.pattern = mFormatItemPattern(format.items[0]);
  mTimeFmtUnpackDefault(&s.pattern);
  return verdict;
}

SubcommandVerdict OnKeyword(DsetOptions& s, INT4 keyword, WorkArea& WORK) {
  const bool listGiven = !s.list.empty();
  switch (keyword) {
    case kForm: return OnFormat(s, WORK);
    case kStart:
    case kEnd: {
      if (listGiven) return NotInConjunction();
      double value = kMissingValue;
      if (!DateArgument(1, value, WORK)) return Refuse(keyword == kStart ? msg::kInvalidStartTime : kBadEnd);
      (keyword == kStart ? s.start : s.end) = value;
      return SubcommandVerdict::kAccepted;
    }
    case kListRepeat: s.listRepeat = ARGINT(1, WORK); return SubcommandVerdict::kAccepted;
    case kValueRepeat: s.valueRepeat = ARGINT(1, WORK); return SubcommandVerdict::kAccepted;
    case kList: {
      if (s.start != kMissingValue) return NotInConjunction();
      const INT4 count = mArgCount();
      if (count > kListLimit) return Refuse(msg::kIllegalArgumentCount);
      std::vector<double> values;
      for (INT4 i = 1; i <= count; ++i) {
        double value = kMissingValue;
        if (!DateArgument(i, value, WORK)) return Refuse(msg::kInvalidStartTime);
        values.push_back(value);
      }
      s.list = std::move(values);
      return SubcommandVerdict::kAccepted;
    }
    default: {  // a unit
      if (listGiven) return NotInConjunction();
      if (s.unit != 0) return Refuse(msg::kSecondIncrement);
      s.unit = kUnitCodes[keyword - kDay];
      s.increment = ARGREAL(1, WORK);
      return SubcommandVerdict::kAccepted;
    }
  }
}

// The checks after the subcommands, when no list was given.
void CheckSequence(const DsetOptions& s) {
  if (!s.list.empty()) return;
  if (s.start == kMissingValue || s.end == kMissingValue) return REPERR(msg::kIncompleteDateSpan, sev::kSevere);
  if (s.increment == 0.0) return REPERR(msg::kIncrementRequired, sev::kSevere);
  if (s.end < s.start) return REPERR(msg::kStartAfterEnd, sev::kSevere);
}

// The command line and its subcommands.
void ReadCommand(DsetOptions& s, WorkArea& WORK) {
  mTimeFmtAddTimeDefault();
  mTimeFormatPackDefault(&s.pattern);

  const INT4 count = mArgCount();
  if (count < 1) return REPERR(msg::kTooFewArguments, sev::kSevere);
  if (count > 2) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  if (mArgKind(1) != VT_COL) return REPERR(msg::kColumnExpected, sev::kSevere);
  s.column = mArgRef(1);

  if (!mSubcommandsFollow()) return REPERR(msg::kIncompleteDateSpan, sev::kSevere);
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount, [&](INT4 keyword) { return OnKeyword(s, keyword, WORK); }, WORK,
      SubcommandPreset::kPlain, kLimit);
  if (end == SubcommandEnd::kAbandoned) {
    s.abandoned = true;
    return;
  }
  if (end == SubcommandEnd::kFailed || Failed()) return;
  CheckSequence(s);
}

}  // namespace

std::unique_ptr<CommandOptions> DSETPARSE(WorkArea& WORK) {
  auto options = std::make_unique<DsetOptions>();
  ReadCommand(*options, WORK);
  if (options->abandoned || Failed() || options->column == 0) return nullptr;
  return options;
}

void DSETEXEC(WorkArea& WORK, CommandOptions& options) {
  const DsetOptions& s = mOptionsOf<DsetOptions>(options);
  INT4 n = static_cast<INT4>(s.list.size());
  if (n == 0) n = s.start == s.end ? 1 : std::max(mTimeCountStepsDefault(&s.start, &s.end, &s.increment, &s.unit), 1);
  // A column longer than the largest column there can be is refused before any
  // storage is asked for; a shorter one the work area cannot hold is refused by the
  // column's preparation.
  const int64_t rows = static_cast<int64_t>(s.listRepeat) * s.valueRepeat * n;
  if (rows > std::numeric_limits<INT4>::max()) return REPERR(msg::kImpossible, sev::kSevere);
  const INT4 allocOptions = 0;
  const INT4 fresh = 1;
  COLALC(static_cast<INT4>(rows), s.column, allocOptions, fresh, WORK);
  if (Failed()) return;
  mFSetRCFormatType(s.column, kDateTimeType);
  mFSetRCDateFmt(s.column, s.pattern);

  double* first = WORK.Words(mFGetRCAddress(VT_COL, s.column, kHere) + 1);
  double* to = first;
  for (INT4 k = 0; k < n; ++k) {
    double value = 0.0;
    if (!s.list.empty()) {
      value = s.list[static_cast<size_t>(k)];
    } else {
      const double count = static_cast<double>(k) * s.increment;
      mTimeAddUnitsDefault(&count, &s.unit, &s.start, &value);
    }
    to = std::fill_n(to, s.valueRepeat, value);
  }
  const int64_t once = static_cast<int64_t>(n) * s.valueRepeat;
  for (INT4 r = 1; r < s.listRepeat; ++r) to = std::copy(first, first + once, to);
}

// TSPLOT and MTSPLOT in character form: the command line and subcommands, and the
// choice of the time and value scales (see TimeSeriesPlot.h).
#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/TimeSeriesPlot.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/SessionSwitches.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Reads the time-series commands and works out the scales they are drawn with. TSPARSE and its
// subcommand handlers fill a local TimeSeriesState; TSEXEC copies it into the shared one, finds
// the range of times and values, and completes it. The time scale is set by TimeScale and the
// value scale by OSCALE, and both must be ready before TSDRAW runs, since it takes everything from
// the shared state. A refused command sets the failed flag, and TSEXEC then returns before it
// prints.
constexpr INT4 kSubcommandLimit = 5000;
// Equals the number of symbols TSSYMB can choose from, so a larger limit needs more symbols there.
constexpr INT4 kPeriodLimit = 36;

// Five keywords of four characters each: ORIG, STAR, INCR, TSTA and TINC. Their order must match
// both kPatterns and the Keyword enumeration.
constexpr char kKeywords[] = "ORIGSTARINCRTSTATINC";
// ORIGIN whole numbers and columns; START one or two numbers; INCREMENT one positive
// number; TSTART one or two whole numbers; TINCREMENT one positive whole number.
constexpr INT4 kPatterns[] = {1954, 1211, 1113, 1214, 1116};
enum Keyword : INT4 { kOrigin = 1, kStart, kIncrement, kTStart, kTIncrement };
constexpr INT4 kKeywordCount = 5;


SubcommandVerdict SubcommandError() {
  mPutError("Error in subcommand");
  return SubcommandVerdict::kRetype;
}

// ORIGIN: one whole number for every series, or whole numbers each followed by the
// series columns they start.
SubcommandVerdict Origins(TimeSeriesState& s, WorkArea& WORK) {
  if (mArgCount() == 1 && mArgIsValue(1)) {
    const INT4 origin = ARGINT(1, WORK);
    std::fill(s.origins.begin(), s.origins.end(), origin);
    return SubcommandVerdict::kAccepted;
  }
  // columnFollows is false only just after an origin, so two origins in a row, or one at the end
  // with no column, are refused. With 5 C1 C2 10 C3, the first two columns start at 5 and the
  // third at 10.
  bool haveOrigin = false, columnFollows = true;
  INT4 origin = 1;
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgIsValue(i)) {
      if (!columnFollows) return SubcommandError();
      origin = ARGINT(i, WORK);
      haveOrigin = true;
      columnFollows = false;
      continue;
    }
    const auto end = s.columns.begin() + s.seriesCount;
    // Only the filled part of columns is searched, so a column that is not being plotted is an
    // error.
    const auto found = std::find(s.columns.begin(), end, mArgRef(i));
    if (!haveOrigin || found == end) return SubcommandError();
    s.origins[static_cast<size_t>(found - s.columns.begin())] = origin;
    columnFollows = true;
  }
  return columnFollows ? SubcommandVerdict::kAccepted : SubcommandError();
}

SubcommandVerdict Subcommand(TimeSeriesState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kOrigin: return Origins(s, WORK);
    case kStart:
      s.startLow = ARGREAL(1, WORK);
      // Resetting the upper end first means that a START with one number also clears the upper end
      // left by an earlier START.
      s.startHigh = -TimeSeriesState::kValueNotGiven;
      if (mArgCount() >= 2) s.startHigh = ARGREAL(2, WORK);
      // A reversed pair counts as not given, so the limits come from the data again.
      if (mArgCount() >= 2 && s.startHigh < s.startLow) {
        s.startLow = TimeSeriesState::kValueNotGiven;
        s.startHigh = -TimeSeriesState::kValueNotGiven;
      }
      break;
    // The state holds the step of one printed line, and labels are five lines apart: INCREMENT 10
    // is stored as 2.
    case kIncrement: s.valueIncrement = ARGREAL(1, WORK) / 5.0; break;
    case kTStart:
      s.tstartFirst = ARGINT(1, WORK);
      s.tstartLast = -TimeSeriesState::kTimeNotGiven;
      if (mArgCount() >= 2) s.tstartLast = ARGINT(2, WORK);
      // Reversed times are dropped as for START, and the plot covers the full time range.
      if (mArgCount() >= 2 && s.tstartFirst > s.tstartLast) {
        s.tstartFirst = TimeSeriesState::kTimeNotGiven;
        s.tstartLast = -TimeSeriesState::kTimeNotGiven;
      }
      break;
    case kTIncrement:
      s.timeIncrement = ARGINT(1, WORK);
      s.timeIncrementGiven = true;
      break;
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

void Refuse(TimeSeriesState& s, INT4 message) {
  REPERR(message, sev::kSevere);
  s.failed = true;
}

// Integer division of a by b rounded toward minus infinity, times b.
INT4 FloorMultiple(INT4 a, INT4 b) { return (a >= 0 ? a / b : -((-a + b - 1) / b)) * b; }
// Rounds up by flooring the negated value: 23 with b = 10 goes from -23 to -30 and back to 30. b
// must be positive.
INT4 CeilMultiple(INT4 a, INT4 b) { return -FloorMultiple(-a, b); }

// The columns per time unit, the tick and label intervals and the section width.
void TimeScale(INT4 outputWidth) {
  TimeSeriesState& s = mTimeSeriesState();
  // Ten columns are kept for the value scale, its axis and time offset 0. The rest is counted in
  // time units when TINCREMENT was given and in columns otherwise.
  const INT4 width = (outputWidth - 10) / (s.timeIncrementGiven ? s.timeIncrement : 1);
  INT4 inc = s.timeIncrement;
  const INT4 n = s.endTime - s.sectionStart;
  if (!s.timeIncrementGiven) {
    if (n < 36) {
      INT4 a = 10;
      if (s.period >= 1 && s.period <= 3) a = 4 * s.period;
      else if (s.period >= 4 && s.period <= 7) a = 2 * s.period;
      else if (s.period >= 8) a = s.period;
      // The first pass keeps back a columns and finds a trial spacing; the second keeps back a
      // time units at that spacing. For 70 columns, 20 time units and no period, the passes give
      // (70 - 10 - 8) / 20 = 2 and (70 - 20 - 8) / 20 = 2. TSEXEC makes sure that n is at least 1.
      inc = std::clamp((width - a - 8) / n, 1, 5);
      if (s.period == 0 && inc >= 3) a = 5;
      inc = std::clamp((width - inc * a - 8) / n, 1, 5);
    } else {
      inc = 1;
    }
  }
  if (s.period == 0) {
    s.tick = inc == 1 ? 10 : inc == 2 ? 5 : inc <= 8 ? 2 : 1;
    // Zero means that no period was given, so it may be replaced only after the spacing and tick
    // have been chosen. From here on it serves the plotting symbols, which repeat every 10 time
    // units.
    s.period = 10;
  } else {
    s.tick = s.period;
  }
  // Ticks closer than 4 columns are doubled: period 3 at one column per unit gets a tick every 6
  // units.
  if (inc * s.tick < 4) s.tick *= 2;
  // Labels need at least 5 columns, so ticks 4 columns apart are labelled only at every second
  // one.
  s.labelInterval = inc * s.tick < 5 ? 2 * s.tick : s.tick;
  s.sectionStart = FloorMultiple(s.sectionStart, s.labelInterval);
  // Rounding the start down, say from 22 to 20, lengthens the time range, so an automatic spacing
  // is checked against the width again.
  if (!s.timeIncrementGiven) inc = std::min(inc, std::max(1, (width - inc * s.tick) / (s.endTime - s.sectionStart)));
  s.timeIncrement = inc;
  s.sectionWidth = FloorMultiple(width, s.labelInterval);
  s.sectionWidth = std::min(s.sectionWidth, CeilMultiple(s.endTime - s.sectionStart, s.labelInterval));
  // Even on a narrow page a section covers one label interval; a width of 0 would keep TSDRAW from
  // moving forward.
  s.sectionWidth = std::max(s.sectionWidth, s.labelInterval);
}

}  // namespace

// One state serves all time-series commands, so nothing in it outlasts the next TSEXEC call.
TimeSeriesState& mTimeSeriesState() {
  static TimeSeriesState state;
  return state;
}

void TSPARSE(TimeSeriesState& s, WorkArea& WORK) {
  std::fill(s.origins.begin(), s.origins.end(), 1);
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  // The command word separates the two commands: TSPLOT takes exactly one series and may have an
  // origin after the period, while MTSPLOT takes several series and refuses that second number.
  const bool single = subc::WordIs("TSPL");
  const INT4 n = mArgCount();
  if (n < 1) return Refuse(s, msg::kIllegalArgumentCount);
  INT4 first = 0;
  if (mArgIsValue(1)) {
    const double period = ARGREAL(1, WORK);
    if (period >= 1 && period <= kPeriodLimit && period == std::trunc(period)) {
      s.period = static_cast<INT4>(period);
    } else {
      // An illegal period is only reported; the command goes on as if none had been given.
      mPutLine(" * Illegal period");
    }
    first = 1;
    if (n > 1 && mArgIsValue(2)) {
      if (!single) return Refuse(s, msg::kIllegalArgument);
      std::fill(s.origins.begin(), s.origins.end(), ARGINT(2, WORK));
      first = 2;
    }
  }
  const INT4 series = n - first;
  if (series < 1 || series > TimeSeriesState::kSeriesLimit || (single && series > 1))
    return Refuse(s, msg::kIllegalArgumentCount);
  for (INT4 i = first + 1; i <= n; ++i) {
    if (mArgKind(i) != VT_COL) return Refuse(s, msg::kColumnExpected);
    s.columns[static_cast<size_t>(s.seriesCount++)] = mArgRef(i);
  }
  // Errors raised while the arguments were read stop the command before any subcommand is handled.
  if (mErrorCount() > 0) {
    s.failed = true;
    return;
  }
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, kKeywordCount, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); },
                       WORK, SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  if (end != SubcommandEnd::kDone) s.failed = true;
}

void TSEXEC(const TimeSeriesState& options, WorkArea& WORK) {
  TimeSeriesState& s = mTimeSeriesState();
  s = options;
  if (s.failed || mParsedCommand().SkipExecution == 1 || mErrorCount() > 0) return;
  SHOWSESS();
  // The limits start at opposite extremes so that the first column replaces both.
  double low = kMissingValue, high = -kMissingValue;
  INT4 earliest = 0, last = 0;
  for (INT4 k = 0; k < s.seriesCount; ++k) {
    const INT4 c = s.columns[static_cast<size_t>(k)];
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows < 1) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return;
    }
    double a = 0.0, b = 0.0;
    XMINMX(WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1), rows, a, b);
    low = std::min(low, a);
    high = std::max(high, b);
    const INT4 origin = s.origins[static_cast<size_t>(k)];
    earliest = k == 0 ? origin : std::min(earliest, origin);
    last = k == 0 ? origin + rows - 1 : std::max(last, origin + rows - 1);
  }
  PUTTITLE();
  if (s.tstartFirst != TimeSeriesState::kTimeNotGiven) {
    // Offsets within a section count from 1, so the start is one less than the first time shown.
    s.sectionStart = s.tstartFirst - 1;
  } else {
    s.sectionStart = earliest - 1;
    // This lies before every point, so the test in PlaceLine holds none back.
    s.tstartFirst = s.sectionStart;
  }
  s.endTime = s.tstartLast != -TimeSeriesState::kTimeNotGiven ? s.tstartLast : last;
  // Keeps at least one time unit, because TimeScale divides by the length of the range.
  if (s.endTime <= s.sectionStart) s.endTime = s.sectionStart + 1;
  TimeScale(mOutputLine().OutputWidth);

  const bool lowGiven = s.startLow < TimeSeriesState::kValueNotGiven;
  if (lowGiven) low = s.startLow;
  if (s.startHigh > -TimeSeriesState::kValueNotGiven) high = s.startHigh;
  const INT4 mode = lowGiven ? 1 : 0;
  s.height = mSessionSwitches().CharGraphHeight;
  // OSCALE has to come before the lines below, which take the label decimals and the rounding
  // reference from the increment it settles.
  OSCALE(mode, low, high, s.height, s.valueIncrement, s.scaleRef, s.I1, s.I2);
  INT4 before = 1, after = 0;
  OUTDIGITS(s.valueIncrement, 2, before, after);
  s.decimals = std::min(after, 5);
  s.valueRef = s.scaleRef - s.valueIncrement / 2.0;
  TSDRAW(WORK);
}

void TSPLOTCMD(WorkArea& WORK) {
  TimeSeriesState options;
  TSPARSE(options, WORK);
  TSEXEC(options, WORK);
}

// Makes the same calls as TSPLOTCMD; TSPARSE tells the two apart by the command word.
void MTSPLOTCMD(WorkArea& WORK) {
  TimeSeriesState options;
  TSPARSE(options, WORK);
  TSEXEC(options, WORK);
}

// CONTOUR in character form: the command line and subcommands, the data checks, the
// grid axes and the contour levels with their legend (see ContourPlot.h).
#include <algorithm>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/ContourPlot.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/SessionSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Plots Z over a Y by X grid as bands of letters. CONTOURCMD parses into a local ContourState;
// CONTEX copies it into the shared state returned by mContourState, and the later stages read and
// complete it there. CONTDATA must run first, because it leaves the ranges and smallest steps that
// CONTAXIS turns into axes. CONTLEV follows the axes, since its page requests use their first and
// last positions, and CONTDRAW comes last. CONTEX tests for errors after the data check and after
// each axis, so a later stage does not start from half-filled state.
constexpr INT4 kSubcommandLimit = 5000;

constexpr char kKeywords[] = "BLANYSTAYINC";
// BLANK none; YSTART one or two numbers; YINCREMENT one positive number.
constexpr INT4 kPatterns[] = {0, 1211, 1113};
enum Keyword : INT4 { kBlank = 1, kYStart, kYIncrement };
constexpr INT4 kKeywordCount = 3;

// Single-precision constants of the level search.
constexpr double kSmallShare = 1.0E-4F;
// When there are too many levels, the increment grows by one percent per pass until the count
// fits.
constexpr double kGrowth = 1.01F;

SubcommandVerdict Subcommand(ContourState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBlank: s.blank = true; break;
    case kYStart:
      s.levelStart = ARGREAL(1, WORK);
      s.startGiven = true;
      // A repeated YSTART with one number must not keep the end set by an earlier one.
      s.endGiven = false;
      if (mArgCount() >= 2) {
        s.levelEnd = ARGREAL(2, WORK);
        s.endGiven = true;
        // An end not above the start drops both numbers, so CONTLEV takes both limits from the
        // data.
        if (s.levelEnd <= s.levelStart) s.startGiven = s.endGiven = false;
      }
      break;
    case kYIncrement:
      s.increment = ARGREAL(1, WORK);
      s.incrementGiven = true;
      break;
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

// Row r of a column lies at address + r, so the pointer starts at row 1 and is indexed from 0.
const double* Values(INT4 column, WorkArea& WORK) { return WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1); }

// The smallest difference between consecutive values that exceeds the threshold;
// 0 when there is none.
double SmallestStep(const double* v, INT4 n, double threshold) {
  double step = 0.0;
  for (INT4 i = 1; i < n; ++i) {
    const double d = v[i] - v[i - 1];
    // Negative differences are skipped, which lets X restart on each grid row: 1, 2, 3, 1, 2, 3
    // gives a step of 1 despite the drop of 2.
    if (d > threshold && (step == 0.0 || d < step)) step = d;
  }
  return step;
}

}  // namespace

ContourState& mContourState() {
  static ContourState state;
  return state;
}

void CONTRD(ContourState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  INT4 message = 0;
  if (mArgCount() != 3) message = msg::kIllegalArgumentCount;
  // The loop ends at the first argument that is not a column, so one message is reported.
  for (INT4 i = 1; i <= mArgCount() && message == 0; ++i)
    if (mArgKind(i) != VT_COL) message = msg::kColumnExpected;
  if (message != 0) {
    REPERR(message, sev::kSevere);
    s.failed = true;
    return;
  }
  s.Z = mArgRef(1);
  s.Y = mArgRef(2);
  s.X = mArgRef(3);
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, kKeywordCount, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); },
                       WORK, SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  // CONTEX prints nothing once this flag is set.
  if (end != SubcommandEnd::kDone) s.failed = true;
}

void CONTDATA(WorkArea& WORK) {
  ContourState& s = mContourState();
  const INT4 nz = mFGetRCRowCt(VT_COL, s.Z, 0);
  const INT4 ny = mFGetRCRowCt(VT_COL, s.Y, 0);
  const INT4 nx = mFGetRCRowCt(VT_COL, s.X, 0);
  if (nz < 1 || ny < 1 || nx < 1) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (nz < 4) return REPERR(msg::kNotEnoughData, sev::kSevere);
  if (ny != nz || nx != nz) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  const double* y = Values(s.Y, WORK);
  const double* x = Values(s.X, WORK);
  // Y and X must be complete because they place the point on the grid. Z is not tested here.
  for (INT4 i = 0; i < nz; ++i)
    if (y[i] == kMissingValue || x[i] == kMissingValue) return REPERR(msg::kImproperMissingData, sev::kSevere);
  // The first and last Y are the range only if Y ascends, which the loop below enforces. X starts
  // again for each Y, so its range needs a scan.
  s.yLow = y[0];
  s.yHigh = y[nz - 1];
  XMINMX(x, nz, s.xLow, s.xHigh);
  for (INT4 i = 1; i < nz; ++i) {
    if (y[i] < y[i - 1] || (y[i] == y[i - 1] && x[i] < x[i - 1])) return mPutError("Values out of order in X columns");
  }
  // The threshold scales with the largest magnitude, so rounding noise does not pass for a step:
  // with values up to 100, differences up to 1E-9 count as equal.
  const double dy = SmallestStep(y, nz, 1.0E-11 * std::max(s.yHigh, -s.yLow));
  const double dx = SmallestStep(x, nz, 1.0E-11 * std::max(s.xHigh, -s.xLow));
  // A step of 0 means that the column has just one distinct value, which cannot span an axis.
  if (dy <= 0.0 || dx <= 0.0) return REPERR(msg::kImpossible, sev::kSevere);
  s.yAxis.step = dy;
  s.xAxis.step = dx;
}

void CONTAXIS(const double& low, const double& high, const double& d, GridAxis& axis) {
  // Limits the axis to 1000 steps and the values to 30000 steps from zero.
  if (d * 1000.0 < high - low || std::max(high, -low) > 30000.0 * d) return REPERR(msg::kImpossible, sev::kSevere);
  axis.step = d;
  // The origin is a multiple of 10 steps that keeps the indexes from going negative. With d = 1,
  // low = 25 gives 10 x trunc(1.5) = 10 and index 15; low = -25 gives -30 and index 5.
  axis.origin = 10.0 * d * std::trunc((low - 10.0 * d) / (10.0 * d));
  axis.first = mCharNearest((low - axis.origin) / d);
  axis.last = mCharNearest((high - axis.origin) / d);
  if (axis.last - axis.first + 1 < 2) REPERR(msg::kImpossible, sev::kSevere);
}

void CONTLEV(WorkArea& WORK) {
  ContourState& s = mContourState();
  double zmin = 0.0, zmax = 0.0;
  CMINMX(s.Z, zmin, zmax, WORK);
  double start = s.startGiven ? s.levelStart : zmin;
  double end = s.endGiven ? s.levelEnd : zmax;
  if (end <= start) end = start;
  double inc = s.incrementGiven ? s.increment : (end - start) / 11.0;
  // These floors keep the increment above zero for a flat or very narrow Z range; the divisions
  // below depend on that.
  inc = std::max({inc, -kSmallShare * start, kSmallShare * end, 1.0E-10});
  bool given = s.incrementGiven;
  INT4 levels = 0;
  for (;;) {
    if (!given) inc = mNiceIncrement(inc, true);
    // Moves a start taken from the data down to a multiple of the increment. Truncation goes
    // towards zero, so negatives lose one more: -3.5 with increment 1 becomes -3 - 1 = -4.
    if (!s.startGiven) start = inc * (std::trunc(start / inc) - (start < -0.01 * inc ? 1.0 : 0.0));
    levels = static_cast<INT4>(std::trunc((end - start) / inc)) + 1;
    // A typed increment may give 51 levels, which at two levels per letter is 26 letters, A to Z.
    // A chosen one may give 11.
    if (levels <= (given ? 51 : 11)) break;
    inc *= kGrowth;
    if (given) {
      mPutText("* NOTE * Specified increment does not");
      mPutForcedLine(" cover range");
      // From here on the increment is treated as a chosen one: it is rounded and held to 11
      // levels, and the note is not repeated. Levels 0 to 100 by 1 would be 101 and end up here.
      given = false;
    }
  }
  s.levelStart = start;
  s.levelEnd = end;
  s.increment = inc;
  s.levels = levels;
  OUTPAGE(s.yAxis.last - s.yAxis.first + 7);
  OUTLINE();
  const double big = std::max({end, -start, 1.0E-7});
  const INT4 decimals = std::min(mCharDecimals(inc, 2), mCharDecimals(big, 6));
  const INT4 w = std::min(std::max({mCharIntegerDigits(end, 2), mCharIntegerDigits(big, 6), 1}) + decimals + 1 + (decimals > 0 ? 1 : 0), 8);
  // Three letters on a line take six numbers and 22 other columns, so a width of 8 needs 70
  // columns.
  const INT4 perLine = 6 * w + 22 <= mOutputLine().OutputWidth ? 3 : 2;
  static constexpr INT4 kLegendLines = 100;
  INT4 onLine = 0, lines = 0;
  for (INT4 j = 0; lines < kLegendLines; ++j) {
    if (onLine > 0) OUTSKIP(5);
    OUTCHAR(static_cast<char>('A' + j));
    mPutText(" =");
    // Letter j stands for levels 2j and 2j + 1: from 0 by 1, A is 0 and 1, and B is 2 and 3. With
    // an odd count the last letter still shows a second number.
    OUTREAL(start + 2 * j * inc, w, decimals);
    OUTLISTSEP();
    OUTREAL(start + (2 * j + 1) * inc, w, decimals);
    ++onLine;
    const bool done = 2 * j + 2 >= levels;
    if (done || onLine == perLine) {
      OUTLINE();
      ++lines;
      onLine = 0;
    }
    if (done) break;
  }
  OUTPAGE(s.yAxis.last - s.yAxis.first + 3);
}

void CONTEX(const ContourState& options, WorkArea& WORK) {
  ContourState& s = mContourState();
  // The whole state is replaced, so nothing from an earlier plot survives.
  s = options;
  if (s.failed || mParsedCommand().SkipExecution == 1 || Failed()) return;
  SHOWSESS();
  CONTDATA(WORK);
  if (Failed()) return;
  const double dy = s.yAxis.step, dx = s.xAxis.step;
  CONTAXIS(s.yLow, s.yHigh, dy, s.yAxis);
  if (Failed()) return;
  CONTAXIS(s.xLow, s.xHigh, dx, s.xAxis);
  if (Failed()) return;
  const INT4 yPositions = s.yAxis.last - s.yAxis.first + 1;
  const INT4 xPositions = s.xAxis.last - s.xAxis.first + 1;
  // Up to 100 lines are accepted whatever the height setting; beyond that the limit is twice that
  // setting. Ten columns are reserved beside the plot.
  if ((yPositions > 100 && yPositions > 2 * mSessionSwitches().CharGraphHeight) ||
      xPositions + 10 > mOutputLine().OutputWidth)
    return mPutError("Plot WIDTH too wide for output width");
  PUTTITLE();
  CONTLEV(WORK);
  CONTDRAW(WORK);
}

void CONTOURCMD(WorkArea& WORK) {
  ContourState options;
  CONTRD(options, WORK);
  CONTEX(options, WORK);
}

// DOTPLOT: the values of each column (and of each BY group) counted on a scale of
// print positions and stacked as ":" (two points) and "." (one point) above an axis.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/chargraph/CharRow.h"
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

// Prints stacked dots for one or more columns, optionally split by the whole-number values of a BY
// column. DotplotParse collects the columns that hold data, their common range and the options in
// a DotplotState; DotplotExec then works column by column and group by group. For each group Scale
// builds a Plot, which Stacks uses to count and print the dots, Axis to draw the line below and
// Labels to number the ticks, so it has to be computed before them. The dot unit last announced is
// kept in the state from one group to the next.
constexpr INT4 kColumnLimit = 100;
constexpr INT4 kSubcommandLimit = 5000;
constexpr INT4 kAxisColumn = 10;  // position k is printed in column 10 + k

constexpr char kKeywords[] = "INCRSTARBY  SAMEDOT ";
// INCREMENT one positive number; START one or two numbers; BY one column, not text
// (grouped here: the command's row has the reader form no groups); SAME none; DOT one
// positive whole number.
constexpr INT4 kPatterns[] = {1113, 1211, 1920, 0, 1116};
enum Keyword : INT4 { kIncrement = 1, kStart, kBy, kSame, kDot };

struct DotplotState {
  std::vector<INT4> columns;
  // The range starts inverted, so the first column with data replaces both ends through min and
  // max.
  double low = kMissingValue, high = -kMissingValue;  // over all columns
  double start = kMissingValue, end = -kMissingValue;
  double increment = 0.0;  // per position
  bool same = false, startGiven = false, endGiven = false, incrementGiven = false;
  INT4 byColumn = 0;
  bool dotGiven = false;
  INT4 dotUnit = 0, lastUnit = 0;
  bool failed = false;
};

SubcommandVerdict Subcommand(DotplotState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kIncrement:
      // Ticks stand 10 positions apart, so the typed distance is divided by 10: INCREMENT 5 makes
      // each position 0.5 wide.
      s.increment = ARGREAL(1, WORK) * 0.1;
      s.incrementGiven = true;
      break;
    case kStart:
      s.start = ARGREAL(1, WORK);
      s.startGiven = true;
      if (mArgCount() >= 2) {
        s.end = ARGREAL(2, WORK);
        s.endGiven = true;
        // With both ends fixed the columns have the same limits, so the labels are needed once,
        // below the last plot.
        s.same = true;
      }
      break;
    case kBy: {
      const INT4 c = mArgRef(1);
      const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
      // An empty BY column cannot form groups, and the test also keeps the range and whole-number
      // checks below from running on no rows.
      if (rows < 1) {
        REPERR(msg::kIllegalArgument, sev::kSevere);
        return SubcommandVerdict::kRetype;
      }
      double low = 0.0, high = 0.0;
      CMINMX(c, low, high, WORK);
      INT4 whole = 0;
      NDECML(whole, rows, WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1), low, high);
      // The groups are formed by rounding the BY values, so a column with fractions is refused
      // instead of merging different values.
      if (!whole) {
        REPERR(msg::kIllegalSubscript, sev::kSevere);
        return SubcommandVerdict::kRetype;
      }
      s.byColumn = c;
      // BY implies common limits for the columns unless START overrides them.
      s.same = true;
      break;
    }
    case kSame: s.same = true; break;
    case kDot:
      s.dotUnit = ARGINT(1, WORK);
      s.dotGiven = true;
      break;
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

void DotplotParse(DotplotState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  if (mArgCount() < 1 || mArgCount() > kColumnLimit) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  } else {
    for (INT4 i = 1; i <= mArgCount(); ++i)
      if (mArgKind(i) != VT_COL) {
        REPERR(msg::kColumnExpected, sev::kSevere);
        break;
      }
  }
  if (mErrorCount() > 0) {
    s.failed = true;
    return;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    const INT4 c = mArgRef(i);
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    const INT4 address = mFGetRCAddress(VT_COL, c, 0);
    bool data = false;
    // The scan stops at the first value found. Rows count from 1 at address + r.
    for (INT4 r = 1; r <= rows && !data; ++r) data = WORK.Word(address + r) != kMissingValue;
    if (!data) {
      // A column without values is left out with a note, and the others are still plotted.
      REPERR(msg::kNoDataInColumn, sev::kNote);
      continue;
    }
    double low = 0.0, high = 0.0;
    CMINMX(c, low, high, WORK);
    s.low = std::min(s.low, low);
    s.high = std::max(s.high, high);
    s.columns.push_back(c);
  }
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, 5, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
                       SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  if (end != SubcommandEnd::kDone) s.failed = true;
}

// Position k, from 0 to npos, stands for first + k x inc and has the scale index i1 + k. Indexes
// divisible by 10 are ticks, and Offset is the distance from position 0 to the first of them: i1 =
// 23 gives 7 (index 30), and i1 = -3 gives 3 (index 0).
struct Plot {
  double inc = 0.0, start = 0.0, first = 0.0;
  INT4 i1 = 0, i2 = 0, npos = 0;
  INT4 Offset() const { return ((i1 % 10) + 10) % 10 == 0 ? 0 : 10 - ((i1 % 10) + 10) % 10; }
};

Plot Scale(const DotplotState& s, double low, double high) {
  Plot p;
  p.npos = mSessionSwitches().CharGraphWidth;
  // A zero increment stands for one that was not given.
  p.inc = s.incrementGiven ? s.increment : 0.0;
  OSCALE(s.startGiven ? 1 : 0, low, high, p.npos, p.inc, p.start, p.i1, p.i2);
  // Turns the index of the left end into its value: start 0, i1 = -3 and inc 0.5 give -1.5.
  p.first = p.start + p.i1 * p.inc;
  return p;
}

void Axis(const Plot& p, INT4 column, WorkArea& WORK) {
  CharRow axis(kAxisColumn + p.npos + 10);
  for (INT4 k = 0; k <= p.npos; ++k) {
    const bool tick = (p.i1 + k) % 10 == 0;
    // Position 0 lies in the margin column and is drawn only when it is a tick.
    if (k > 0 || tick) axis.Put(kAxisColumn + k, tick ? '+' : '-');
  }
  axis.Put(kAxisColumn + p.npos + 1, mCharLabel(VT_COL, column, WORK));
  axis.Send();
}

void Labels(const Plot& p) {
  INT4 before = 1, decimals = 0;
  OUTDIGITS(p.inc, 1, before, decimals);
  const INT4 off = p.Offset();
  // A number 9 wide starting in column off + 2 ends in column off + 10, right under the first
  // tick. The blank before each later number keeps the spacing at 10 columns.
  OUTTAB(off + 2);
  for (INT4 j = 0; j <= (p.npos + 1) / 10; ++j) {
    if (j > 0) OUTCHAR(' ');
    double v = p.first + (off + 10 * j) * p.inc;
    // Rounding can leave a tiny remainder where the scale passes zero; it is printed as a plain 0.
    if (std::fabs(v) < p.inc * 0.01) v = 0.0;
    OUTREAL(v, 9, decimals);
  }
  OUTLINE();
}

// The value of a BY group as it heads the label row.
std::string GroupText(INT4 value) {
  // Zero has no logarithm, so it is answered before the width is computed.
  if (value == 0) return "0";
  const INT4 magnitude = std::abs(value);
  // The logarithm is rounded, not truncated, so the width can exceed the digit count by one: 20
  // gives 1 + 1 = 2, but 50 gives 2 + 1 = 3 and is padded to " 50".
  const INT4 width = std::clamp(static_cast<INT4>(std::lround(std::log10(static_cast<double>(magnitude)))) + 1, 1, 8);
  std::string digits = std::to_string(magnitude);
  if (static_cast<INT4>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return value < 0 ? "-" + digits : digits;
}

// Counts, scales and prints the stacks of one group.
void Stacks(DotplotState& s, const Plot& p, const std::vector<double>& values, double low, double high,
            double fuzz, bool by, INT4 group, const std::string& byName) {
  std::vector<INT4> counter(static_cast<size_t>(p.npos) + 1, 0);
  INT4 other = 0, most = 0;
  for (double v : values) {
    // The fuzz keeps a value that misses a limit through rounding alone.
    if (v == kMissingValue || v < low - fuzz || v > high + fuzz) {
      ++other;
      continue;
    }
    // The nearest position wins: with first 0 and inc 0.5, the value 1.3 is 2.6 steps along and
    // goes to position 3. The small additions push values on a halfway point upwards.
    INT4 k = static_cast<INT4>(std::lround((v - p.first + std::fabs(v) * 1.0E-12 + fuzz) / p.inc));
    // A value let in by the fuzz, or rounded past an end, is counted at the end position and stays
    // inside the counter array.
    k = std::clamp(k, 0, p.npos);
    INT4& n = counter[static_cast<size_t>(k)];
    most = std::max(most, ++n);
  }
  if (!by && other > 0) {
    OUTINT(other, 0);
    mPutText(" Points missing or out of range");
    OUTLINE();
  }
  OUTPAGE(most + 2);
  const INT4 height = mSessionSwitches().CharGraphHeight;
  // Without DOT the unit is worked out for each group, so it is announced for each group that
  // needs one. With DOT it is announced only when it changes.
  if (!s.dotGiven) s.lastUnit = 0;
  // One line holds two points, but scaling starts once the tallest stack reaches height - 3. For
  // height 20 and 100 points the unit is 100 / 17 = 5.
  INT4 unit = s.dotGiven ? s.dotUnit : (most >= height - 3 ? most / (height - 3) : 0);
  // No point on the scale: nothing to scale (the unit would be lowered to 0).
  if (most > 0 && (s.dotGiven || unit >= 2)) {
    // Rounds up, so a position with points keeps at least one dot: 12 points at unit 5 become 3
    // dots.
    for (INT4& n : counter) n = (n + unit - 1) / unit;
    // The announced unit does not exceed the tallest stack. The scaled counters are unaffected, as
    // each nonzero one is already 1.
    if (unit > most) unit = most;
    most = (most + unit - 1) / unit;
    if (unit != s.lastUnit) {
      mPutText("Each dot represents up to ");
      OUTINT(unit, 0);
      mPutText(" points");
      OUTLINE();
      s.lastUnit = unit;
    }
  }
  // The counter now holds the number of lines in the stack, negative when the top line has a
  // single dot: 5 dots become -3, 4 dots become 2.
  for (INT4& n : counter) n = n % 2 == 1 ? -(n / 2 + 1) : n / 2;
  const INT4 rows = std::max(most / 2 + most % 2, 2);
  const INT4 labelRow = most / 4 + most % 2;
  if (by && labelRow == 0) {
    // With two dots or fewer there may be no line left above the group value, so the BY name gets
    // its own line.
    CharRow name(kAxisColumn + p.npos + 1);
    name.Put(2, byName);
    name.Send();
  }
  for (INT4 r = rows; r >= 1; --r) {
    CharRow row(kAxisColumn + p.npos + 1);
    if (by && r == labelRow + 1 && labelRow > 0) row.Put(2, byName);
    if (by && (r == labelRow || (labelRow == 0 && r == rows))) row.Put(2, GroupText(group));
    for (INT4 k = 0; k <= p.npos; ++k) {
      INT4& n = counter[static_cast<size_t>(k)];
      if (std::abs(n) < r) continue;
      row.Put(kAxisColumn + k, n < 0 ? '.' : ':');
      // After the top line the sign is dropped, so the lines below print ":". This works only
      // because the rows run from top to bottom.
      n = std::abs(n);
    }
    row.Send();
  }
}

void DotplotExec(DotplotState& s, WorkArea& WORK) {
  if (s.failed || s.columns.empty() || mParsedCommand().SkipExecution == 1 || mErrorCount() > 0) return;
  SHOWSESS();
  PUTTITLE();
  OUTLINE();
  const std::string byName = s.byColumn != 0 ? mCharLabel(VT_COL, s.byColumn, WORK) : std::string();
  for (size_t ci = 0; ci < s.columns.size(); ++ci) {
    const INT4 c = s.columns[ci];
    const bool lastColumn = ci + 1 == s.columns.size();
    double colLow = 0.0, colHigh = 0.0;
    CMINMX(c, colLow, colHigh, WORK);
    double low = colLow, high = colHigh;
    // A typed START wins over the common range, and without either the column keeps its own. The
    // upper end follows the same order.
    if (s.startGiven || s.same) low = s.startGiven ? s.start : s.low;
    if (s.endGiven || s.same) high = s.endGiven ? s.end : s.high;
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    const INT4 address = mFGetRCAddress(VT_COL, c, 0);
    // The groups: the distinct rounded BY values of the rows with a value and a BY value.
    std::vector<INT4> groups;
    INT4 byAddress = 0;
    if (s.byColumn != 0) {
      // Rows are paired with BY values by number, so the lengths must agree.
      if (mFGetRCRowCt(VT_COL, s.byColumn, 0) != rows) {
        REPERR(msg::kColumnLengthsNotEqual, sev::kError);
        return;
      }
      byAddress = mFGetRCAddress(VT_COL, s.byColumn, 0);
      for (INT4 r = 1; r <= rows; ++r) {
        const double v = WORK.Word(address + r), b = WORK.Word(byAddress + r);
        if (v != kMissingValue && b != kMissingValue) groups.push_back(static_cast<INT4>(std::lround(b)));
      }
      // Equal values must be adjacent before unique can remove the repeats.
      std::sort(groups.begin(), groups.end());
      groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
      // Still plotted, so a warning rather than an error that would cancel the command.
      if (groups.size() == 1) mPutForcedLine("* WARNING * A subscript column has only one distinct value");
    } else {
      // Without BY a single dummy group stands for the whole column, and its number is not used.
      groups.push_back(0);
    }
    const double fuzz = std::max(colHigh, -colLow) * 1.0E-12 * 0.01;
    Plot plot = Scale(s, low, high);
    for (size_t gi = 0; gi < groups.size(); ++gi) {
      std::vector<double> values;
      INT4 present = 0;
      for (INT4 r = 1; r <= rows; ++r) {
        if (s.byColumn != 0) {
          const double b = WORK.Word(byAddress + r);
          if (b == kMissingValue || std::lround(b) != groups[gi]) continue;
        }
        const double v = WORK.Word(address + r);
        // Missing values are passed on as well, because Stacks counts them for its note.
        values.push_back(v);
        present += v != kMissingValue ? 1 : 0;
      }
      const bool lastGroup = gi + 1 == groups.size();
      if (present == 0) {
        if (lastGroup && lastColumn) Labels(plot);
        continue;
      }
      if (gi > 0) plot = Scale(s, low, high);
      Stacks(s, plot, values, low, high, fuzz, s.byColumn != 0, groups[gi], byName);
      Axis(plot, c, WORK);
      // Plots with their own scales are labelled one by one; with common limits only the last one
      // is.
      if (lastGroup && (!s.same || lastColumn)) Labels(plot);
    }
  }
  OUTLINE();
}

}  // namespace

void DOTPLOTCMD(WorkArea& WORK) {
  DotplotState options;
  DotplotParse(options, WORK);
  DotplotExec(options, WORK);
}

// HISTOGRAM in character form: a table of classes with midpoints, counts and bars
// of "*", for each column and each BY group.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharRow.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "kernels/SortKernels.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Prints a table of class midpoints, counts and star bars for each column and BY group.
// HistogramParse gathers columns and options; HistogramExec forms the groups with ByGroups, lets
// OHBINS settle start, width and number of classes for a column, and passes each group's values
// through Count to OHISTPR. OHBINS writes its results into the same HistogramState that the
// options are in, and the "given" flags tell typed values from computed ones, which are worked out
// again for the next column. It must therefore run before Count and OHISTPR.
constexpr INT4 kClassLimit = 100;
constexpr INT4 kSubcommandLimit = 10000;

constexpr char kKeywords[] = "BY  INCRSTARSAMEMAXIMAX FILE";
// BY one column, not text (grouped here: the command's row has the reader form no
// groups); INCREMENT one positive number; START one or two numbers; SAME none;
// MAXIMUM and MAX one positive whole number; FILE read as typed.
constexpr INT4 kPatterns[] = {1920, 1113, 1211, 0, 1116, 1116, -1};
enum Keyword : INT4 { kBy = 1, kIncrement, kStart, kSame, kMaximum, kMax, kFile };

struct HistogramState {
  std::vector<INT4> columns;
  double start = 0.0, end = 0.0, inc = 0.0;
  bool startGiven = false, endGiven = false, incGiven = false;
  INT4 same = 0;  // 1 SAME; 2 once the shared classes are computed
  INT4 byColumn = 0;
  INT4 maxGroups = 20;
  INT4 nclass = 0;
  bool failed = false;
};

SubcommandVerdict InError() {
  if (mTypedAtTerminal()) mPutForcedLine("Subcommand in error.");
  return SubcommandVerdict::kRetype;
}

SubcommandVerdict Subcommand(HistogramState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBy: s.byColumn = mArgRef(1); break;
    case kIncrement:
      s.inc = ARGREAL(1, WORK);
      s.incGiven = true;
      break;
    case kStart:
      s.start = ARGREAL(1, WORK);
      s.startGiven = true;
      // A later START with one number cancels the end of an earlier one.
      s.endGiven = false;
      if (mArgCount() >= 2) {
        s.end = ARGREAL(2, WORK);
        s.endGiven = true;
        if (s.end <= s.start) {
          // Both limits are dropped, so the refused pair leaves no trace when the subcommand is
          // typed again.
          s.startGiven = s.endGiven = false;
          mPutError("Stop less than start.");
          return InError();
        }
      }
      break;
    case kSame: s.same = 1; break;
    case kMaximum:
    case kMax: s.maxGroups = ARGINT(1, WORK); break;
    case kFile: {
      const bool last = subc::LastChar() == '.';
      mPutForcedLine("* WARNING * Option available only for");
      mPutForcedLine("            graphics devices.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      const SubcommandVerdict verdict = InError();
      if (last && !mTypedAtTerminal()) return SubcommandVerdict::kRetype;
      return verdict;
    }
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

void HistogramParse(HistogramState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  INT4 n = mArgCount();
  if (n == 0) REPERR(msg::kTooFewArguments, sev::kSevere);
  // Two trailing numbers are the first midpoint and the class width, as in C1 C2 0 5. More than
  // two arguments are required so that at least one remains for a column.
  if (n > 2 && mArgKind(n) != VT_COL) {
    if (mArgKind(n - 1) != VT_COL) {
      s.start = ARGREAL(n - 1, WORK);
      s.inc = ARGREAL(n, WORK);
      s.startGiven = s.incGiven = true;
      if (s.inc <= 0.0) REPERR(msg::kIllegalArgument, sev::kSevere);
      n -= 2;
    } else {
      // A single trailing number could be either value, so it is refused.
      REPERR(msg::kIllegalSequence, sev::kSevere);
    }
  }
  for (INT4 i = 1; i <= n && mErrorCount() == 0; ++i) {
    if (mArgKind(i) != VT_COL) REPERR(msg::kColumnExpected, sev::kSevere);
    s.columns.push_back(mArgRef(i));
  }
  if (mErrorCount() > 0) {
    s.failed = true;
    pc.SkipExecution = 1;
    return;
  }
  if (!mSubcommandsFollow()) return;
  for (;;) {
    const SubcommandEnd end =
        mReadSubcommands(kKeywords, kPatterns, 7, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
                         SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
    if (end != SubcommandEnd::kDone) {
      s.failed = true;
      return;
    }
    // Class k is centred on start + (k - 1) x inc, so the hundredth ends at start + 99.5 x inc. An
    // end beyond that needs more than kClassLimit classes: 0 to 120 by 1 is refused.
    if (!(s.startGiven && s.endGiven && s.incGiven && s.start + 99.5 * s.inc < s.end)) return;
    mPutError("Too many intervals.");
    if (!mTypedAtTerminal()) {
      pc.SkipExecution = 1;
      s.failed = true;
      return;
    }
    RESERR();  // typed: the subcommands are read again
  }
}

// The count is the number of rows, missing values included, and whole stays nonzero only while the
// data are whole numbers.
struct Range {
  double low = 0.0, high = 0.0;
  INT4 count = 0;
  INT4 whole = 1;
};

Range ColumnRange(INT4 c, WorkArea& WORK) {
  Range r;
  r.count = mFGetRCRowCt(VT_COL, c, 0);
  CMINMX(c, r.low, r.high, WORK);
  NDECML(r.whole, r.count, WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1), r.low, r.high);
  return r;
}

// Chooses the classes for the column at place k of the list.
void OHBINS(HistogramState& s, size_t k, WorkArea& WORK) {
  // Classes already shared, or fixed completely by the options, hold for the later columns too.
  if (s.same == 2 || (s.nclass > 0 && s.endGiven && s.incGiven)) return;
  // In these cases the number of classes must be known beforehand. Otherwise the table ends at the
  // highest class in use, and the limit serves as the count.
  const bool spread = s.same == 1 || s.byColumn != 0 || s.endGiven;
  if (!(s.endGiven && s.incGiven)) {
    s.nclass = kClassLimit;
    if (s.startGiven && s.incGiven && !spread) return;
    Range r = ColumnRange(s.columns[k], WORK);
    if (s.same == 1) {
      for (size_t j = k + 1; j < s.columns.size(); ++j) {
        // An empty column has no range that could widen the common one.
        if (mFGetRCRowCt(VT_COL, s.columns[j], 0) == 0) continue;
        const Range more = ColumnRange(s.columns[j], WORK);
        r.low = std::min(r.low, more.low);
        r.high = std::max(r.high, more.high);
        r.count += more.count;
        r.whole = r.whole && more.whole;
      }
      s.same = 2;
    }
    if (s.startGiven) r.low = s.start;
    if (s.endGiven) r.high = s.end;
    if (!s.incGiven) {
      // The target number of classes grows slowly with the row count, up to 13: 100 rows give 1.5
      // x 2 + 4 = 7.
      const double k10 = std::min(1.5 * std::log10(static_cast<double>(r.count)) + 4.0, 13.0);
      double h = (r.high - r.low) / k10;
      // A column of equal values has no spread; the floor keeps the width positive for the
      // logarithm and the divisions.
      h = std::max(h, 1.0E-4 * std::max({-r.low, r.high, 0.0001}));
      // Adding 15 before truncating makes this a floor for negative logarithms: h = 0.7 gives
      // trunc(14.845) - 15 = -1, so the scale is 0.1.
      const int p = static_cast<int>(std::trunc(std::log10(h) + 15.0)) - 15;
      const double scale = std::pow(10.0, p);
      int d = static_cast<int>(std::trunc(h / scale));
      // Rounding in the power can put the quotient just below 1. The leading digit ends up as 1,
      // 2, 4 or 5; h = 0.7 has 7, which becomes 5 and a width of 0.5.
      if (d == 0) d = 1;
      if (d == 3) d = 2;
      if (d > 5) d = 5;
      s.inc = d * scale;
      if (r.high - r.low <= 13.01) {
        // Over a narrow range whole numbers get one class each, and other data a width of at most
        // 1.
        if (r.whole) s.inc = 1.0;
        s.inc = std::min(s.inc, 1.0);
      }
    }
    if (!s.startGiven) {
      const double m = r.low + 0.499 * s.inc;
      // Puts the first midpoint on a multiple of the width whose class takes in the lowest value;
      // the extra 1 turns truncation into a floor for negatives. With width 1, a low of 3.2 gives
      // 3.699 and midpoint 3.
      double t = std::trunc(m / s.inc);
      if (m < 0.0) t -= 1.0;
      s.start = t * s.inc;
      // If the lowest value would fall into the second class, the first would be empty, so the
      // start moves up. A low of 3.5 with width 1 first gives 3, and 0.5 + 0.500005 puts it in
      // class 2, so the start becomes 4.
      if (std::trunc((r.low - s.start) / s.inc + 0.500005) + 1 == 2) s.start += s.inc;
    }
    if (!spread) return;
    const double top = s.endGiven ? s.end : r.high;
    // Measures from the lower edge of the first class to the top in class widths and rounds up.
    // Start 10, width 5 and top 32 give 24.5 / 5 = 4.9, so 5 classes.
    const double x = (top - (s.start - 0.5 * s.inc)) / s.inc + 0.00005;
    s.nclass = static_cast<INT4>(std::trunc(x));
    if (x - std::trunc(x) > 1.0E-12) ++s.nclass;
    s.nclass = std::min(s.nclass, kClassLimit);
    return;
  }
  // START, END and INCREMENT all given.
  const double x = (s.end - (s.start - 0.5 * s.inc)) / s.inc + 0.00005;
  s.nclass = static_cast<INT4>(std::trunc(x));
  if (x - std::trunc(x) > 1.0E-12) ++s.nclass;
  s.nclass = std::min(s.nclass, kClassLimit);
}

// Classes count from 1, so slot 0 of perClass stays zero. The used count includes values below and
// above the classes; largest is the highest count and highest the last class with a value.
struct Counts {
  std::vector<INT4> perClass;
  INT4 below = 0, above = 0, missing = 0, used = 0, largest = 0, highest = 0;
};

Counts Count(const HistogramState& s, const std::vector<double>& values) {
  Counts c;
  c.perClass.assign(static_cast<size_t>(s.nclass) + 1, 0);
  const double lowest = s.start - 0.501 * s.inc;
  for (double v : values) {
    if (v == kMissingValue) {
      ++c.missing;
      continue;
    }
    ++c.used;
    if (v < lowest) {
      ++c.below;
      continue;
    }
    // A value on a boundary goes to the upper class: with start 10 and width 5, 12.5 gives
    // trunc(1.000005) + 1 = 2. The cap keeps a far-off value within integer range; it is then
    // counted as above.
    const INT4 k = static_cast<INT4>(std::trunc(std::min((v - s.start) / s.inc + 0.500005, 32000.0))) + 1;
    if (k > s.nclass) {
      ++c.above;
      continue;
    }
    INT4& n = c.perClass[static_cast<size_t>(k)];
    ++n;
    c.largest = std::max(c.largest, n);
    c.highest = std::max(c.highest, k);
  }
  return c;
}

// One histogram: the header, the notes on the bar unit and the values outside the
// classes, and one line per class.
void OHISTPR(const HistogramState& s, INT4 column, const Counts& c, INT4 classes, const std::string& group,
             WorkArea& WORK) {
  INT4 unit = std::max((c.largest + 249) / 250, 1);
  // Keeps the longest bar near 50 stars: a largest count of 80 gets unit 2 and 40 stars, a count
  // of 200 gets unit 5 and also 40.
  if (c.largest / unit > 50) unit *= c.largest / unit >= 101 ? 5 : 2;
  INT4 before = 1, decimals = 0;
  OUTDIGITS(s.inc, 1, before, decimals);
  if (s.incGiven) decimals = 3;
  decimals = std::min(decimals, 8);
  // The largest magnitude a midpoint can reach sets the room before the decimal point.
  const double w = std::max(100.0 * s.inc + s.start, -s.start);
  INT4 wBefore = 1, wAfter = 0;
  OUTDIGITS(w, 5, wBefore, wAfter);
  if (s.startGiven) decimals = std::max(decimals, std::min(wAfter, 8));
  INT4 field = decimals + wBefore + (decimals > 0 ? 1 : 0) + (s.start < 0.0 ? 1 : 0);
  field = std::clamp(field, 8, 11);
  OUTPAGE(classes + 8);
  OUTLINE();
  mPutText("Histogram of ");
  const std::string name = mCharLabel(VT_COL, column, WORK);
  mPutText(name);
  if (s.byColumn != 0) {
    mPutText("   ");
    const std::string by = mCharLabel(VT_COL, s.byColumn, WORK);
    mPutText(by);
    mPutText(" = ");
    mPutText(group);
  }
  mPutText("   N = ");
  OUTINT(c.used, 0);
  if (c.missing > 0) {
    mPutText("   N* = ");
    OUTINT(c.missing, 0);
  }
  OUTLINE();
  // Without values the header line is the whole output.
  if (c.used == 0) return;
  if (unit > 1) {
    mPutText("Each * represents ");
    OUTINT(unit, 0);
    mPutText(" observation(s)");
    OUTLINE();
  }
  // Both lines appear even when one of the counts is zero.
  if (c.below > 0 || c.above > 0) {
    OUTINT(c.below, 0);
    mPutText(" Observations below the first class");
    OUTLINE();
    OUTINT(c.above, 0);
    mPutText(" Observations above the last class");
    OUTLINE();
  }
  OUTLINE();
  if (classes <= 0) return;
  // The 8 letters of the first heading end in column field, where the midpoints end too.
  OUTTAB(field - 7);
  mPutText("Midpoint        Count");
  OUTLINE();
  for (INT4 k = 1; k <= classes; ++k) {
    const INT4 n = c.perClass[static_cast<size_t>(k)];
    OUTREAL(s.start + (k - 1) * s.inc, field, decimals);
    OUTINT(n, 13);
    if (n > 0) {
      mPutText("  ");
      // Rounds up, so a class with any values shows at least one star.
      for (INT4 i = 0; i < (n + unit - 1) / unit; ++i) OUTCHAR('*');
    }
    OUTLINE();
  }
  OUTLINE();
}

struct Group {
  std::vector<INT4> rows;
  std::string value;  // as shown: the whole number, "*" for missing
};

// The BY groups in ascending order of the rounded BY value, missing last; false after
// an error or when there are more groups than allowed.
bool ByGroups(const HistogramState& s, INT4 rows, WorkArea& WORK, std::vector<Group>& groups) {
  const INT4 address = mFGetRCAddress(VT_COL, s.byColumn, 0);
  const double* by = WORK.Words(address + 1);
  double low = 0.0, high = 0.0;
  XMINMX(by, rows, low, high);
  INT4 whole = 0;
  NDECML(whole, rows, by, low, high);
  // Group values must be whole and within about 9999 of zero.
  if (!whole || std::max(-low, high) > 9999.001) {
    REPERR(msg::kIllegalSubscript, sev::kSevere);
    return false;
  }
  std::vector<INT4> order(static_cast<size_t>(rows));
  QSORTIX(by, rows, order.data());
  for (INT4 p : order) {
    // The sorted order holds row numbers from 1, while the array starts at 0.
    const double v = by[p - 1];
    const std::string shown = v == kMissingValue ? std::string("*") : std::to_string(std::lround(v));
    // Sorting has put equal values side by side, so comparing with the last group is enough.
    if (groups.empty() || groups.back().value != shown) groups.push_back({{}, shown});
    groups.back().rows.push_back(p);
  }
  if (static_cast<INT4>(groups.size()) > s.maxGroups) {
    mPutText("* ERROR * BY column has ");
    OUTINT(static_cast<INT4>(groups.size()), 0);
    mPutText(" groups");
    OUTFLUSH();
    REPERR(msg::kUnnumbered, sev::kSevere);  // the command did not succeed
    return false;
  }
  // Puts the rows of each group back into worksheet order.
  for (Group& g : groups) std::sort(g.rows.begin(), g.rows.end());
  return true;
}

void HistogramExec(HistogramState& s, WorkArea& WORK) {
  if (s.failed || mParsedCommand().SkipExecution == 1 || mErrorCount() > 0) return;
  std::vector<Group> groups;
  if (s.byColumn != 0) {
    const INT4 byRows = mFGetRCRowCt(VT_COL, s.byColumn, 0);
    INT4 shortest = byRows;
    for (INT4 c : s.columns) {
      const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
      shortest = std::min(shortest, rows);
      if (rows != byRows) {
        REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
        return;
      }
    }
    if (shortest == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return;
    }
    // The groups are checked before the title goes out, so a refused BY column leaves no partial
    // output.
    if (!ByGroups(s, byRows, WORK, groups)) return;
  }
  SHOWSESS();
  PUTTITLE();
  for (size_t k = 0; k < s.columns.size(); ++k) {
    const INT4 c = s.columns[k];
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    // An empty column has no range to choose classes from; its histogram is only the header.
    if (rows > 0) OHBINS(s, k, WORK);
    const INT4 address = mFGetRCAddress(VT_COL, c, 0);
    std::vector<Group> parts = groups;
    // Without BY one unnamed group holds all rows, so the loop below serves both cases.
    if (parts.empty()) {
      parts.push_back({{}, ""});
      for (INT4 r = 1; r <= rows; ++r) parts.back().rows.push_back(r);
    }
    for (const Group& g : parts) {
      std::vector<double> values;
      for (INT4 r : g.rows) values.push_back(WORK.Word(address + r));
      const Counts counts = Count(s, values);
      // With SAME or BY the full set of classes is printed, empty ones included, so the tables
      // line up for comparison. Otherwise the table stops at the highest class in use.
      const INT4 classes = s.same != 0 || s.byColumn != 0 ? s.nclass : counts.highest;
      OHISTPR(s, c, counts, classes, g.value, WORK);
    }
  }
}

}  // namespace

void HISTOGRAMCMD(WorkArea& WORK) {
  HistogramState options;
  HistogramParse(options, WORK);
  HistogramExec(options, WORK);
}

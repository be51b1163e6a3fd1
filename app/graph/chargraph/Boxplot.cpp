// BOXPLOT in character form: one box per level of an optional BY column, drawn on a
// common scale of print positions.
#include <algorithm>
#include <cmath>
#include <vector>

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
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Draws a character box plot of one column, split by an optional BY column, on one scale shared by
// the boxes. BOXPLOTCMD makes a fresh BoxplotState, lets BoxplotParse fill it from the command
// line and subcommands, and hands it to BoxplotExec. That sorts the values into one group per
// level, has OSCALE fix the Scale from the pooled range or the START bounds, then sends a box per
// level and the axis last. Errors are not thrown: they are reported and counted, so each stage
// tests the failed flag or the error count before going on.
constexpr INT4 kLevelLimit = 100;
constexpr INT4 kLevelRange = 1000;
constexpr INT4 kSubcommandLimit = 10000;
// Bounds on either side of this limit tell a typed START from the defaults of plus and minus
// kMissingValue, so those defaults must lie at or beyond it.
constexpr double kNotGiven = 1.0E30;
constexpr INT4 kPlotStart = 11;  // the first print position's column

// Four characters per keyword, BY filled out with two blanks. The order must match both kPatterns
// and the Keyword enum, which counts from 1; a new keyword also changes the count of 9 passed to
// mReadSubcommands.
constexpr char kKeywords[] = "LINENOTCNONOLEVEBY  INCRSTARVERSFILE";
// LINE one positive whole number; NOTCH an optional positive number; LEVELS whole
// numbers, then optionally the BY column; BY one column, not text (grouped here: the
// command's row has the reader form no groups); INCREMENT one positive number; START
// one or two numbers; VERSION an optional whole number not below 0; FILE read as
// typed.
constexpr INT4 kPatterns[] = {1116, 113, 0, 1944, 1920, 1113, 1211, 115, -1};
enum Keyword : INT4 { kLine = 1, kNotch, kNoNotch, kLevels, kBy, kIncrement, kStart, kVersion, kFile };

// What the command asked for; the initial values stand when a subcommand is not given. The levels
// are kept in the order the boxes are drawn, and an empty list means one box or, with a BY column,
// the levels found in it.
struct BoxplotState {
  INT4 column = 0;
  INT4 byColumn = 0;
  // 3 draws a box as three rows, 1 as its middle row only.
  INT4 lineMode = 3;
  bool notch = false;
  double alpha = 0.05;
  std::vector<INT4> levels;
  bool levelsGiven = false;
  double start = kMissingValue;
  double end = -kMissingValue;
  double increment = 0.0;  // per position; 0 when not given
  bool failed = false;
};

bool StartGiven(const BoxplotState& st) { return st.start < kNotGiven; }
bool EndGiven(const BoxplotState& st) { return st.end > -kNotGiven; }

// Applies one subcommand to the state. A value that is refused gets a warning and kRetype rather
// than an error, so the command itself does not fail here.
SubcommandVerdict Subcommand(BoxplotState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kLine: {
      const INT4 mode = ARGINT(1, WORK);
      if (mode != 1 && mode != 3) {
        mPutForcedLine("* WARNING * Incorrect value -- subcommand ignored.");
        return SubcommandVerdict::kRetype;
      }
      s.lineMode = mode;
      break;
    }
    case kNotch:
      s.notch = true;
      if (mArgCount() >= 1) {
        const double k = ARGREAL(1, WORK);
        if (k >= 100.0) {
          mPutForcedLine("* WARNING * Error in subcommand -- ignored.");
          return SubcommandVerdict::kRetype;
        }
        // The state holds the error rate, not the confidence: NOTCH 90 gives 0.1, which OMEDCI
        // turns back into 0.9. Without a number the rate stays as it was, 0.05 at first.
        s.alpha = 1.0 - k / 100.0;
      }
      break;
    case kNoNotch: s.notch = false; break;
    case kLevels: {
      // Collected apart from the state, so a bad level leaves an earlier LEVELS list untouched.
      std::vector<INT4> levels;
      for (INT4 i = 1; i <= mArgCount(); ++i) {
        if (mArgKind(i) == VT_COL) {
          // A column is taken only as the last argument, and it must agree with a BY column
          // already set.
          if (i != mArgCount() || (s.byColumn != 0 && mArgRef(i) != s.byColumn)) {
            mPutForcedLine("* WARNING * Error in subcommand -- ignored.");
            return SubcommandVerdict::kRetype;
          }
          s.byColumn = mArgRef(i);
          break;
        }
        const double v = ARGREAL(i, WORK);
        // More levels than the list holds are refused like a level out of range.
        if (std::fabs(v) > kLevelRange || static_cast<INT4>(levels.size()) == kLevelLimit) {
          mPutForcedLine("* WARNING * Invalid level -- subcommand ignored.");
          return SubcommandVerdict::kRetype;
        }
        levels.push_back(static_cast<INT4>(std::lround(v)));
      }
      s.levels = levels;
      s.levelsGiven = true;
      break;
    }
    case kBy: s.byColumn = mArgRef(1); break;
    // The axis has a tick every ten positions, so the distance typed between ticks is divided by
    // ten: INCREMENT 5 is 0.5 per position.
    case kIncrement: s.increment = ARGREAL(1, WORK) * 0.1; break;
    case kStart: {
      const double first = ARGREAL(1, WORK);
      const double second = mArgCount() >= 2 ? ARGREAL(2, WORK) : -kMissingValue;
      // Bounds in the wrong order also drop those of an earlier START, and the data set the range
      // again. Equal bounds pass.
      if (mArgCount() >= 2 && second < first) {
        s.start = kMissingValue;
        s.end = -kMissingValue;
        mPutForcedLine("* WARNING * Start bound greater than end");
        mPutForcedLine("            bound -- subcommand ignored");
        return SubcommandVerdict::kRetype;
      }
      s.start = first;
      s.end = second;
      break;
    }
    case kVersion: break;
    case kFile:
      mPutForcedLine("* WARNING * Option available only for graphics plots.");
      // The FILE text is read as typed, so the full stop that ends the subcommands is looked for
      // here.
      return subc::LastChar() == '.' ? SubcommandVerdict::kLast : SubcommandVerdict::kAccepted;
    default: break;
  }
  return SubcommandVerdict::kAccepted;
}

// The sorted distinct subscripts of the BY column's n rows (from word `address` + 1);
// false after an error.
bool OBXSUBS(const WorkArea& WORK, INT4 address, INT4 n, std::vector<INT4>& list, INT4 limit) {
  list.clear();
  for (INT4 r = 1; r <= n; ++r) {
    const double v = WORK.Word(address + r);
    if (v == kMissingValue) continue;
    const double whole = std::round(v);
    // A subscript may be off a whole number by up to 0.09: 2.95 counts as 3, 2.8 is an error. The
    // range is tested before the conversion to an integer.
    if (std::fabs(v) > kLevelRange + 0.5 || std::fabs(v - whole) > 0.09) {
      REPERR(msg::kIllegalSubscript, sev::kSevere);
      return false;
    }
    const INT4 k = static_cast<INT4>(whole);
    const auto at = std::lower_bound(list.begin(), list.end(), k);
    if (at != list.end() && *at == k) continue;
    if (static_cast<INT4>(list.size()) == limit) {
      mPutText("* No more than ");
      OUTINT(limit, 0);
      mPutText(" distinct subscripts allowed");
      OUTFLUSH();
      REPERR(msg::kImpossible, sev::kSevere);
      return false;
    }
    list.insert(at, k);
  }
  return true;
}

// Maps values to print columns. Position i stands for the value i * inc + start, and positions i1
// to i2 are shown, i1 in column kPlotStart. OSCALE must have filled it before Column is called,
// which divides by inc.
struct Scale {
  double inc = 0.0;
  double start = 0.0;
  INT4 i1 = 0, i2 = 0;
  // With inc 0.5, start 0 and i1 20, the value 12 gives (12 - 9.5) / 0.5 = 5 and so column 15,
  // four to the right of position 20 in column 11. The result may lie outside the plot; Clipped
  // deals with that.
  INT4 Column(double v) const { return static_cast<INT4>(OROUND((v - ((i1 - 1) * inc + start)) / inc, 1.0) + 10.0); }
  INT4 Right() const { return i2 - i1 + kPlotStart; }
};

// OBXCLIP: puts c in every column of a..b (b = -999: the column a only) that lies in
// the plot window.
void Clipped(CharRow& row, const Scale& s, INT4 a, INT4 b, char c) {
  if (b == -999) b = a;
  // An empty range puts nothing, as when a whisker has no column of its own beside the hinge.
  for (INT4 col = std::max(a, kPlotStart); col <= std::min(b, s.Right()); ++col) row.Put(col, c);
}

// Draws one group, which must not be empty. OBOXSTAT sorts x in place, and the loops over outlying
// values below rely on that order.
void Box(const BoxplotState& st, std::vector<double>& x, const Scale& s, const char* label, WorkArea&) {
  const INT4 n = static_cast<INT4>(x.size());
  double median, hl, hu, la, ua, step;
  INT4 lr, ur;
  OBOXSTAT(x.data(), n, median, hl, hu, la, ua, lr, ur, step);
  double notchLow = median, notchHigh = median;
  // OMEDCI reports a severe error for fewer than two values, so a single value is drawn without a
  // notch.
  if (st.notch && n >= 2) OMEDCI(x.data(), n, st.alpha, median, notchLow, notchHigh);
  const INT4 width = kGridWidthLimit;
  CharRow edge(width);
  Clipped(edge, s, s.Column(hl), s.Column(hu), '-');
  CharRow middle(width);
  if (label) middle.Put(1, label);
  Clipped(middle, s, s.Column(la), s.Column(hl) - 1, '-');
  Clipped(middle, s, s.Column(hu), s.Column(ua), '-');
  // Values before rank lr or after rank ur lie beyond the whiskers. With hinges 10 and 14 the step
  // is 6: 21 is past 20 and shows as '*', 27 is past 26 and shows as 'O'.
  for (INT4 i = 1; i < lr; ++i) Clipped(middle, s, s.Column(x[i - 1]), -999, x[i - 1] < hl - 2 * step ? 'O' : '*');
  for (INT4 i = ur + 1; i <= n; ++i) Clipped(middle, s, s.Column(x[i - 1]), -999, x[i - 1] > hu + 2 * step ? 'O' : '*');
  // The order matters where marks share a column: the upper whisker begins in the hinge's own
  // column, and the median is put last.
  Clipped(middle, s, s.Column(hl), -999, 'I');
  Clipped(middle, s, s.Column(hu), -999, 'I');
  if (st.notch && n > 1) {
    Clipped(middle, s, s.Column(notchLow), -999, '(');
    Clipped(middle, s, s.Column(notchHigh), -999, ')');
  }
  Clipped(middle, s, s.Column(median), -999, '+');
  if (st.lineMode == 3) edge.Send();
  middle.Send();
  if (st.lineMode == 3) edge.Send();
}

void ScaleLines(const BoxplotState& st, const Scale& s, WorkArea& WORK) {
  CharRow axis(kGridWidthLimit + 10);
  for (INT4 i = s.i1; i <= s.i2; ++i) axis.Put(kPlotStart + i - s.i1, i % 10 == 0 ? '+' : '-');
  axis.Put(s.Right() + 1, mCharLabel(VT_COL, st.column, WORK));
  axis.Send();
  INT4 before = 1, decimals = 0;
  OUTDIGITS(s.inc, 1, before, decimals);
  for (INT4 i = s.i1; i <= s.i2; ++i) {
    if (i % 10 != 0) continue;
    double v = i * s.inc + s.start;
    // Rounding in i * inc + start can leave a tiny remainder where the label should read zero.
    if (std::fabs(v) < s.inc * 0.01) v = 0.0;
    // The label's eight columns end under its tick: a tick in column 11 has its label in columns 4
    // to 11.
    OUTTAB(kPlotStart + i - s.i1 - 7);
    OUTREAL(v, 8, decimals);
  }
  OUTLINE();
  OUTLINE();
}

// The command line and its subcommands into `s`.
void BoxplotParse(BoxplotState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  // Cleared for this command, since BoxplotExec draws nothing while it is 1.
  pc.SkipExecution = 0;
  if (mArgCount() == 2) {
    mPutError("Use BY subcommand");
  } else if (mArgCount() != 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  } else if (mArgKind(1) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
  }
  if (mErrorCount() > 0) {
    s.failed = true;
    return;
  }
  s.column = mArgRef(1);
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, 9, [&](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
                       SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  if (end != SubcommandEnd::kDone) s.failed = true;
}

// The plot of the command `st` describes.
void BoxplotExec(BoxplotState& st, WorkArea& WORK) {
  if (st.failed || mParsedCommand().SkipExecution == 1 || mErrorCount() > 0) return;
  const INT4 npos = mSessionSwitches().CharGraphWidth;
  // The positions begin in column 11, so npos of them end in column npos + 10: 60 positions need
  // 70 columns, if the output line is that wide.
  INT4 width = std::min({mOutputLine().OutputWidth, kGridWidthLimit, npos + 10});
  OGRIDW(9, width);
  CLEARLINE();
  const INT4 n = mFGetRCRowCt(VT_COL, st.column, 0);
  if (n == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return;
  }
  if (st.levelsGiven && st.byColumn == 0) {
    mPutError("Must use BY subcommand with LEVELS");
    return;
  }
  INT4 byAddress = 0;
  if (st.byColumn != 0) {
    const INT4 byRows = mFGetRCRowCt(VT_COL, st.byColumn, 0);
    if (byRows == 0) REPERR(msg::kNoDataInColumn, sev::kSevere);
    else if (byRows != n) REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    if (mErrorCount() > 0) return;
    // The address is that of the word before the first row, so row r is at address + r.
    byAddress = mFGetRCAddress(VT_COL, st.byColumn, 0);
    if (!st.levelsGiven && !OBXSUBS(WORK, byAddress, n, st.levels, kLevelLimit)) return;
  }
  // Without BY this single level takes every value. With a BY column of missing values it stays
  // empty, and the test for too little data below ends the command.
  if (st.levels.empty()) st.levels.push_back(0);
  // Grouping: each usable value with its level's place in the list.
  const INT4 address = mFGetRCAddress(VT_COL, st.column, 0);
  // groups[k] belongs to levels[k] throughout.
  std::vector<std::vector<double>> groups(st.levels.size());
  INT4 other = 0, used = 0;
  for (INT4 r = 1; r <= n; ++r) {
    const double v = WORK.Word(address + r);
    if (v == kMissingValue) continue;
    size_t level = 0;
    if (st.byColumn != 0) {
      const double b = WORK.Word(byAddress + r);
      if (b == kMissingValue) continue;
      const auto at = std::find(st.levels.begin(), st.levels.end(), static_cast<INT4>(std::round(b)));
      if (at == st.levels.end()) {
        // Reached only with typed LEVELS, because OBXSUBS lists every subscript the column holds.
        ++other;
        continue;
      }
      level = static_cast<size_t>(at - st.levels.begin());
    }
    groups[level].push_back(v);
    ++used;
  }
  if (other > 0) {
    OUTTAB(9);
    mPutText("NOTE -- ");
    OUTINT(other, 5);
    mPutText(" observations with other subscripts.");
    OUTLINE();
  }
  // Counted over all levels together; a single level may still have one value or none.
  if (used < 2) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return;
  }
  OUTLINE();
  SHOWSESS();
  PUTTITLE();
  // Started the wrong way round, so that the first value replaces both.
  double low = kMissingValue, high = -kMissingValue;
  for (const auto& g : groups)
    for (double v : g) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  // A typed bound replaces the data's own, and values beyond it are clipped from the drawing but
  // still count in the box statistics.
  if (StartGiven(st)) low = st.start;
  if (EndGiven(st)) high = st.end;
  Scale s;
  s.inc = st.increment;
  INT4 positions = npos;
  OSCALE(StartGiven(st) ? 1 : 0, low, high, positions, s.inc, s.start, s.i1, s.i2);
  if (st.byColumn != 0) {
    const std::string name = mCharLabel(VT_COL, st.byColumn, WORK);
    mPutText(name);
    OUTLINE();
  }
  for (size_t k = 0; k < st.levels.size(); ++k) {
    OUTLINE();
    const std::string label = mCharLabel(1, st.levels[k], WORK);
    const char* shown = st.levels.size() > 1 ? label.c_str() : nullptr;
    if (!groups[k].empty()) {
      Box(st, groups[k], s, shown, WORK);
      continue;
    }
    // A level without values takes as many rows as a box would, with only its label shown.
    if (st.lineMode == 3) OUTLINE();
    CharRow middle(kGridWidthLimit);
    if (shown) middle.Put(1, shown);
    middle.Send();
    if (st.lineMode == 3) OUTLINE();
  }
  ScaleLines(st, s, WORK);
}

}  // namespace

void BOXPLOTCMD(WorkArea& WORK) {
  BoxplotState options;
  BoxplotParse(options, WORK);
  BoxplotExec(options, WORK);
}

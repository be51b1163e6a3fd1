// The stem-and-leaf display: arguments, subcommands, the scale of each column and
// the header of each group (see StemAndLeaf.h; the lines are in StemDisplay.cpp).
#include "graph/chargraph/StemAndLeaf.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/NiceStep.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns a stem-and-leaf command into one display for each column, or for each BY group of a
// column. STPARSE fills a StemState and STEXEC acts on it, doing nothing once the parse has set
// its failed flag. STEXEC checks the lengths of all columns before it prints any display, then
// lets STSCALE choose a single scale from the whole column. That scale goes to STHEAD and STDISP
// for every group, so the groups of a column can be compared line by line.
constexpr INT4 kColumnLimit = 100;
constexpr INT4 kSubcommandLimit = 10000;
constexpr INT4 kLineLimit = 50;  // an INCREMENT is raised until fewer lines result

// Keywords are packed in cells of four characters, hence the two blanks after BY. The cell number,
// from 1, is what the callback in STPARSE receives, and kPatterns has one entry per cell in the
// same order.
constexpr char kKeywords[] = "TRIMBY  INCR";
constexpr INT4 kPatterns[] = {0, 1928, 1113};
constexpr std::array<double, 4> kLineTable = {1.0, 2.0, 5.0, 10.0};

// The non-missing values of column c among the rows given (all rows when empty).
std::vector<double> Gather(INT4 c, std::span<const INT4> rows, INT4 rowCount, WorkArea& WORK) {
  // The address is that of row 0, so row r, counted from 1, is at address + r.
  const INT4 address = mFGetRCAddress(VT_COL, c, 0);
  std::vector<double> values;
  auto take = [&](INT4 row) {
    const double v = WORK.Word(address + row);
    if (v != kMissingValue) values.push_back(v);
  };
  if (rows.empty()) {
    for (INT4 r = 1; r <= rowCount; ++r) take(r);
  } else {
    for (INT4 r : rows) take(r);
  }
  return values;
}

// NICESTEP gives a line width as mantissa times power. A width of 0.5, as 5 times 0.1, becomes a
// leaf unit of 0.1 with 5 leaf units to a line.
void ChooseLines(double high, double low, INT4 wanted, INT4 zeroLine, StemScale& s) {
  INT4 lines = 0;
  double mantissa = 0.0, power = 0.0, interval = 0.0;
  NICESTEP(high, low, kLineTable.data(), static_cast<INT4>(kLineTable.size()), wanted, zeroLine, lines, mantissa,
           power, interval);
  s.leafUnit = power;
  s.lineFactor = static_cast<INT4>(std::lround(mantissa));
  s.lineCount = lines;
}

// Whether the line count of the range high..low (in line widths) can be formed
// and may come out below the limit. The integer parts narrow the range by less
// than 2, so a range of kLineLimit + 1 widths or more reaches the limit anyway and
// is turned down before its parts are formed (a far value would overflow them).
bool LinesCountable(double high, double low) {
  constexpr double kPartLimit = 1.0E9;
  return high - low < kLineLimit + 1 && std::fabs(high) < kPartLimit && std::fabs(low) < kPartLimit;
}

// With trimming, the range comes from OBOXSTAT and leaves out the values STDISP lists on LO and HI
// lines, so outliers do not stretch the scale. It works on a copy because the caller still needs
// the values in row order. Fewer than 3 values are not trimmed, the same limit as in STDISP.
StemScale STSCALE(INT4 c, const std::vector<double>& values, INT4 rowCount, StemState& st, WorkArea& WORK) {
  StemScale s;
  const INT4 N = static_cast<INT4>(values.size());
  if (N == 0) return s;
  double low = 0.0, high = 0.0;
  if (st.trim && N >= 3) {
    std::vector<double> sorted = values;
    double median, lh, uh, step;
    INT4 lr, ur;
    OBOXSTAT(sorted.data(), N, median, lh, uh, low, high, lr, ur, step);
  } else {
    CMINMX(c, low, high, WORK);
  }
  // The target grows with the logarithm of the row count: 50 rows ask for 17 lines, while 100 rows
  // would give 20 and are held to 18. The caller skips empty columns, so the logarithm is finite.
  INT4 wanted = static_cast<INT4>(std::round(10.0 * std::log10(static_cast<double>(rowCount))));
  wanted = std::clamp(wanted, 3, 18);
  // A constant column would have a range of zero. For a column of 50s the test value is about
  // 50.005, so high becomes 51.005 and a single line is asked for.
  const double nearlyEqual = low + 0.0001 * std::fabs(low) + 1.0E-9;
  if (high <= nearlyEqual) {
    wanted = 1;
    high = low + 0.0001 * std::fabs(low) + 1.0;
  }
  if (!st.incrementGiven) {
    ChooseLines(high, low, wanted, 1, s);
    return s;
  }
  bool told = false;
  for (;;) {
    // The requested width is posed as one line covering 0 to just under the increment, so it too
    // ends up as a line factor times a power of ten.
    ChooseLines(st.increment * 0.99999, 0.0, 1, 0, s);
    const double width = s.lineFactor * s.leafUnit;
    if (LinesCountable(high / width, low / width)) {
      // For values from 12 to 87 and a width of 5 this gives 17 - 2 + 1 = 16 lines.
      s.lineCount = INTRND(high / width) - INTRND(low / width) + 1;
      if (s.lineCount < kLineLimit) return s;
    }
    if (!told) {
      mPutText("* INCREMENT specified was too small");
      OUTLINE();
      told = true;
    }
    // Growing by a tenth ends the loop once the width is large enough. For values from 0 to 400, a
    // width of 5 is turned down at 80 widths, while a width of 10 gives 41 lines and passes.
    st.increment *= 1.1;
  }
}

// The group's first row in the group order (for its BY values).
std::vector<INT4> FirstRows(WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  std::vector<INT4> first;
  INT4 position = 1;
  for (INT4 g = 1; g <= pc.ByGroupCount; ++g) {
    // ByOrder lists the rows group after group, counted from 1. With group sizes 3 and 2 the first
    // rows are at positions 1 and 4.
    first.push_back(WORK.Int(pc.ByOrder + position));
    position += WORK.Int(pc.BySizes + g);
  }
  return first;
}

void STHEAD(INT4 c, const StemScale& s, INT4 N, INT4 missing, bool trim, bool byGiven, INT4 group,
            const std::vector<INT4>& firstRows, WorkArea& WORK) {
  if (N == 0) {
    REPERR(msg::kGroupAllMissing, sev::kNote);
    OUTLINE();
    return;
  }
  const ParsedCommand& pc = mParsedCommand();
  const INT4 byColumns = byGiven ? pc.ByColumnCount : 0;
  OUTLINE();
  // The 4 extra lines for trimming are the LO line with the blank after it and the HI line with
  // the blank before it.
  OUTPAGE(s.lineCount + 4 + (trim ? 4 : 0));
  if (byColumns >= 2) {
    OUTBYVALS(group, 1, byColumns, WORK, firstRows.data());
    OUTLINE();
  }
  mPutText("Stem-and-leaf of ");
  char label[9];
  VARLBL(VT_COL, c, FSTRING{label, 8}, 8, 8, 1, -1, WORK, WORK);
  mPutText(std::string_view(label, 8));
  if (byColumns == 1) {
    OUTSKIP(2);
    OUTBYVALS(group, 1, 1, WORK, firstRows.data());
  }
  // A single BY value shares the title line and pushes the counts to the right; two or more have
  // had a line of their own above.
  const INT4 countsColumn = byColumns == 1 ? 44 : 28;
  // N and N* share the width of the larger count so that their digits line up.
  const INT4 width = NDIGIT(std::max(N, missing));
  OUTTAB(countsColumn);
  mPutText("N  = ");
  OUTINT(N, width);
  OUTLINE();
  mPutText("Leaf Unit = ");
  OUTFIXED(s.leafUnit, 0, 2);
  if (missing > 0) {
    OUTTAB(countsColumn);
    mPutText("N* = ");
    OUTINT(missing, width);
  }
  OUTLINE();
  OUTLINE();
  OUTLINE();
}

}  // namespace

void STPARSE(StemState& st, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  if (mArgCount() < 1 || mArgCount() > kColumnLimit) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    st.failed = true;
    return;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      st.failed = true;
      return;
    }
    st.columns.push_back(mArgRef(i));
  }
  if (!mSubcommandsFollow()) return;
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, 3,
      [&](INT4 keyword) {
        if (keyword == 1) st.trim = true;
        // BY counts only when the interpreter has BY columns, because STEXEC then reads the group
        // sizes and row order from the parsed command.
        if (keyword == 2) st.byGiven = mParsedCommand().ByColumnCount > 0;
        if (keyword == 3) {
          st.increment = ARGREAL(1, WORK);
          st.incrementGiven = true;
        }
        return SubcommandVerdict::kAccepted;
      },
      WORK, SubcommandPreset::kCharGraph, {kSubcommandLimit, kListJustEnds});
  if (end != SubcommandEnd::kDone) st.failed = true;
}

void STEXEC(StemState& st, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  if (st.failed || pc.SkipExecution == 1 || mErrorCount() > 0) return;
  SHOWSESS();
  // BY wins over TRIM. This has to be settled before STSCALE and STHEAD read the flag.
  if (st.byGiven && st.trim) {
    mPutText("* NOTE * Cannot use both BY and TRIM");
    OUTLINE();
    st.trim = false;
  }
  bool anyRows = false;
  for (INT4 c : st.columns) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    // The group order holds row numbers for ByRows rows, so a column of another length cannot be
    // split by it.
    if (st.byGiven && rows != pc.ByRows) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return;
    }
    anyRows = anyRows || rows > 0;
  }
  // The command is refused only when every column is empty; one empty column among others gets a
  // note in the loop below and is skipped.
  if (!anyRows) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return;
  }
  PUTTITLE();
  const std::vector<INT4> firstRows = st.byGiven ? FirstRows(WORK) : std::vector<INT4>{};
  for (INT4 c : st.columns) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kNote);
      continue;
    }
    const std::vector<double> all = Gather(c, {}, rows, WORK);
    const StemScale scale = STSCALE(c, all, rows, st, WORK);
    const INT4 groups = st.byGiven ? pc.ByGroupCount : 1;
    INT4 position = 1;
    for (INT4 g = 1; g <= groups; ++g) {
      std::vector<INT4> groupRows;
      INT4 size = rows;
      if (st.byGiven) {
        size = WORK.Int(pc.BySizes + g);
        for (INT4 p = 0; p < size; ++p) groupRows.push_back(WORK.Int(pc.ByOrder + position + p));
        position += size;
      }
      // Each group gets its own copy because STDISP sorts the values in place.
      std::vector<double> values = st.byGiven ? Gather(c, groupRows, rows, WORK) : all;
      const INT4 N = static_cast<INT4>(values.size());
      STHEAD(c, scale, N, size - N, st.trim, st.byGiven, g, firstRows, WORK);
      if (N > 0) STDISP(values, scale, st.trim, st.incrementGiven);
    }
  }
}

// The options are local, so each command starts from the defaults.
void STEMCMD(WorkArea& WORK) {
  StemState options;
  STPARSE(options, WORK);
  STEXEC(options, WORK);
}

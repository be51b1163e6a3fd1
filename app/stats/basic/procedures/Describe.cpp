// DESC: the eleven descriptive statistics of columns, for every level of an
// optional BY column, printed as a table of two or three row blocks that fit the
// output width; then the histograms, dotplots or boxplots asked for.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GroupPlots.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/procedures/DescribeKernels.h"
#include "stats/basic/procedures/SubcommandLines.h"
#include "worksheet/RowMask.h"

using namespace colcmd;

namespace {

constexpr INT4 kMissingGroup = 32700;
constexpr INT4 kBatchLimit = 100;
constexpr INT4 kLabelWidth = 8;
constexpr INT4 kFieldWidth = 10;

constexpr char kKeywords[] = "BY  DECIMAXIMAX GHISGNHIGDOTGBOX";
constexpr INT4 kKeywordCount = 8;
// BY one column; DECI, MAXI and MAX one number; the graph switches nothing.
constexpr INT4 kPatterns[kKeywordCount] = {11120, 1111, 1111, 1111, 0, 0, 0, 0};
enum Keyword : INT4 { kBy = 1, kDecimals, kMaximum, kMax, kHistogram, kNormalHistogram, kDotplot, kBoxplot };

// The statistics in table order: N, N*, Mean, Median, TrMean, StDev, SE Mean,
// Minimum, Maximum, Q1, Q3.
enum Statistic : INT4 { sN, sNMissing, sMean, sMedian, sTrMean, sStDev, sSeMean, sMinimum, sMaximum, sQ1, sQ3, sCount };
constexpr std::string_view kHeadings[sCount] = {"          N", "         N*", "       Mean", "     Median",
                                                "     TrMean", "      StDev", "    SE Mean", "    Minimum",
                                                "    Maximum", "         Q1", "         Q3"};

struct DescOptions : CommandOptions {
  std::vector<INT4> columns;
  INT4 longest = 0, shortest = 0;
  bool anyMissing = false;
  INT4 byColumn = 0;
  INT4 decimals = -1;
  INT4 maxLevels = 100;
  bool histogram = false, normalHistogram = false, dotplot = false, boxplot = false;
  std::vector<INT4> blockEnds;  // the last statistic of each row block, once chosen
};

void Check(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("DESC    "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// A refused subcommand: typed at the terminal it is ignored and reading goes on;
// otherwise message 24 ends the command. True when reading goes on.
bool Refuse(std::string_view text, INT4 endFlag) {
  mPutError(text);
  if (TypedAgain(endFlag)) return true;
  REPERR(msg::kImpossible, sev::kSevere);
  return false;
}

// Takes the keyword just read; false when reading must stop.
bool TakeKeyword(DescOptions& o, INT4 keyword, INT4 endFlag, WorkArea& WORK) {
  switch (keyword) {
    case kBy: {
      const INT4 c = mArgRef(1);
      const INT4 n = Rows(c);
      if (n == 0) {
        REPERR(msg::kNoDataInColumn, sev::kSevere);
        return false;
      }
      if (n != o.longest || n != o.shortest) return Refuse("Unequal column lengths", endFlag);
      o.byColumn = c;
      return true;
    }
    case kDecimals: {
      const INT4 d = ARGINT(1, WORK);
      if (Failed()) return false;
      if (d >= 7) return Refuse("Illegal argument", endFlag);
      o.decimals = d < 0 ? -1 : d;
      return true;
    }
    case kMaximum:
    case kMax:
      o.maxLevels = ARGINT(1, WORK);
      return !Failed();
    case kHistogram: o.histogram = true; return true;
    case kNormalHistogram: o.normalHistogram = true; return true;
    case kDotplot: o.dotplot = true; return true;
    case kBoxplot: o.boxplot = true; return true;
    default: Check("DESC01"); return false;
  }
}

// Whether the column holds a missing value; its count is kept with the column
// unless a command has just prepared it, and then the values are looked at.
bool HasMissing(INT4 column, INT4 length, WorkArea& WORK) {
  const INT4 count = mFGetRCMissingCt(kColumn, column, 0);
  if (count >= 0) return count > 0;
  const double* x = ColumnValues(column, WORK);
  return std::any_of(x, x + length, mIsMissingValue);
}

// ------------------------------------------------------------------ the levels

// The rows of each level in ascending group number, the rows whose BY value is
// missing last; only the rows the row subset selects.
struct Levels {
  bool allRows = false;      // one level of every row: no row list
  std::vector<INT4> groups;  // the group number of each level
  std::vector<INT4> start;   // level i's rows are rows[start[i] .. start[i + 1] - 1]
  std::vector<INT4> rows;    // row numbers from 1
  INT4 list = 0;             // the BY column's level list (0 without BY)
};

// False when the command must stop (an error is then pending).
bool FormLevels(const DescOptions& o, Levels& levels, WorkArea& WORK) {
  const INT4 n = o.longest;
  const SelectedRows selected(n);
  if (o.byColumn == 0) {
    levels.groups = {0};
    if (mRowMaskCount(n) == n) {
      levels.allRows = true;
      levels.start = {0, n};
      return true;
    }
    levels.rows.reserve(static_cast<size_t>(n));
    for (INT4 r = 1; r <= n; ++r)
      if (selected(r)) levels.rows.push_back(r);
    levels.start = {0, static_cast<INT4>(levels.rows.size())};
    return true;
  }
  const INT4 c = o.byColumn;
  const INT4 width = mFGetRCTextWidth(kColumn, c, 0);
  INT4 L = 0;
  GRPNAM(mFGetRCAddress(kColumn, c, 0), c, n, 0, nullptr, 0, 1, width, 0, nullptr, L, levels.list, WORK);
  if (Failed()) return false;
  // Each selected row's group number (its level; the missing BY value last), then
  // the rows ordered by it with one counting pass.
  std::vector<INT4> code(static_cast<size_t>(n), -1);
  std::vector<INT4> count(static_cast<size_t>(L) + 2, 0);
  for (INT4 r = 1; r <= n; ++r) {
    if (!selected(r)) continue;
    INT4 level = 0;
    GRPCOL(c, r, level, levels.list, WORK);
    const INT4 slot = level > 0 ? level : L + 1;
    code[static_cast<size_t>(r - 1)] = slot;
    ++count[static_cast<size_t>(slot)];
  }
  INT4 used = 0;
  for (INT4 slot = 1; slot <= L + 1; ++slot) used += count[static_cast<size_t>(slot)] > 0 ? 1 : 0;
  if (used > o.maxLevels) {
    mPutError("Too many levels in BY column");
    return false;
  }
  std::vector<INT4> next(static_cast<size_t>(L) + 2, 0);
  INT4 at = 0;
  for (INT4 slot = 1; slot <= L + 1; ++slot) {
    const INT4 size = count[static_cast<size_t>(slot)];
    if (size == 0) continue;
    levels.groups.push_back(slot <= L ? slot : kMissingGroup);
    levels.start.push_back(at);
    next[static_cast<size_t>(slot)] = at;
    at += size;
  }
  levels.start.push_back(at);
  levels.rows.assign(static_cast<size_t>(at), 0);
  for (INT4 r = 1; r <= n; ++r) {
    const INT4 slot = code[static_cast<size_t>(r - 1)];
    if (slot > 0) levels.rows[static_cast<size_t>(next[static_cast<size_t>(slot)]++)] = r;
  }
  return true;
}

// The statistics of one column at one level; the level's nonmissing values are
// gathered into the buffer and summed on the way.
DescStats DescribeColumnLevel(INT4 column, const Levels& levels, size_t level, INT4 decimals, double* buffer,
                              WorkArea& WORK) {
  const double* x = ColumnValues(column, WORK);
  const INT4 length = Rows(column);
  INT4 n = 0, missing = 0;
  double sum = 0.0;
  const auto take = [&](double v) {
    if (mIsMissingValue(v)) {
      ++missing;
    } else {
      buffer[n++] = v;
      sum += v;
    }
  };
  if (levels.allRows) {
    for (INT4 r = 0; r < length; ++r) take(x[r]);
    missing += levels.start[1] - length;  // a shorter column's rows beyond its end
  } else {
    for (INT4 i = levels.start[level]; i < levels.start[level + 1]; ++i) {
      const INT4 r = levels.rows[static_cast<size_t>(i)];
      // A shorter column's rows beyond its end count as missing values.
      take(r <= length ? x[r - 1] : kMissingValue);
    }
  }
  DescStats s = DescribeLevel(std::span<double>(buffer, static_cast<size_t>(n)), sum, missing, decimals);
  s.column = column;
  s.group = levels.groups[level];
  return s;
}

// ------------------------------------------------------------------ the table

// The row blocks for the output width; each entry the last statistic of a block.
std::vector<INT4> ChooseBlocks(bool by, bool missing) {
  const INT4 w = GETOWID();
  const INT4 stats = missing ? sCount : sCount - 1;
  if (kLabelWidth + 3 + (by ? kLabelWidth : 0) + stats * (kFieldWidth + 1) <= w) return {sQ3};
  if (w < (by ? 71 : 62)) return {sMedian, by && missing && w < 62 ? sSeMean : sMaximum, sQ3};
  if (by && missing) return {sTrMean, sQ1, sQ3};
  if (by || missing) return {sStDev, sQ3};
  return {sSeMean, sQ3};
}

double Value(const DescStats& s, INT4 statistic) {
  const double values[sCount] = {s.n,      s.nMissing, s.mean,    s.median,  s.trMean, s.stDev,
                                 s.seMean, s.minimum,  s.maximum, s.q1,      s.q3};
  return values[statistic];
}

void PutLabel(INT4 column, WorkArea& WORK) {
  char text[kLabelWidth];
  const INT4 unused = 0, width = kLabelWidth, nameOrNumber = 1, left = -1;
  VARLBL(kColumn, column, FSTRING{text, kLabelWidth}, unused, width, nameOrNumber, left, WORK, WORK);
  mPutText(std::string_view(text, kLabelWidth));
}

void PutLevel(const DescOptions& o, const Levels& levels, const INT4* format, INT4 group, WorkArea& WORK) {
  if (group == kMissingGroup) {
    mPutText("       *");
    return;
  }
  char text[kLabelWidth];
  const bool isText = format[1] > 0 && format[2] < 0 && format[0] > 0;
  const INT4 width = kLabelWidth, align = kAlignRight, mode = isText ? 1 : 0;
  FMTNUM(o.byColumn, group, levels.list, FSTRING{text, kLabelWidth}, width, align, mode, format, WORK);
  mPutText(std::string_view(text, kLabelWidth));
}

void DESCPRINT(DescOptions& o, const Levels& levels, const std::vector<DescStats>& table, INT4 columns,
               WorkArea& WORK) {
  const bool by = o.byColumn != 0;
  if (o.blockEnds.empty()) o.blockEnds = ChooseBlocks(by, o.anyMissing);
  INT4 format[kColumnFormatWords] = {};
  if (by) COLFMT(o.byColumn, format, WORK);
  const INT4 L = static_cast<INT4>(levels.groups.size());
  const INT4 rows = columns * L;
  const INT4 blocks = static_cast<INT4>(o.blockEnds.size());
  OUTPAGE((rows + 1) * blocks);
  INT4 first = sN;
  for (INT4 b = 0; b < blocks; ++b) {
    if (b > 0) OUTPAGE(rows + 1);
    OUTLINE();
    mPutText("Variable   ");
    if (by) PutLabel(o.byColumn, WORK);
    const INT4 last = o.blockEnds[static_cast<size_t>(b)];
    for (INT4 s = first; s <= last; ++s)
      if (s != sNMissing || o.anyMissing) mPutText(kHeadings[s]);
    OUTLINE();
    for (INT4 i = 0; i < rows; ++i) {
      const DescStats& st = table[static_cast<size_t>(i)];
      if (i % L == 0)
        PutLabel(static_cast<INT4>(st.column), WORK);
      else
        OUTSKIP(kLabelWidth);
      OUTSKIP(3);
      if (by) PutLevel(o, levels, format, static_cast<INT4>(st.group), WORK);
      for (INT4 s = first; s <= last; ++s) {
        if (s == sNMissing && !o.anyMissing) continue;
        OUTSKIP(1);
        if (s == sN || s == sNMissing) {
          OUTINT(static_cast<INT4>(std::lround(Value(st, s))), kFieldWidth);
        } else {
          OUTREAL(Value(st, s), kFieldWidth, static_cast<INT4>(st.decimals));
        }
      }
      OUTLINE();
    }
    first = last + 1;
  }
  OUTLINE();
}

}  // namespace

namespace {

bool ReadCommand(DescOptions& o, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n == 0) return Fail(msg::kTooFewArguments), false;
  for (INT4 i = 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), false;
    const INT4 c = mArgRef(i);
    if (mFGetRCTextWidth(kColumn, c, 0) > 0) return Fail(msg::kNumericExpected), false;
    const INT4 length = Rows(c);
    o.longest = i == 1 ? length : std::max(o.longest, length);
    o.shortest = i == 1 ? length : std::min(o.shortest, length);
    if (HasMissing(c, length, WORK)) o.anyMissing = true;
    o.columns.push_back(c);
  }
  return subc::LastChar() != ';' ||
         NotCancelled(mReadSubcommands(
             kKeywords, kPatterns, kKeywordCount,
             [&o, &WORK](INT4 keyword) {
               const INT4 endFlag = LineEndFlag();
               return LineVerdict(TakeKeyword(o, keyword, endFlag, WORK), endFlag);
             },
             WORK, SubcommandPreset::kQuietHelp, kProcedureListLimit));
}

}  // namespace

std::unique_ptr<CommandOptions> DESCPARSE(WorkArea& WORK) {
  return ParsedOptions(ReadCommand, WORK);
}

void DESCEXEC(WorkArea& WORK, CommandOptions& options) {
  DescOptions& o = mOptionsOf<DescOptions>(options);
  SHOWSESS();
  if (mRowMaskCount(o.longest) == 0) return Fail(msg::kNotEnoughData);
  Levels levels;
  if (!FormLevels(o, levels, WORK)) return;
  const size_t L = levels.groups.size();
  INT4 largest = 0;
  for (size_t i = 0; i < L; ++i) largest = std::max(largest, levels.start[i + 1] - levels.start[i]);
  Scratch buffer(std::max(largest, INT4{1}), kWorkDoubles, WORK);
  if (!buffer.ok()) return;
  PUTTITLE();
  const INT4 p = static_cast<INT4>(o.columns.size());
  std::vector<DescStats> table;
  for (INT4 first = 0; first < p; first += kBatchLimit) {
    const INT4 count = std::min(kBatchLimit, p - first);
    table.clear();
    for (INT4 j = first; j < first + count; ++j)
      for (size_t level = 0; level < L; ++level)
        table.push_back(DescribeColumnLevel(o.columns[static_cast<size_t>(j)], levels, level, o.decimals, buffer.doubles(), WORK));
    DESCPRINT(o, levels, table, count, WORK);
  }
  if (o.histogram) DESCHIST(p, o.columns.data(), o.byColumn, 0, 0, kMissingValue, kMissingValue, kMissingValue, WORK);
  if (o.normalHistogram) DESCHIST(p, o.columns.data(), o.byColumn, 1, 0, kMissingValue, kMissingValue, kMissingValue, WORK);
  const INT4 dot = 1, box = 2;
  if (o.dotplot) GDOTBOX(dot, p, o.columns.data(), o.byColumn, WORK);
  if (o.boxplot) GDOTBOX(box, p, o.columns.data(), o.byColumn, WORK);
}

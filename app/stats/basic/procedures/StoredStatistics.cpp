// STAT: descriptive statistics of response columns for every group of rows formed
// by the BY columns, each stored in columns one value per group, with the groups'
// BY values, labels and level numbers on request. Nothing is printed when it
// succeeds, and nothing is stored when it refuses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "compute/ColumnAttributes.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/StatQuartiles.h"
#include "stats/basic/procedures/SubcommandLines.h"
#include "worksheet/RowMask.h"

using namespace colcmd;

namespace {

constexpr INT4 kStoring = 4;
constexpr INT4 kLongestLabel = 80;

// The 29 keywords in table order; the reader numbers them 1 to 29.
constexpr char kKeywords[] =
    "MEANSUMSMINIMAXISTDEN   NMISCOUNSSQ MEDIPROPQONEQTHRSKEWKURTRANGIQRAVARISEMECUMNPERCCUMPMSSDBY  NOEMMISSGLABGIDSGVAL";
constexpr INT4 kKeywordCount = 29;
enum Stat : INT4 {
  kMean, kSums, kMinimum, kMaximum, kStDev, kN, kNMissing, kCount, kSsq, kMedian, kProportion, kQ1, kQ3,
  kSkewness, kKurtosis, kRange, kIqr, kVariance, kSeMean, kCumN, kPercent, kCumPercent, kMssd,
  kBy, kNoEmpty, kMissing, kGroupLabels, kGroupIds, kGroupValues
};
// Statistics, PROP and group storage take one or more columns (BY never builds
// the interpreter's own BY groups); NOEM and MISS nothing.
constexpr INT4 kList = 1920, kByList = -4, kNothing = 0;
constexpr INT4 kPatterns[kKeywordCount] = {kList, kList, kList,    kList,    kList,    kList,    kList, kList,
                                           kList, kList, kList,    kList,    kList,    kList,    kList, kList,
                                           kList, kList, kList,    kList,    kList,    kList,    kList, kByList,
                                           kNothing, kNothing, kList, kList, kList};
constexpr INT4 kStatisticCount = kMssd + 1;

constexpr bool IsCountType(INT4 s) {
  return s == kN || s == kNMissing || s == kCount || s == kCumN || s == kPercent || s == kCumPercent;
}

struct StatOptions : CommandOptions {
  std::vector<INT4> responses;
  INT4 rows = 0;
  INT4 storageCount = 1;
  std::vector<INT4> lists[kStatisticCount];  // storage columns per statistic, empty = not asked
  std::vector<INT4> by;
  std::vector<INT4> labels, ids, values;  // GLAB, GIDS, GVAL
  bool includeEmpty = true;
  bool missingGroup = false;
  bool anyStatistic = false;
};

std::vector<INT4> ColumnArguments() {
  std::vector<INT4> columns;
  for (INT4 i = 1; i <= mArgCount(); ++i) columns.push_back(mArgRef(i));
  return columns;
}

// The current subcommand's columns as a storage list of `expected` columns (any
// number when expected is 0). False after the count message.
bool STATSTORELIST(INT4 expected, std::vector<INT4>& list) {
  if (expected >= 1 && mArgCount() != expected) {
    mPutText("* ERROR * Specify ");
    OUTINT(expected, 0);
    mPutForcedLine(" column(s) for storage.");
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  list = ColumnArguments();  // a later subcommand for the same statistic wins
  return true;
}

// Takes keyword `s`; false when it was refused.
bool TakeKeyword(StatOptions& o, INT4 s) {
  const INT4 responses = static_cast<INT4>(o.responses.size());
  switch (s) {
    case kProportion: mPutError("Subcommand not yet implemented."); return false;
    case kBy: {
      std::vector<INT4> by = ColumnArguments();
      for (const INT4 c : by) {
        const INT4 n = Rows(c);
        if (n == 0) {
          REPERR(msg::kNoDataInColumn, sev::kSevere);
          return false;
        }
        if (o.responses.empty() && o.rows == 0) o.rows = n;
        if (n != o.rows) {
          REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
          return false;
        }
      }
      o.by = std::move(by);
      return true;
    }
    case kNoEmpty: o.includeEmpty = false; return true;
    case kMissing: o.missingGroup = true; return true;
    case kGroupLabels: return o.anyStatistic |= STATSTORELIST(0, o.labels), true;
    case kGroupIds: return o.anyStatistic |= STATSTORELIST(0, o.ids), true;
    case kGroupValues: return o.anyStatistic |= STATSTORELIST(0, o.values), true;
    default: break;
  }
  if (s < 0 || s >= kStatisticCount) {
    OUTASSERT(FSTRING{const_cast<char*>("MISC    "), 8}, 8, FSTRING{const_cast<char*>("STAT01"), 6}, 6);
    return false;
  }
  if (!IsCountType(s) && responses == 0) {
    mPutError("Not valid without response variables.");
    return false;
  }
  if (!STATSTORELIST(IsCountType(s) ? o.storageCount : responses, o.lists[s])) return false;
  o.anyStatistic = true;
  return true;
}

// The statistics of one response in one group.
struct GroupStats {
  double value[kStatisticCount];
};

// The rows and BY levels of one group.
struct RowGroup {
  std::vector<INT4> rows;
  std::vector<INT4> levels;
};

// What STAT works from once the request is checked: the rows used, the responses'
// values, the groups, and each BY column's level list and format.
struct StatRun {
  std::vector<INT4> rows;
  std::vector<std::vector<double>> responses;
  std::vector<RowGroup> groups;
  std::vector<INT4> levelLists;
  std::vector<std::vector<INT4>> formats;
};

// Refuses a request with nothing to compute or with group storage that does not
// name a column per BY column; group storage without BY columns is dropped with a
// note. False when refused.
bool CheckRequest(StatOptions& o) {
  if (o.responses.empty() && o.by.empty()) return mPutError("Specify at least one response or BY variable."), false;
  if (!o.anyStatistic) return mPutError("Specify at least one statistic to compute."), false;
  const INT4 c = static_cast<INT4>(o.by.size());
  if (c == 0 && (!o.labels.empty() || !o.ids.empty() || !o.values.empty())) {
    o.labels.clear();
    o.ids.clear();
    o.values.clear();
    mPutForcedLine("* NOTE * No grouping information will be stored because");
    mPutForcedLine("       * there are no BY variables.");
  }
  for (const auto* list : {&o.labels, &o.ids, &o.values}) {
    if (!list->empty() && static_cast<INT4>(list->size()) != c) {
      mPutForcedLine("* ERROR * When storing grouping information, specify a column");
      mPutForcedLine("        * for each BY variable.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return false;
    }
  }
  return true;
}

// The rows used: selected by the row subset and, unless MISS, without a missing
// BY value.
std::vector<INT4> RowsUsed(const StatOptions& o, WorkArea& WORK) {
  const INT4 n = o.rows, c = static_cast<INT4>(o.by.size());
  std::vector<INT4> rows;
  rows.reserve(static_cast<size_t>(n));
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    if (!selected(r)) continue;
    bool use = true;
    for (INT4 j = 0; j < c && use && !o.missingGroup; ++j) {
      const INT4 b = o.by[static_cast<size_t>(j)];
      use = ISMISS(r, mFGetRCAddress(kColumn, b, 0), mFGetRCTextWidth(kColumn, b, 0), WORK) == 0;
    }
    if (use) rows.push_back(r);
  }
  return rows;
}

// The responses' values, read before any storage column is prepared: a storage
// column may be one of them.
std::vector<std::vector<double>> ResponseValues(const StatOptions& o, WorkArea& WORK) {
  std::vector<std::vector<double>> responses;
  for (const INT4 r : o.responses) {
    const double* x = ColumnValues(r, WORK);
    responses.emplace_back(x, x + o.rows);
  }
  return responses;
}

// The groups: every combination of the BY columns' values among the rows used,
// the first BY column slowest; kept in worksheet order inside a group for MSSD.
// False when the grouping failed.
bool FormGroups(const StatOptions& o, StatRun& run, WorkArea& WORK) {
  const INT4 c = static_cast<INT4>(o.by.size());
  run.levelLists.assign(static_cast<size_t>(c), 0);
  if (c == 0) {
    run.groups.push_back({run.rows, {}});
    return true;
  }
  INT4 N = 0, B = 0, C = 0;
  const INT4 keep = 1, stable = o.lists[kMssd].empty() ? 0 : 1;
  GRPVAL(run.rows.data(), static_cast<INT4>(run.rows.size()), o.by.data(), c, keep, stable, N, B, C, WORK, WORK);
  if (Failed()) return false;
  for (INT4 j = 0; j < c; ++j) run.levelLists[static_cast<size_t>(j)] = WORK.Int(C + j + 1);
  std::vector<INT4> counters(static_cast<size_t>(c) + 1, 0);
  const INT4 cells = GRPFST(B, c, 0, 0, counters.data(), WORK);
  for (INT4 k = 1; k <= cells; ++k) {
    INT4 count = 0, position = 0;
    GRPNXT(B, c, 0, counters.data(), count, position, WORK);
    if (count == 0 && !o.includeEmpty) continue;
    RowGroup g;
    for (INT4 i = 1; i <= count; ++i) g.rows.push_back(WORK.Int(position + i));
    g.levels.assign(counters.begin() + 1, counters.end());
    run.groups.push_back(std::move(g));
  }
  return true;
}

// Every requested storage column, one value per group, and the BY columns'
// formats that the group labels are written in. False when one could not be made.
bool PrepareStorage(const StatOptions& o, StatRun& run, WorkArea& WORK) {
  const INT4 G = static_cast<INT4>(run.groups.size()), c = static_cast<INT4>(o.by.size());
  const auto inputs = [&](INT4 col) {
    return std::find(o.responses.begin(), o.responses.end(), col) != o.responses.end() ||
           std::find(o.by.begin(), o.by.end(), col) != o.by.end();
  };
  for (INT4 s = 0; s < kStatisticCount; ++s)
    for (const INT4 col : o.lists[s])
      if (!PrepareColumn(G, col, inputs(col), WORK)) return false;
  for (const INT4 col : o.ids)
    if (!PrepareColumn(G, col, inputs(col), WORK)) return false;
  std::vector<std::vector<INT4>>& formats = run.formats;
  formats.assign(static_cast<size_t>(c), std::vector<INT4>(kColumnFormatWords, 0));
  for (INT4 j = 0; j < c; ++j) COLFMT(o.by[static_cast<size_t>(j)], formats[static_cast<size_t>(j)].data(), WORK);
  for (INT4 j = 0; j < static_cast<INT4>(o.labels.size()); ++j) {
    const INT4 width = formats[static_cast<size_t>(j)][1];
    if (width > kLongestLabel) {
      OUTASSERT(FSTRING{const_cast<char*>("MISC    "), 8}, 8, FSTRING{const_cast<char*>("STAT02"), 6}, 6);
      return false;
    }
    TXTALC(G, std::max<INT4>(width, 1), o.labels[static_cast<size_t>(j)], WORK);
    if (Failed()) return false;
  }
  for (INT4 j = 0; j < static_cast<INT4>(o.values.size()); ++j) {
    const INT4 b = o.by[static_cast<size_t>(j)], width = mFGetRCTextWidth(kColumn, b, 0);
    const INT4 target = o.values[static_cast<size_t>(j)];
    if (width > 0)
      TXTALC(G, width, target, WORK);
    else
      PrepareColumn(G, target, true, WORK);
    if (Failed()) return false;
  }
  return true;
}

// One pass over a response's values in a group's rows: the mean and the sum of
// squared deviations by Welford's update, the sums, the extremes and the
// successive differences of MSSD (a missing value breaks the chain of pairs);
// the present values kept in scratch when the quartiles are wanted.
struct ResponseSums {
  double mean = 0.0, m2 = 0.0, sum = 0.0, ssq = 0.0, lo = 1.001e18, hi = -1.001e18, d2 = 0.0;
  INT4 count = 0, missing = 0, pairs = 0;
};

ResponseSums SumResponse(const std::vector<double>& x, const std::vector<INT4>& rows, bool keepValues,
                         std::vector<double>& scratch) {
  ResponseSums t;
  double previous = kMissingValue;
  scratch.clear();
  for (const INT4 r : rows) {
    const double v = x[static_cast<size_t>(r - 1)];
    if (mIsMissingValue(v)) {
      ++t.missing;
    } else {
      ++t.count;
      const double d = v - t.mean;
      t.mean += d / t.count;
      t.m2 += (v - t.mean) * d;
      t.sum += v;
      t.ssq += v * v;
      t.lo = std::min(t.lo, v);
      t.hi = std::max(t.hi, v);
      if (!mIsMissingValue(previous)) {
        t.d2 += (v - previous) * (v - previous);
        ++t.pairs;
      }
      if (keepValues) scratch.push_back(v);
    }
    previous = v;
  }
  return t;
}

// Skewness and kurtosis from the standardised values of a group (standard
// deviation s > 0).
void SkewnessAndKurtosis(const std::vector<double>& x, const std::vector<INT4>& rows, double mean, double s,
                         INT4 count, GroupStats& st) {
  double s3 = 0.0, s4 = 0.0;
  for (const INT4 r : rows) {
    const double v = x[static_cast<size_t>(r - 1)];
    if (mIsMissingValue(v)) continue;
    const double z = (v - mean) / s, z2 = z * z;
    s3 += z2 * z;
    s4 += z2 * z2;
  }
  const double m = count;
  if (count > 2) st.value[kSkewness] = m * s3 / ((m - 1) * (m - 2));
  if (count > 3)
    st.value[kKurtosis] =
        m * (m + 1) / ((m - 1) * (m - 2) * (m - 3)) * s4 - 3 * (m - 1) * (m - 1) / ((m - 2) * (m - 3));
}

// The statistics of one response in one group, missing where they do not exist;
// N and N missing count its present and missing values.
GroupStats ResponseStatistics(const StatOptions& o, const std::vector<double>& x, const RowGroup& group,
                              std::vector<double>& scratch) {
  const bool wantQuartiles = !o.lists[kMedian].empty() || !o.lists[kQ1].empty() || !o.lists[kQ3].empty() ||
                             !o.lists[kIqr].empty();
  const bool wantMoments = !o.lists[kSkewness].empty() || !o.lists[kKurtosis].empty();
  GroupStats st;
  std::fill(std::begin(st.value), std::end(st.value), kMissingValue);
  const ResponseSums t = SumResponse(x, group.rows, wantQuartiles, scratch);
  st.value[kN] = t.count;
  st.value[kNMissing] = t.missing;
  if (t.count > 0) {
    st.value[kMean] = t.mean;
    st.value[kSums] = t.sum;
    st.value[kMinimum] = t.lo;
    st.value[kMaximum] = t.hi;
    st.value[kSsq] = t.ssq;
    st.value[kRange] = t.hi - t.lo;
    if (t.count >= 2) {
      st.value[kVariance] = t.m2 / (t.count - 1);
      st.value[kStDev] = std::sqrt(st.value[kVariance]);
      st.value[kSeMean] = st.value[kStDev] / std::sqrt(static_cast<double>(t.count));
    }
  }
  if (t.pairs > 0) st.value[kMssd] = t.d2 / (2.0 * t.pairs);
  const double s = st.value[kStDev];
  if (wantMoments && !mIsMissingValue(s) && s > 0.0) SkewnessAndKurtosis(x, group.rows, t.mean, s, t.count, st);
  if (wantQuartiles && t.count > 0) {
    double q1 = kMissingValue, median = kMissingValue, q3 = kMissingValue, iqr = kMissingValue;
    QUARTILES(scratch.data(), t.count, q1, median, q3, iqr);
    st.value[kQ1] = q1;
    st.value[kMedian] = median;
    st.value[kQ3] = q3;
    st.value[kIqr] = iqr;
  }
  return st;
}

// Group g's statistics of every response (of its rows alone without responses),
// the counts cumulated over the groups, into row g + 1 of the storage columns.
void StoreGroupStatistics(const StatOptions& o, const StatRun& run, INT4 g, std::vector<double>& cumulative,
                          std::vector<double>& scratch, WorkArea& WORK) {
  const RowGroup& group = run.groups[static_cast<size_t>(g)];
  const INT4 rowsInGroup = static_cast<INT4>(group.rows.size()), used = static_cast<INT4>(run.rows.size());
  const INT4 R = static_cast<INT4>(o.responses.size());
  for (INT4 k = 0; k < std::max<INT4>(R, 1); ++k) {
    GroupStats st;
    if (R > 0) {
      st = ResponseStatistics(o, run.responses[static_cast<size_t>(k)], group, scratch);
    } else {
      std::fill(std::begin(st.value), std::end(st.value), kMissingValue);
      st.value[kN] = rowsInGroup;
      st.value[kNMissing] = 0.0;
    }
    const double nValues = st.value[kN];
    double& cum = cumulative[static_cast<size_t>(k)];
    cum += nValues;
    st.value[kCount] = rowsInGroup;
    st.value[kCumN] = cum;
    st.value[kPercent] = 100.0 * nValues / used;
    st.value[kCumPercent] = 100.0 * cum / used;
    for (INT4 s = 0; s < kStatisticCount; ++s) {
      const std::vector<INT4>& list = o.lists[s];
      if (list.empty()) continue;
      ColumnValues(list[static_cast<size_t>(k)], WORK)[g] = st.value[s];
    }
  }
}

// Group g's BY information: per BY column its level number, its value formatted
// as a label, and the value itself.
void StoreGroupBy(const StatOptions& o, const StatRun& run, INT4 g, WorkArea& WORK) {
  const RowGroup& group = run.groups[static_cast<size_t>(g)];
  for (INT4 j = 0; j < static_cast<INT4>(o.by.size()); ++j) {
    const INT4 b = o.by[static_cast<size_t>(j)];
    const INT4 level = group.levels[static_cast<size_t>(j)];
    const INT4 list = run.levelLists[static_cast<size_t>(j)];
    const std::vector<INT4>& format = run.formats[static_cast<size_t>(j)];
    if (!o.ids.empty()) ColumnValues(o.ids[static_cast<size_t>(j)], WORK)[g] = level;
    if (!o.labels.empty()) {
      char text[kLongestLabel];
      std::memset(text, ' ', sizeof text);
      const INT4 width = std::max<INT4>(format[1], 1), align = kAlignLeft, mode = 1;
      FMTNUM(b, level, list, FSTRING{text, kLongestLabel}, width, align, mode, format.data(), WORK);
      TXTPUT(g + 1, o.labels[static_cast<size_t>(j)], width, FSTRING{text, kLongestLabel}, WORK);
    }
    if (!o.values.empty()) {
      const INT4 target = o.values[static_cast<size_t>(j)];
      const INT4 width = mFGetRCTextWidth(kColumn, b, 0);
      if (width > 0) {
        char text[kLongestLabel];
        const INT4 row = static_cast<INT4>(WORK.Word(list + level));  // a text level is a row holding it
        TXTGET(row, b, width, FSTRING{text, kLongestLabel}, WORK);
        TXTPUT(g + 1, target, width, FSTRING{text, kLongestLabel}, WORK);
      } else {
        ColumnValues(target, WORK)[g] = WORK.Word(list + level);
      }
    }
  }
}

bool ReadCommand(StatOptions& o, WorkArea& WORK) {
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), false;
    const INT4 c = mArgRef(i);
    if (mFGetRCTextWidth(kColumn, c, 0) > 0) return Fail(msg::kIllegalTextUse), false;
    const INT4 n = Rows(c);
    if (n == 0) return Fail(msg::kNoDataInColumn), false;
    if (i == 1) o.rows = n;
    if (n != o.rows) return Fail(msg::kColumnLengthsNotEqual), false;
    o.responses.push_back(c);
  }
  o.storageCount = std::max<INT4>(1, static_cast<INT4>(o.responses.size()));
  return subc::LastChar() != ';' ||
         NotCancelled(mReadSubcommands(
             kKeywords, kPatterns, kKeywordCount,
             [&o](INT4 keyword) {
               const INT4 endFlag = LineEndFlag();
               return LineVerdict(TakeKeyword(o, keyword - 1) || TypedAgain(endFlag), endFlag);
             },
             WORK, SubcommandPreset::kQuietHelp, kProcedureListLimit));
}

}  // namespace

std::unique_ptr<CommandOptions> STATSPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kStoring;
  return ParsedOptions(ReadCommand, WORK);
}

void STATSEXEC(WorkArea& WORK, CommandOptions& options) {
  StatOptions& o = mOptionsOf<StatOptions>(options);
  if (!CheckRequest(o)) return;
  StatRun run;
  run.rows = RowsUsed(o, WORK);
  if (run.rows.empty()) return mPutError("No rows to use.");
  run.responses = ResponseValues(o, WORK);
  if (!FormGroups(o, run, WORK) || !PrepareStorage(o, run, WORK)) return;
  std::vector<double> cumulative(static_cast<size_t>(std::max<size_t>(o.responses.size(), 1)), 0.0);
  std::vector<double> scratch;
  for (INT4 g = 0; g < static_cast<INT4>(run.groups.size()); ++g) {
    StoreGroupStatistics(o, run, g, cumulative, scratch, WORK);
    StoreGroupBy(o, run, g, WORK);
  }
  for (INT4 j = 0; j < static_cast<INT4>(o.labels.size()); ++j)
    if (run.formats[static_cast<size_t>(j)][1] != 0)
      mFCopyColValueOrder(o.by[static_cast<size_t>(j)], o.labels[static_cast<size_t>(j)]);
  if (!o.values.empty()) ColumnAttributes(o.by).GiveTo(o.values);
}

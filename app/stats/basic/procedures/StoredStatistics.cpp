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
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/StatQuartiles.h"
#include "stats/basic/procedures/SubcommandLines.h"
#include "worksheet/RowMask.h"

using namespace colcmd;

namespace {

constexpr INT4 kNoData = 3;
constexpr INT4 kColumnExpected = 11;
constexpr INT4 kUnequalLengths = 14;
constexpr INT4 kTextNotAllowed = 94;
constexpr INT4 kStoring = 4;
constexpr INT4 kLongestLabel = 80;

// The 29 keywords in table order; their results are 4 to 32.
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

void ErrorLine(std::string_view text) { OUTERROR(static_cast<INT4>(text.size()), text.data()); }
void Forced(std::string_view text) {
  Put(text);
  OUTFLUSH();
}

std::vector<INT4> ColumnArguments() {
  std::vector<INT4> columns;
  for (INT4 i = 1; i <= GETNARG(); ++i) columns.push_back(ArgNumber(i));
  return columns;
}

// The current subcommand's columns as a storage list of `expected` columns (any
// number when expected is 0). False after the count message.
bool STATSTORELIST(INT4 expected, std::vector<INT4>& list) {
  if (expected >= 1 && GETNARG() != expected) {
    Put("* ERROR * Specify ");
    OUTINT(expected, 0);
    Forced(" column(s) for storage.");
    REPERR(0, kSevere);
    return false;
  }
  list = ColumnArguments();  // a later subcommand for the same statistic wins
  return true;
}

// Takes keyword `s`; false when it was refused.
bool TakeKeyword(StatOptions& o, INT4 s) {
  const INT4 responses = static_cast<INT4>(o.responses.size());
  switch (s) {
    case kProportion: ErrorLine("Subcommand not yet implemented."); return false;
    case kBy: {
      std::vector<INT4> by = ColumnArguments();
      for (const INT4 c : by) {
        const INT4 n = Rows(c);
        if (n == 0) {
          REPERR(kNoData, kSevere);
          return false;
        }
        if (o.responses.empty() && o.rows == 0) o.rows = n;
        if (n != o.rows) {
          REPERR(kUnequalLengths, kSevere);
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
    ErrorLine("Not valid without response variables.");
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

bool ReadCommand(StatOptions& o, WorkArea& WORK) {
  for (INT4 i = 1; i <= GETNARG(); ++i) {
    if (ArgKind(i) != kColumn) return Fail(kColumnExpected), false;
    const INT4 c = ArgNumber(i);
    if (mFGetRCTextWidth(kColumn, c, 0) > 0) return Fail(kTextNotAllowed), false;
    const INT4 n = Rows(c);
    if (n == 0) return Fail(kNoData), false;
    if (i == 1) o.rows = n;
    if (n != o.rows) return Fail(kUnequalLengths), false;
    o.responses.push_back(c);
  }
  o.storageCount = std::max<INT4>(1, static_cast<INT4>(o.responses.size()));
  return subc::LastChar() != ';' ||
         ReadSubcommandLines(kKeywords, kPatterns, kKeywordCount, WORK, [&o](INT4 keyword, INT4 endFlag) {
           return TakeKeyword(o, keyword - 4) || TypedAgain(endFlag);
         });
}

}  // namespace

std::unique_ptr<CommandOptions> STATSPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kStoring;
  return ParsedOptions(ReadCommand, WORK);
}

void STATSEXEC(WorkArea& WORK, CommandOptions& options) {
  StatOptions& o = mOptionsOf<StatOptions>(options);
  if (o.responses.empty() && o.by.empty()) return ErrorLine("Specify at least one response or BY variable.");
  if (!o.anyStatistic) return ErrorLine("Specify at least one statistic to compute.");
  const INT4 c = static_cast<INT4>(o.by.size());
  if (c == 0 && (!o.labels.empty() || !o.ids.empty() || !o.values.empty())) {
    o.labels.clear();
    o.ids.clear();
    o.values.clear();
    Forced("* NOTE * No grouping information will be stored because");
    Forced("       * there are no BY variables.");
  }
  for (const auto* list : {&o.labels, &o.ids, &o.values}) {
    if (!list->empty() && static_cast<INT4>(list->size()) != c) {
      Forced("* ERROR * When storing grouping information, specify a column");
      Forced("        * for each BY variable.");
      REPERR(0, kSevere);
      return;
    }
  }

  // The rows used: selected by the row subset and, unless MISS, without a missing
  // BY value.
  const INT4 n = o.rows;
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
  if (rows.empty()) return ErrorLine("No rows to use.");
  const INT4 used = static_cast<INT4>(rows.size());

  // The responses' values are read before any storage column is prepared: a
  // storage column may be one of them.
  std::vector<std::vector<double>> responses;
  for (const INT4 r : o.responses) {
    const double* x = ColumnValues(r, WORK);
    responses.emplace_back(x, x + n);
  }

  // The groups: every combination of the BY columns' values among the rows used,
  // the first BY column slowest; kept in worksheet order inside a group for MSSD.
  struct Group {
    std::vector<INT4> rows;
    std::vector<INT4> levels;
  };
  std::vector<Group> groups;
  std::vector<INT4> lists(static_cast<size_t>(c), 0);  // each BY column's level list
  if (c == 0) {
    groups.push_back({rows, {}});
  } else {
    INT4 N = 0, B = 0, C = 0;
    const INT4 keep = 1, stable = o.lists[kMssd].empty() ? 0 : 1;
    GRPVAL(rows.data(), used, o.by.data(), c, keep, stable, N, B, C, WORK, WORK);
    if (Failed()) return;
    for (INT4 j = 0; j < c; ++j) lists[static_cast<size_t>(j)] = WORK.Int(C + j + 1);
    std::vector<INT4> counters(static_cast<size_t>(c) + 1, 0);
    const INT4 cells = GRPFST(B, c, 0, 0, counters.data(), WORK);
    for (INT4 k = 1; k <= cells; ++k) {
      INT4 count = 0, position = 0;
      GRPNXT(B, c, 0, counters.data(), count, position, WORK);
      if (count == 0 && !o.includeEmpty) continue;
      Group g;
      for (INT4 i = 1; i <= count; ++i) g.rows.push_back(WORK.Int(position + i));
      g.levels.assign(counters.begin() + 1, counters.end());
      groups.push_back(std::move(g));
    }
  }
  const INT4 G = static_cast<INT4>(groups.size());

  // Every requested storage column, one value per group.
  const auto inputs = [&](INT4 col) {
    return std::find(o.responses.begin(), o.responses.end(), col) != o.responses.end() ||
           std::find(o.by.begin(), o.by.end(), col) != o.by.end();
  };
  for (INT4 s = 0; s < kStatisticCount; ++s)
    for (const INT4 col : o.lists[s])
      if (!PrepareColumn(G, col, inputs(col), WORK)) return;
  for (const INT4 col : o.ids)
    if (!PrepareColumn(G, col, inputs(col), WORK)) return;
  std::vector<std::vector<INT4>> formats(static_cast<size_t>(c), std::vector<INT4>(kColumnFormatWords, 0));
  for (INT4 j = 0; j < c; ++j) COLFMT(o.by[static_cast<size_t>(j)], formats[static_cast<size_t>(j)].data(), WORK);
  for (INT4 j = 0; j < static_cast<INT4>(o.labels.size()); ++j) {
    const INT4 width = formats[static_cast<size_t>(j)][1];
    if (width > kLongestLabel) {
      OUTASSERT(FSTRING{const_cast<char*>("MISC    "), 8}, 8, FSTRING{const_cast<char*>("STAT02"), 6}, 6);
      return;
    }
    TXTALC(G, std::max<INT4>(width, 1), o.labels[static_cast<size_t>(j)], WORK);
    if (Failed()) return;
  }
  for (INT4 j = 0; j < static_cast<INT4>(o.values.size()); ++j) {
    const INT4 b = o.by[static_cast<size_t>(j)], width = mFGetRCTextWidth(kColumn, b, 0);
    const INT4 target = o.values[static_cast<size_t>(j)];
    if (width > 0)
      TXTALC(G, width, target, WORK);
    else
      PrepareColumn(G, target, true, WORK);
    if (Failed()) return;
  }

  const bool wantQuartiles = !o.lists[kMedian].empty() || !o.lists[kQ1].empty() || !o.lists[kQ3].empty() ||
                             !o.lists[kIqr].empty();
  const bool wantMoments = !o.lists[kSkewness].empty() || !o.lists[kKurtosis].empty();
  const double miss = GETMISS();
  const INT4 R = static_cast<INT4>(o.responses.size());
  std::vector<double> cumulative(static_cast<size_t>(std::max<INT4>(R, 1)), 0.0);
  std::vector<double> scratch;
  for (INT4 g = 0; g < G; ++g) {
    const Group& group = groups[static_cast<size_t>(g)];
    const INT4 rowsInGroup = static_cast<INT4>(group.rows.size());
    for (INT4 k = 0; k < std::max<INT4>(R, 1); ++k) {
      GroupStats st;
      std::fill(std::begin(st.value), std::end(st.value), miss);
      double nValues = rowsInGroup, nMissing = 0.0;
      if (R > 0) {
        const std::vector<double>& x = responses[static_cast<size_t>(k)];
        double mean = 0.0, m2 = 0.0, sum = 0.0, ssq = 0.0, lo = 1.001e18, hi = -1.001e18, d2 = 0.0;
        INT4 count = 0, missing = 0, pairs = 0;
        double previous = miss;
        scratch.clear();
        for (const INT4 r : group.rows) {
          const double v = x[static_cast<size_t>(r - 1)];
          if (IsMissing(v)) {
            ++missing;
          } else {
            ++count;
            const double d = v - mean;
            mean += d / count;
            m2 += (v - mean) * d;
            sum += v;
            ssq += v * v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            if (!IsMissing(previous)) {
              d2 += (v - previous) * (v - previous);
              ++pairs;
            }
            if (wantQuartiles) scratch.push_back(v);
          }
          previous = v;  // a missing value breaks the chain of successive pairs
        }
        nValues = count;
        nMissing = missing;
        if (count > 0) {
          st.value[kMean] = mean;
          st.value[kSums] = sum;
          st.value[kMinimum] = lo;
          st.value[kMaximum] = hi;
          st.value[kSsq] = ssq;
          st.value[kRange] = hi - lo;
          if (count >= 2) {
            st.value[kVariance] = m2 / (count - 1);
            st.value[kStDev] = std::sqrt(st.value[kVariance]);
            st.value[kSeMean] = st.value[kStDev] / std::sqrt(static_cast<double>(count));
          }
        }
        if (pairs > 0) st.value[kMssd] = d2 / (2.0 * pairs);
        const double s = st.value[kStDev];
        if (wantMoments && !IsMissing(s) && s > 0.0) {
          double s3 = 0.0, s4 = 0.0;
          for (const INT4 r : group.rows) {
            const double v = x[static_cast<size_t>(r - 1)];
            if (IsMissing(v)) continue;
            const double z = (v - mean) / s, z2 = z * z;
            s3 += z2 * z;
            s4 += z2 * z2;
          }
          const double m = count;
          if (count > 2) st.value[kSkewness] = m * s3 / ((m - 1) * (m - 2));
          if (count > 3)
            st.value[kKurtosis] = m * (m + 1) / ((m - 1) * (m - 2) * (m - 3)) * s4 -
                                  3 * (m - 1) * (m - 1) / ((m - 2) * (m - 3));
        }
        if (wantQuartiles && count > 0) {
          double q1 = miss, median = miss, q3 = miss, iqr = miss;
          QUARTILES(scratch.data(), count, q1, median, q3, iqr);
          st.value[kQ1] = q1;
          st.value[kMedian] = median;
          st.value[kQ3] = q3;
          st.value[kIqr] = iqr;
        }
      }
      double& cum = cumulative[static_cast<size_t>(k)];
      cum += nValues;
      st.value[kN] = nValues;
      st.value[kNMissing] = nMissing;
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
    // The group's BY information.
    for (INT4 j = 0; j < c; ++j) {
      const INT4 b = o.by[static_cast<size_t>(j)];
      const INT4 level = group.levels[static_cast<size_t>(j)];
      const INT4 list = lists[static_cast<size_t>(j)];
      if (!o.ids.empty()) ColumnValues(o.ids[static_cast<size_t>(j)], WORK)[g] = level;
      if (!o.labels.empty()) {
        char text[kLongestLabel];
        std::memset(text, ' ', sizeof text);
        const INT4 width = std::max<INT4>(formats[static_cast<size_t>(j)][1], 1), align = kAlignLeft, mode = 1;
        FMTNUM(b, level, list, FSTRING{text, kLongestLabel}, width, align, mode, formats[static_cast<size_t>(j)].data(),
               WORK);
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
  for (INT4 j = 0; j < static_cast<INT4>(o.labels.size()); ++j)
    if (formats[static_cast<size_t>(j)][1] != 0) mFCopyColValueOrder(o.by[static_cast<size_t>(j)], o.labels[static_cast<size_t>(j)]);
  if (!o.values.empty()) ColumnAttributes(o.by).GiveTo(o.values);
}

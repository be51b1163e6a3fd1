// The Kruskal-Wallis command (see KruskalWallis.h).
//
// The valid values are sorted once with their group numbers; one pass over that
// order ranks them (runs of ties share their mid-rank) and deals them out to their
// groups, whose values then lie in ascending order for the medians. No work is
// done per group over all rows.
#include "stats/tables/KruskalWallis.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {


static_assert(sizeof(KrusValue) == 2 * sizeof(double));

struct Columns {
  INT4 response = 0;
  INT4 factor = 0;
  INT4 n = 0;  // rows used
};

// The argument checks; false after an error of severity 4.
bool KRUSARGS(Columns& c) {
  if (mArgCount() != 2) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return false;
  }
  if (mArgKind(1) != VT_COL || mArgKind(2) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return false;
  }
  c.response = mArgRef(1);
  c.factor = mArgRef(2);
  if (mFGetRCTextWidth(VT_COL, c.response, 0) > 0) {
    REPERR(msg::kNumericExpected, sev::kSevere);
    return false;
  }
  const INT4 ny = mFGetRCRowCt(VT_COL, c.response, 0);
  const INT4 nf = mFGetRCRowCt(VT_COL, c.factor, 0);
  if (ny == 0 || nf == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  if (ny != nf) REPERR(msg::kColumnLengthsNotEqual, sev::kNote);
  c.n = std::min(ny, nf);
  return true;
}

struct Groups {
  INT4 levels = 0;          // L, the factor's level list
  INT4 list = 0;            // D, its index
  INT4 valid = 0;           // N
  INT4 missing = 0;
  std::vector<INT4> count;  // per group present (k entries)
  std::vector<INT4> level;  // its level in the list
};

// A row of the row subset whose response and factor value are both present.
bool Valid(const Columns& c, INT4 r, const double* y, const double* f, INT4 width, WorkArea& WORK) {
  if (!mRowMaskTest(r) || y[r - 1] >= kMissingValue) return false;
  if (width == 0) return f[r - 1] < kMissingValue;
  INT4 sign = 0;
  TXTBLK(c.factor, r, sign, WORK);
  return sign != 0;
}

// The valid and missing counts and the groups present; false after an error. On
// return `codes` holds each row's level - 1 and `slot` maps a level to its group.
bool KRUSGRP(const Columns& c, Groups& g, INT4*& codes, std::vector<INT4>& slot, WorkArea& WORK) {
  const INT4 nf = mFGetRCRowCt(VT_COL, c.factor, 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, c.factor, 0);
  INT4 codeIndex = 0;
  WRKGET(nf, kWorkIntegers, codeIndex, WORK);
  if (Failed()) return false;
  codes = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(codeIndex + 1));
  std::fill(codes, codes + nf, 0);
  const INT4 allRows = 0, multiplier = 1, addCodes = 1;
  GRPNAM(mFGetRCAddress(VT_COL, c.factor, 0), c.factor, nf, allRows, nullptr, 0, multiplier, width, addCodes, codes,
         g.levels, g.list, WORK);
  if (Failed()) return false;

  std::vector<INT4> perLevel(static_cast<size_t>(g.levels), 0);
  const double* y = mGetRCValuePtr(VT_COL, c.response);
  const double* f = mGetRCValuePtr(VT_COL, c.factor);
  for (INT4 r = 1; r <= c.n; ++r) {
    if (!mRowMaskTest(r)) continue;
    if (!Valid(c, r, y, f, width, WORK)) {
      ++g.missing;
    } else {
      ++g.valid;
      ++perLevel[static_cast<size_t>(codes[r - 1])];
    }
  }
  std::string_view refusal;
  // The groups present, in level order: a list sized for every level, then cut to
  // the groups found.
  INT4 present = 0;
  WRKGET(g.levels, kWorkIntegers, present, WORK);
  if (Failed()) return false;
  INT4 k = 0;
  slot.assign(static_cast<size_t>(g.levels), -1);
  for (INT4 l = 0; l < g.levels; ++l) {
    if (perLevel[static_cast<size_t>(l)] == 0) continue;
    WORK.SetInt(present + k, l + 1);
    slot[static_cast<size_t>(l)] = k++;
  }
  WRKTRIM(k, kWorkIntegers, g.levels, present);
  for (INT4 j = 0; j < k; ++j) {
    const INT4 l = WORK.Int(present + j);
    g.level.push_back(l);
    g.count.push_back(perLevel[static_cast<size_t>(l - 1)]);
  }
  if (g.valid == 0) {
    refusal = "Not enough valid cases";
  } else if (k == 1) {
    refusal = "Only one distinct subscript found";
  }
  if (!refusal.empty()) {
    mPutError(refusal);
    REPERR(msg::kImpossible, sev::kSevere);
    return false;
  }
  return true;
}

double Median(const double* x, INT4 n) { return (x[(n + 1) / 2 - 1] + x[(n + 2) / 2 - 1]) / 2.0; }

// The printed part: title, group rows, H and the notes.
void KRUSOUT(const Columns& c, const Groups& g, const std::vector<double>& medians, const std::vector<double>& rankSums,
             double ties, WorkArea& WORK) {
  const INT4 k = static_cast<INT4>(g.count.size());
  const double N = g.valid;
  const double center = (N + 1.0) / 2.0;
  const double cTies = 1.0 - ties / (N * (N - 1.0) * (N + 1.0));
  if (cTies > 1.0) return mNonparmCheck("525600");

  PUTTITLE();
  if (g.missing > 0) {
    OUTLINE();
    OUTPAGE(k + 8);
    OUTINT(g.valid, 5);
    mPutText(" cases were used");
    OUTLINE();
    OUTINT(g.missing, 5);
    mPutText(" cases contained missing values");
    OUTLINE();
  } else {
    OUTPAGE(k + 5);
  }
  mPutText("Kruskal-Wallis Test on ");
  mNonparmPutLabel(c.response, WORK);
  OUTLINE();
  OUTLINE();
  mNonparmPutLabel(c.factor, WORK);
  mPutText("    N    Median    Ave Rank         Z");
  OUTLINE();

  INT4 d = 0;
  for (const double m : medians) d = std::max(d, mNonparmDigits(m, 4));
  ColumnFormat format{};
  COLFMT(c.factor, format, WORK);
  double h = 0.0;
  for (INT4 j = 0; j < k; ++j) {
    const double nj = g.count[static_cast<size_t>(j)];
    const double meanRank = rankSums[static_cast<size_t>(j)] / nj;
    h += nj * (meanRank - center) * (meanRank - center);
    const double z = (meanRank - center) / std::sqrt((N + 1.0) / 12.0 * (N / nj - 1.0));
    char label[8];
    const INT4 level = g.level[static_cast<size_t>(j)];
    FMTNUM(c.factor, level, g.list, FSTRING{label, 8}, 8, kAlignLeft, 0, format, WORK);
    OUTCHARS(label, 8);
    OUTSKIP(1);
    OUTINT(g.count[static_cast<size_t>(j)], 4);
    OUTSKIP(2);
    OUTREAL(medians[static_cast<size_t>(j)], 8, d);
    OUTSKIP(4);
    OUTREAL(meanRank, 8, 1);
    OUTSKIP(2);
    OUTREAL(z, 8, 2);
    OUTLINE();
  }
  mPutText("Overall ");
  OUTINT(g.valid, 5);
  OUTSKIP(14);
  OUTREAL(center, 8, 1);
  OUTLINE();
  OUTLINE();

  h *= 12.0 / (N * (N + 1.0));
  const bool adjusted = cTies > 0.0 && cTies < 1.0;
  INT4 before = 0, after = 0;
  OUTDIGITS(cTies > 0.0 ? h / cTies : h, 4, before, after);
  const INT4 w = before + 4;
  const auto line = [&](double statistic) {
    mPutText("H =");
    OUTREAL(statistic, w, 2);
    mPutText("  DF = ");
    OUTINT(k - 1, 0);
    mPutText("  P = ");
    OUTREAL(UPTAIL1(k - 1, statistic), 0, 3);
  };
  line(h);
  OUTLINE();
  if (adjusted) {
    line(h / cTies);
    mPutText(" (adjusted for ties)");
    OUTLINE();
  } else if (cTies <= 0.0) {
    REPERR(msg::kAllValuesIdentical, sev::kNote);
  }
  OUTLINE();
  if (*std::min_element(g.count.begin(), g.count.end()) <= 4) {
    mPutText("* NOTE * One or more small samples");
    OUTLINE();
  }
}

void Run(WorkArea& WORK) {
  Columns c;
  if (!KRUSARGS(c)) return;
  Groups g;
  INT4* codes = nullptr;
  std::vector<INT4> slot;
  if (!KRUSGRP(c, g, codes, slot, WORK)) return;

  // KRUSSORT: the valid values with their groups, in ascending order of value.
  const INT4 N = g.valid;
  INT4 keyed = 0, dealt = 0;
  WRKGET(2 * N, kWorkDoubles, keyed, WORK);
  WRKGET(N, kWorkDoubles, dealt, WORK);
  if (Failed()) return;
  KrusValue* v = reinterpret_cast<KrusValue*>(WORK.Words(keyed + 1));
  const double* y = mGetRCValuePtr(VT_COL, c.response);
  const double* f = mGetRCValuePtr(VT_COL, c.factor);
  const INT4 width = mFGetRCTextWidth(VT_COL, c.factor, 0);
  INT4 i = 0;
  for (INT4 r = 1; r <= c.n; ++r) {
    if (!Valid(c, r, y, f, width, WORK)) continue;
    v[i++] = {y[r - 1], slot[static_cast<size_t>(codes[r - 1])], 0};
  }
  std::sort(v, v + N, [](const KrusValue& a, const KrusValue& b) { return a.value < b.value; });

  const size_t k = g.count.size();
  std::vector<double> rankSums(k, 0.0);
  const double ties = KRUSRANK({v, static_cast<size_t>(N)}, rankSums);

  // Each group's values, ascending, for its median.
  double* byGroup = WORK.Words(dealt + 1);
  std::vector<INT4> next(k, 0);
  for (size_t j = 1; j < k; ++j) next[j] = next[j - 1] + g.count[j - 1];
  std::vector<INT4> start = next;
  for (INT4 p = 0; p < N; ++p) byGroup[next[static_cast<size_t>(v[p].group)]++] = v[p].value;
  std::vector<double> medians(k);
  for (size_t j = 0; j < k; ++j) medians[j] = Median(byGroup + start[j], g.count[j]);
  KRUSOUT(c, g, medians, rankSums, ties, WORK);
}

}  // namespace

double KRUSRANK(std::span<const KrusValue> sorted, std::span<double> rankSums) {
  const size_t n = sorted.size();
  if (n == 0) return 0.0;
  const double big = std::max(std::fabs(sorted.front().value), std::fabs(sorted.back().value));
  const double tiny = 1e-12 * static_cast<double>(0.1F) * big;
  double ties = 0.0;
  for (size_t i = 0; i < n;) {
    const double v = sorted[i].value;
    const double limit = v + std::max(1e-12 * std::fabs(v), tiny);
    size_t j = i + 1;
    while (j < n && sorted[j].value <= limit) ++j;
    const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2.0;
    for (size_t p = i; p < j; ++p) rankSums[static_cast<size_t>(sorted[p].group)] += rank;
    const double t = static_cast<double>(j - i);
    ties += t * (t * t - 1.0);
    i = j;
  }
  return ties;
}

void KRUSCMD(WorkArea& WORK) {
  const INT4 mark = WRKTOP(WORK);
  Run(WORK);
  WRKSTP(mark, WORK);
}

// The Mood median test's step-down comparisons (LAYE): ranges of levels ordered by
// median are tested from the widest down, and every range in which no two medians
// differ is shown as a column of bars beside the ordered medians, with its largest
// difference of sample medians and a confidence limit for it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Mood.h"
#include "stats/tables/MoodState.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/VariableRef.h"

namespace {

// A range of positions first .. last (1-based) of the level order.
struct MoodRange {
  INT4 first = 0;
  INT4 last = 0;
  double maxDiff = 0.0;
  // The largest interval end in the range, taken at the rate shared by the pairs of all levels,
  // not at the rate that accepted the range.
  double maxLimit = 0.0;
};

// The maxima count only when differ and failed are both false: a difference found ends the search
// with zeros.
struct RangeResult {
  bool differ = false;
  double maxDiff = 0.0;
  double maxLimit = 0.0;
  bool failed = false;  // an internal check of the interval
};

// RANGETEST: whether two medians of the g positions from s differ at the
// per-comparison rate alpha; otherwise the largest difference of sample medians and
// the largest interval end.
RangeResult RANGETEST(const MoodState& s, INT4 start, INT4 g, const std::vector<INT4>& order, INT4 m, double alpha) {
  RangeResult result;
  if (start + g - 1 > m) {
    mMoodCheck("454400");
    result.failed = true;
    return result;
  }
  const auto at = [&](INT4 position) -> const MoodLevel& {
    return s.levels[static_cast<size_t>(order[static_cast<size_t>(position - 1)])];
  };
  for (INT4 i = start; i < start + g; ++i) {
    for (INT4 j = i + 1; j < start + g; ++j) {
      const MoodLevel& a = at(i);
      const MoodLevel& b = at(j);
      // MEDDIFCI needs two values on each side. FindRanges stays within the first m positions,
      // which hold such levels, so this is a guard that reports no difference.
      if (a.count <= 1 || b.count <= 1) return RangeResult{};
      double lower = 0.0, upper = 0.0, achieved = 0.0;
      if (!MEDDIFCI(LevelValues(s, a), LevelValues(s, b), 1.0 - alpha, lower, upper, achieved)) {
        result.failed = true;
        return result;
      }
      // Medians differ when the interval leaves out zero by more than s.tol: (0.4, 3.1) does at a
      // small tolerance, (-0.2, 3.1) does not. One such pair settles the range.
      if (lower > s.tol || upper < -s.tol) return RangeResult{true, 0.0, 0.0, false};
      result.maxDiff = std::max(result.maxDiff, std::fabs(a.median - b.median));
      // Either end can lie farther from zero, so the lower one enters with its sign turned: (-6,
      // 2) contributes 6 and (-3, 5) contributes 5.
      result.maxLimit = std::max({result.maxLimit, upper, -lower});
    }
  }
  return result;
}

// The level order with levels of fewer than 2 values last.
std::vector<INT4> UsableMedianOrder(const MoodState& s) {
  std::vector<INT4> order(s.levels.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<INT4>(k);
  const auto key = [&](INT4 k) {
    const MoodLevel& level = s.levels[static_cast<size_t>(k)];
    // The missing value sorts after the medians, so the usable levels take positions 1 to m and
    // FindRanges can stop at m.
    return level.count < 2 ? kMissingValue : level.median;
  };
  std::stable_sort(order.begin(), order.end(), [&](INT4 a, INT4 b) { return key(a) < key(b); });
  return order;
}

// The ranges of at least two positions in which no two medians differ, widest first.
bool FindRanges(const MoodState& s, const std::vector<INT4>& order, INT4 m, std::vector<MoodRange>& ranges) {
  // The rate per pair when multRate is split over all m(m-1)/2 pairs: 0.005 for m = 5 and 0.05. It
  // serves the limits, not the decision.
  const double all = 2.0 * s.multRate / (m * (m - 1.0));
  for (INT4 g = m; g >= 2; --g) {
    // The two widest steps get the whole rate, narrower ones the share g/m, which is then split
    // over the g(g-1)/2 pairs of the range. With m = 5 and 0.05, g = 5, 4, 3, 2 give 0.005,
    // 0.0083, 0.01 and 0.02 per pair.
    const double rate = g >= m - 1 ? s.multRate : static_cast<double>(g) / m * s.multRate;
    const double pair = 2.0 * rate / (g * (g - 1.0));
    for (INT4 start = 1; start <= m - g + 1; ++start) {
      const INT4 last = start + g - 1;
      // A range inside an accepted one is taken as alike without a test. This needs the widths to
      // run downward, and it keeps the recorded ranges from being nested.
      if (std::any_of(ranges.begin(), ranges.end(), [&](const MoodRange& r) { return r.first <= start && last <= r.last; }))
        continue;
      const RangeResult tested = RANGETEST(s, start, g, order, m, pair);
      if (tested.failed) return false;
      if (tested.differ) continue;
      const RangeResult limit = RANGETEST(s, start, g, order, m, all);
      if (limit.failed) return false;
      // Ranges that are not nested start at different positions from 1 to m-1, so reaching m of
      // them would mean the search went astray.
      if (static_cast<INT4>(ranges.size()) >= m) {
        mMoodCheck("423000");
        return false;
      }
      ranges.push_back(MoodRange{start, last, tested.maxDiff, limit.maxLimit});
    }
  }
  return true;
}

// Prints a row per usable level in median order, with a two-character column per range that shows
// a bar in the rows it covers. Ranges that do not fit go to further blocks, which repeat labels
// and medians.
void PutBars(const MoodState& s, const std::vector<INT4>& order, INT4 m, const std::vector<MoodRange>& ranges,
             const ColumnFormat& format, INT4 w8, WorkArea& WORK) {
  char label[8];
  VARLBL(VT_COL, s.responseColumn, FSTRING{label, 8}, 8, 8, 1, -1, WORK, WORK);
  INT4 labelLength = 8;
  while (labelLength > 0 && label[labelLength - 1] == ' ') --labelLength;
  labelLength = std::max(labelLength, w8);
  const INT4 width = mOutputLine().OutputWidth;
  // Each range takes two characters after the label and the median: width 79 and a label of 8 give
  // (79 - 8 - 11) / 2 = 30 ranges in a block.
  const INT4 perBlock = std::max((width - labelLength - 11) / 2, INT4{20});
  const INT4 nRanges = static_cast<INT4>(ranges.size());
  // Rounded up, and at least one, so that the ordered medians appear even when no range was found.
  const INT4 blocks = std::max((nRanges + perBlock - 1) / perBlock, INT4{1});
  for (INT4 b = 0; b < blocks; ++b) {
    OUTLINE();
    if (b > 0) OUTPAGE(m + 2);
    OUTCHARS(label, std::min(labelLength, INT4{8}));
    OUTSKIP(labelLength - std::min(labelLength, INT4{8}) + 1);
    mPutText("Median");
    OUTLINE();
    const INT4 r0 = b * perBlock, r1 = std::min(r0 + perBlock, nRanges);
    for (INT4 i = 1; i <= m; ++i) {
      const MoodLevel& level = s.levels[static_cast<size_t>(order[static_cast<size_t>(i - 1)])];
      char text[8];
      FMTCEL(s.factorColumn, s.rowList[level.start - 1], FSTRING{text, 8}, 8, kAlignLeft, 1, format, WORK);
      INT4 length = 8;
      while (length > 0 && text[length - 1] == ' ') --length;
      length = std::min(length, labelLength);
      OUTCHARS(text, length);
      OUTSKIP(labelLength - length + 1);
      OUTREAL(level.median, 8, s.ciDecimals);
      OUTSKIP(1);
      for (INT4 r = r0; r < r1; ++r) {
        const MoodRange& range = ranges[static_cast<size_t>(r)];
        mPutText(range.first <= i && i <= range.last ? " |" : "  ");
      }
      OUTLINE();
    }
    OUTLINE();
  }
}

void PutRanges(const MoodState& s, const std::vector<INT4>& order, const std::vector<MoodRange>& ranges,
               const ColumnFormat& format, INT4 w8, WorkArea& WORK) {
  const INT4 perLine = std::max((mOutputLine().OutputWidth - 9) / (w8 + 2), INT4{4});
  const INT4 align = s.factorIsText ? kAlignLeft : kAlignRight;
  OUTPAGE(4 * static_cast<INT4>(ranges.size()));
  OUTLINE();
  for (const MoodRange& range : ranges) {
    mPutText("Levels  ");
    for (INT4 i = range.first; i <= range.last; ++i) {
      const MoodLevel& level = s.levels[static_cast<size_t>(order[static_cast<size_t>(i - 1)])];
      char text[8];
      FMTCEL(s.factorColumn, s.rowList[level.start - 1], FSTRING{text, w8}, w8, align, 1, format, WORK);
      OUTCHARS(text, w8);
      OUTSKIP(2);
      const INT4 written = i - range.first + 1;
      // The line breaks after perLine labels unless the range ends there: with 7 to a line, 7
      // levels take one line and 8 take two.
      if (written % perLine == 0 && i < range.last) {
        OUTLINE();
        OUTSKIP(7);
      }
    }
    OUTLINE();
    mPutText("Largest difference in sample medians =");
    OUTREAL(range.maxDiff, 8, s.ciDecimals);
    OUTLINE();
    mPutText("Confidence limit for largest diff.   =");
    OUTREAL(range.maxLimit, 8, s.ciDecimals);
    OUTLINE();
    OUTLINE();
  }
}

}  // namespace

// Works out the order and the ranges before printing the heading, so a failed check leaves no half
// table. It may raise s.multRate in place, and its output uses s.ciDecimals, which MOODCI sets.
void MOODMULT(MoodState& s, WorkArea& WORK) {
  OUTPAGE(24);
  const INT4 m = static_cast<INT4>(
      std::count_if(s.levels.begin(), s.levels.end(), [](const MoodLevel& level) { return level.count >= 2; }));
  // The usable levels must agree with the degrees of freedom, because m sets both the number of
  // pairs and the last position tested.
  if (m != s.df + 1) {
    mMoodCheck("410000");
    return;
  }
  const std::vector<INT4> order = UsableMedianOrder(s);
  double worst = 0.0;
  // Levels with one value add nothing here, as SmallestError gives 0 for them. The rate has to be
  // raised before FindRanges derives its rates per pair from it.
  for (size_t i = 0; i < s.levels.size(); ++i)
    for (size_t j = i + 1; j < s.levels.size(); ++j)
      worst = std::max(worst, SmallestError(s.levels[i].count, s.levels[j].count));
  RaiseToSmallestRate(worst, m * (m - 1) / 2.0, s.multRate);
  std::vector<MoodRange> ranges;
  if (!FindRanges(s, order, m, ranges)) return;
  OUTPAGE(m + 3);
  mPutText("Multiple comparisons at error rate ");
  OUTREAL(s.multRate, 0, 4);
  OUTLINE();
  ColumnFormat format{};
  COLFMT(s.factorColumn, format, WORK);
  const INT4 w8 = std::min(format[1], INT4{8});
  PutBars(s, order, m, ranges, format, w8, WORK);
  PutRanges(s, order, ranges, format, w8, WORK);
}

// Compares each level with the one that holds the value in row s.controlRow of the factor column.
// The control is matched by value, since its row need not be the one that labels its level.
void MOODCTRL(MoodState& s, WorkArea& WORK) {
  const INT4 control = s.controlRow;
  const MoodLevel* found = nullptr;
  if (s.factorIsText) {
    for (const MoodLevel& level : s.levels) {
      INT4 result = 1;
      TXTROW(s.factorColumn, s.rowList[level.start - 1], control, 0, result, WORK);
      if (result == 0) {
        found = &level;
        break;
      }
    }
  } else {
    const double* x = mGetRCValuePtr(VT_COL, s.factorColumn);
    const double c = x[control - 1];
    // Equality allows a relative 1e-12 of the control value plus s.factorTol: for a control of 50
    // that is 5e-11 plus the tolerance.
    for (const MoodLevel& level : s.levels)
      if (std::fabs(x[s.rowList[level.start - 1] - 1] - c) < std::fabs(c) * 1e-12 + s.factorTol) {
        found = &level;
        break;
      }
  }
  if (found == nullptr) {
    const char* text = "Control level not found";
    mPutError(text);
    REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  if (found->count <= 1) {
    const char* text = "Not enough data in control group";
    mPutError(text);
    return;
  }
  double worst = 0.0;
  // Only pairs with the control are compared, so the rate is shared among s.df comparisons rather
  // than among all pairs.
  for (const MoodLevel& level : s.levels)
    if (&level != found) worst = std::max(worst, SmallestError(level.count, found->count));
  RaiseToSmallestRate(worst, s.df, s.controlRate);
  const INT4 nLevels = static_cast<INT4>(s.levels.size());
  OUTPAGE(nLevels + 3);
  ColumnFormat format{};
  COLFMT(s.factorColumn, format, WORK);
  const INT4 w = std::max(format[1], INT4{1});
  const INT4 align = s.factorIsText ? kAlignLeft : kAlignRight;
  std::vector<char> controlLabel(static_cast<size_t>(w), ' ');
  FMTCEL(s.factorColumn, control, FSTRING{controlLabel.data(), w}, w, kAlignLeft, 1, format, WORK);
  // Taken after the rate may have been raised: 0.05 over 4 comparisons gives 0.0125, a confidence
  // of 98.75% for each interval.
  const double perComparison = s.controlRate / s.df;
  mPutText("CIs for level median - control median");
  OUTLINE();
  PutJointConfidence(s.controlRate, perComparison);
  OUTLINE();
  const std::span<const double> controlValues = LevelValues(s, *found);
  const char separator = static_cast<char>(mFGetOutputListSeparator());
  std::vector<char> label(static_cast<size_t>(w), ' ');
  for (const INT4 k : MedianOrder(s)) {
    const MoodLevel& level = s.levels[static_cast<size_t>(k)];
    if (&level == found) continue;
    // A level with fewer than two values keeps the missing value in both ends and still gets its
    // line.
    double lower = kMissingValue, upper = kMissingValue, achieved = 0.0;
    if (level.count >= 2 &&
        !MEDDIFCI(LevelValues(s, level), controlValues, 1.0 - perComparison, lower, upper, achieved))
      return;
    mPutText("Median(");
    FMTCEL(s.factorColumn, s.rowList[level.start - 1], FSTRING{label.data(), w}, w, align, 1, format, WORK);
    OUTCHARS(label.data(), w);
    mPutText(") - median(");
    OUTCHARS(controlLabel.data(), w);
    mPutText("):");
    OUTREAL(lower, 8, s.ciDecimals);
    OUTCHARS(&separator, 1);
    OUTREAL(upper, 8, s.ciDecimals);
    OUTLINE();
  }
  OUTLINE();
}

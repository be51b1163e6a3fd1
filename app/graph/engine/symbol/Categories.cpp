// Categorical axes and transposed panels (see Categories.h).
#include "graph/engine/symbol/Categories.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

// Turns the distinct values of a categorical variable into numbered categories and translates
// observations into those numbers. GCATLIST builds the list from the current panel alone or merges
// the lists of all panels; both paths read the panel record through Values and take the grouped
// distinct values from Levels. The lists hold work-area indices, not the values themselves, and
// the latest axis-1 list is also copied into the static object returned here. GCATCURRENT prefers
// stored category records over a new list, and GCATCODES matches observations against a finished
// list. GPANSWAP and GSAMEAXES work apart from this, exchanging the two axes in the panel records.
CategoryList& mAxisCategories() {
  static CategoryList list;
  return list;
}

namespace {

// The relative tolerance's second factor, 0.01 in single precision.
const double kHundredth = static_cast<double>(0.01f);

// One panel's variable: its values in the work area and how they are stored.
struct PanelValues {
  // data is the index just before the first value, so value i starts at data + (i - 1) * words +
  // 1.
  INT4 column = 0, data = 0, rows = 0;
  INT4 width = 0;  // text width in characters, 0 numeric
  INT4 words = 1;  // words per value
};

// Reads the record of one panel and keeps the side for the axis: 1 takes x, any other number takes
// y. A panel whose variable is not a column (number 0 or below) counts as numeric with one word
// per value.
PanelValues Values(INT4 panel, INT4 axis, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(panel, x, y, z, WORK);
  const PanelAxis& a = axis == 1 ? x : y;
  PanelValues v;
  v.column = a.column;
  v.data = a.data;
  v.rows = a.rows;
  v.width = a.column > 0 ? mFGetRCTextWidth(VT_COL, a.column, 0) : 0;
  v.words = v.width > 0 ? CHRWRD(v.width) : 1;
  return v;
}

// The distinct values of one panel's variable in the grouping's order: numeric
// values, or for text the rows holding each distinct text. The level list stays on
// the work-area stack.
bool Levels(const PanelValues& v, INT4& count, INT4& list, WorkArea& WORK) {
  // Zeroed first because a panel without rows is not an error: it succeeds with no levels.
  count = 0;
  list = 0;
  if (v.rows < 1) return true;
  GRPNAM(v.data, v.column, v.rows, 0, nullptr, 0, 0, v.width, 0, nullptr, count, list, WORK);
  if (Failed()) return false;
  // The comma operator raises the internal check and then yields false, so the caller stops. With
  // at least one row there must be between 1 and rows distinct values.
  if (count < 1 || count > v.rows) return mGraphAssert("GUTIL", "163400"), false;
  if (LEVCHK(list, WORK) != count) return mGraphAssert("GUTIL", "163800"), false;
  return true;
}

// Level k's words: the value, or the text of the row the level names.
const char* LevelWords(const PanelValues& v, INT4 list, INT4 k, const WorkArea& WORK) {
  // A numeric level is its own value, so the list word is used directly. A text level is a row
  // number: row 3 with 2 words per value starts at data + 5.
  if (v.width == 0) return WORK.WordChars(list + k);
  const INT4 row = static_cast<INT4>(WORK.Word(list + k));
  return WORK.WordChars(v.data + (row - 1) * v.words + 1);
}

// Text words of two widths compared as texts padded with blanks.
bool SameText(const char* a, INT4 aWords, const char* b, INT4 bWords) {
  // Widths are in 8-byte words, so "AB" stored in one word equals "AB" stored in two: the shorter
  // text reads as blanks past its end.
  const size_t na = static_cast<size_t>(aWords) * 8, nb = static_cast<size_t>(bWords) * 8;
  for (size_t i = 0; i < std::max(na, nb); ++i) {
    const char ca = i < na ? a[i] : ' ', cb = i < nb ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

// v belongs to category c: within |v| x 1E-12 x 0.01; a missing value only to itself.
bool SameCategory(double c, double v) {
  // Missing values are settled before the tolerance is formed, so that a missing value never
  // matches an ordinary number.
  if (v == kMissingValue || c == kMissingValue) return v == c;
  // The tolerance grows with the value: about 1E-12 for v = 100, and zero for v = 0, which
  // therefore matches only an exact zero.
  const double t = std::fabs(v) * 1.0E-12 * kHundredth;
  return c - t <= v && v <= c + t;
}

void NoteMinMax(double v, CategoryList& out) {
  if (v == kMissingValue) return;
  out.minimum = std::min(out.minimum, v);
  out.maximum = std::max(out.maximum, v);
}

// Lists the categories of the current panel by copying its levels, already in grouping order, into
// one contiguous block. The count and values fields are filled only at the end, so an earlier
// failure leaves them 0.
INT4 SinglePanel(INT4 axis, CategoryList& out, WorkArea& WORK) {
  const PanelValues v = Values(mGraphOptions().panel, axis, WORK);
  out.text = v.width > 0 ? 1 : 0;
  out.words = v.words;
  INT4 count = 0, list = 0;
  if (!Levels(v, count, list, WORK)) return 0;
  INT4 b = 0;
  // At least one word is requested, even when the panel has no levels.
  WRKGET(std::max(1, count * v.words), kWorkWords, b, WORK);
  if (Failed()) return 0;
  // These starting values give way to the first non-missing number; for text, or when all values
  // are missing, they remain as they are.
  out.minimum = kMissingValue;
  out.maximum = -kMissingValue;
  for (INT4 k = 1; k <= count; ++k) {
    std::memcpy(WORK.WordChars(b + (k - 1) * v.words + 1), LevelWords(v, list, k, WORK),
                static_cast<size_t>(v.words) * 8);
    if (out.text == 0) NoteMinMax(WORK.Word(list + k), out);
  }
  out.values = b;
  out.count = count;
  return count;
}

// Works in two passes, because the merged block must be allocated before it is filled. The first
// reads every panel's levels and adds up their number; the second appends each level not yet in
// the list and counts the panels' levels per category. Panels with 1, 2, 3 and 2, 3, 4 reserve 6
// places, use 4 and get the counts 1, 2, 2, 1.
INT4 SharedPanels(CategoryList& out, WorkArea& WORK, WorkArea& IWORK) {
  const INT4 panels = std::max(1, mGraphCore().panelCount);
  const INT4 axis = out.panels;  // the axis, handed over in the panel field
  out.panels = panels;
  INT4 lists[3] = {0, 0, 0};
  for (INT4& l : lists) {
    WRKGET(panels, kWorkIntegers, l, IWORK);
    if (Failed()) return 0;
  }
  out.panelValues = lists[0], out.panelCounts = lists[1], out.panelWords = lists[2];
  std::vector<PanelValues> values(static_cast<size_t>(panels));
  std::vector<INT4> levelLists(static_cast<size_t>(panels)), levelCounts(static_cast<size_t>(panels));
  INT4 total = 0, words = 1;
  for (INT4 p = 1; p <= panels; ++p) {
    PanelValues& v = values[static_cast<size_t>(p - 1)];
    v = Values(p, axis, WORK);
    const INT4 text = v.width > 0 ? 1 : 0;
    // Panel 1 decides between text and numeric; a later panel of the other kind ends the listing
    // with an error.
    if (p == 1) {
      out.text = text;
    } else if (text != out.text) {
      mPutForcedLine("* ERROR * Categorical variables must all be text or numeric.");
      REPERR(msg::kUnnumbered, sev::kSevere);
      return 0;
    }
    INT4& count = levelCounts[static_cast<size_t>(p - 1)];
    if (!Levels(v, count, levelLists[static_cast<size_t>(p - 1)], WORK)) return 0;
    IWORK.SetInt(out.panelValues + p - 1, v.data);
    IWORK.SetInt(out.panelCounts + p - 1, v.rows);
    IWORK.SetInt(out.panelWords + p - 1, v.words);
    total += count;
    words = std::max(words, v.words);
  }
  // Merged texts take the width of the widest panel, so any panel's text fits into a category
  // slot.
  out.words = out.text == 1 ? words : 1;
  INT4 b = 0, counts = 0;
  // total is an upper bound, reached only when no two panels share a value.
  WRKGET(std::max(1, total * out.words), kWorkWords, b, WORK);
  WRKGET(std::max(1, total), kWorkIntegers, counts, IWORK);
  if (Failed()) return 0;
  for (INT4 k = 0; k < total; ++k) IWORK.SetInt(counts + k, 0);
  out.values = b;
  out.counts = counts;
  out.minimum = kMissingValue;
  out.maximum = -kMissingValue;
  INT4 n = 0;
  const auto category = [&](INT4 k) { return WORK.WordChars(b + (k - 1) * out.words + 1); };
  for (INT4 p = 1; p <= panels; ++p) {
    const PanelValues& v = values[static_cast<size_t>(p - 1)];
    const INT4 list = levelLists[static_cast<size_t>(p - 1)];
    for (INT4 level = 1; level <= levelCounts[static_cast<size_t>(p - 1)]; ++level) {
      INT4 found = 0;
      if (out.text == 0) {
        const double value = WORK.Word(list + level);
        // The search stops at the first match and new values go to the end, so the merged list is
        // not sorted again: panels with 10, 30 and then 20 give the order 10, 30, 20.
        for (INT4 k = 1; k <= n && found == 0; ++k)
          if (SameCategory(WORK.Word(b + k), value)) found = k;
        if (found == 0) {
          WORK.SetWord(b + ++n, value);
          NoteMinMax(value, out);
          found = n;
        }
      } else {
        const char* text = LevelWords(v, list, level, WORK);
        for (INT4 k = 1; k <= n && found == 0; ++k)
          if (SameText(category(k), out.words, text, v.words)) found = k;
        if (found == 0) {
          char* to = category(++n);
          // The slot may be wider than this panel's text; blanks fill the rest, as SameText
          // expects.
          std::memset(to, ' ', static_cast<size_t>(out.words) * 8);
          std::memcpy(to, text, static_cast<size_t>(v.words) * 8);
          found = n;
        }
      }
      IWORK.SetInt(counts + found - 1, IWORK.Int(counts + found - 1) + 1);
    }
  }
  out.count = n;
  // Ordering a chart's categories by height needs every category in every panel.
  const INT4 same = mGraphOptions().switches.sameAxes;
  if (mGraphCommandWord().compare(0, 4, "CHAR") == 0 && mChartCategoryOrder().ordered != 0 &&
      (same == 1 || same == 3)) {
    for (INT4 k = 0; k < n; ++k) {
      const INT4 c = IWORK.Int(counts + k);
      if (c != 0 && c < panels) {
        REPERR(msg::kDifferentCategories, sev::kSevere);
        return 0;
      }
    }
  }
  return n;
}

}  // namespace

ChartCategoryOrder& mChartCategoryOrder() {
  static ChartCategoryOrder order;
  return order;
}

// The sameAxes switch selects the merged list: 1 or 2 shares that axis alone, 3 shares both.
INT4 GCATLIST(INT4 axis, CategoryList& out, WorkArea& WORK, WorkArea& IWORK) {
  out = CategoryList{};
  if (Failed()) return 0;
  const INT4 same = mGraphOptions().switches.sameAxes;
  INT4 n = 0;
  if (same == axis || same == 3) {
    out.panels = axis;
    n = SharedPanels(out, WORK, IWORK);
  } else {
    n = SinglePanel(axis, out, WORK);
  }
  // A failure can leave out partly filled, so callers go by the returned 0 and not by out.count.
  if (Failed()) n = 0;
  // Only axis 1 replaces the remembered list; listing axis 2 leaves it as it was.
  if (axis == 1) mAxisCategories() = out;
  return n;
}

CategoryPositions& mCategoryPositions() {
  static CategoryPositions positions;
  return positions;
}

INT4 GCATCURRENT(INT4 axis, CategoryList& out, WorkArea& WORK, WorkArea& IWORK) {
  const CategoryPositions& p = mCategoryPositions();
  // The axis range is tested before the record is indexed, so the order of these conditions
  // matters.
  if (p.numbered == 0 || axis < 1 || axis > 2 || p.axis[axis - 1].count < 1) return GCATLIST(axis, out, WORK, IWORK);
  const CategoryRecord& r = p.axis[axis - 1];
  // The record carries no range and no panel lists, so minimum, maximum and the shared-mode fields
  // stay 0 on this path.
  out = CategoryList{};
  out.count = r.count;
  out.values = r.values;
  out.text = r.textWidth > 0 ? 1 : 0;
  out.words = out.text == 1 ? r.words : 1;
  return r.count;
}

// Finds each observation's category by a linear search. With the categories 10, 20, 30, the values
// 20, 10, 20 become 2, 1, 2. out[p] is set once panel p is complete, so after a failure the
// entries from that panel on are unchanged.
void GCATCODES(const INT4* positions, const INT4* counts, const INT4* words, INT4 n, INT4 categories,
               INT4 values, double minimum, double maximum, INT4 text, INT4 wordsPerValue, INT4* out,
               WorkArea& WORK, WorkArea& IWORK) {
  (void)IWORK;
  if (Failed()) return;
  // The larger magnitude of the category range: the grouping that formed the
  // categories takes its tolerance from the largest magnitude, so a large negative
  // category widens the acceptance as a large positive one does (the signed larger
  // of the two left a value the grouping had put into a category without one).
  const double m = std::max({-minimum, maximum, 0.0});
  for (INT4 p = 0; p < n; ++p) {
    const INT4 rows = counts[p];
    INT4 b = 0;
    WRKGET(std::max(1, rows), kWorkDoubles, b, WORK);
    if (Failed()) return;
    for (INT4 i = 1; i <= rows; ++i) {
      INT4 found = 0;
      if (text == 1) {
        const char* value = WORK.WordChars(positions[p] + (i - 1) * words[p] + 1);
        for (INT4 k = 1; k <= categories && found == 0; ++k)
          if (SameText(WORK.WordChars(values + (k - 1) * wordsPerValue + 1), wordsPerValue, value, words[p]))
            found = k;
        if (found == 0) return mGraphAssert("GUTIL", "384800");
      } else {
        const double v = WORK.Word(positions[p] + i);
        // Wider than the tolerance of SameCategory, and not zero for v = 0 when m is positive. For
        // v = -500 and m = 500 it is 5E-10 + 5E-12.
        const double t = std::fabs(v) * 1.0E-12 + m * 1.0E-12 * kHundredth;
        for (INT4 k = 1; k <= categories && found == 0; ++k) {
          const double c = WORK.Word(values + k);
          // The conditional operator binds last: if either side is missing both must be equal,
          // otherwise the tolerance decides.
          if (v == kMissingValue || c == kMissingValue ? v == c : std::fabs(v - c) <= t) found = k;
        }
        if (found == 0) return mGraphAssert("GUTIL", "381000");
      }
      WORK.SetWord(b + i, static_cast<double>(found));
    }
    out[p] = b;
  }
}

// x and y are swapped before the fields are written back, so each setter already gets the other
// axis's value. A second call with the same x and y restores the first state.
void GPANSWAP(INT4 k, PanelAxis& x, PanelAxis& y, WorkArea& WORK) {
  if (Failed()) return;
  std::swap(x, y);
  for (INT4 axis : {1, 2}) {
    const PanelAxis& a = axis == 1 ? x : y;
    GPANAXCOL(k, axis, a.column, WORK);
    GPANAXROLE(k, axis, a.role, WORK);
    GPANAXFUNC(k, axis, a.function, WORK);
    GPANAXOPTB(k, axis, a.rows, WORK);
    GPANAXOPTA(k, axis, a.data, WORK);
  }
}

void GSAMEAXES(WorkArea& WORK, WorkArea& IWORK) {
  (void)IWORK;
  if (Failed()) return;
  const INT4 panels = mGraphCore().panelCount;
  for (INT4 k = 1; k <= panels; ++k) {
    PanelAxis x, y, z;
    GETPANEL(k, x, y, z, WORK);
    GPANSWAP(k, x, y, WORK);
  }
  // The reload below reads panel 1, so panel 1 must be the current one.
  if (mGraphOptions().panel != 1) return mGraphAssert("GUTIL", "410800");
  // Panel 1 becomes the current panel again with its new axes.
  GraphCoreState& core = mGraphCore();
  // The switch is set only around this one read and then restored, so later reads behave as
  // before.
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  PanelAxis x, y, z;
  GETPANEL(1, x, y, z, WORK);
  core.suppressIndex = suppress;
  ItemLoaderContext& c = mItemLoaderContext();
  // The loader context keeps its own copies of data positions and row counts; without this they
  // would still describe the axes before the exchange.
  c.xData = x.data, c.yData = y.data, c.zData = z.data;
  c.xRows = x.rows, c.yRows = y.rows;
}

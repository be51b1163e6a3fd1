// Category positions of charts and boxplots (see CategoryPositions.h).
#include "graph/elements/CategoryPositions.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/symbol/Categories.h"
#include "worksheet/VariableRef.h"

namespace {

// Sharing mode 3, or the axis' own: the axis' categories are common to all panels.
bool Shared(INT4 axis) {
  const INT4 same = mGraphOptions().switches.sameAxes;
  return same == 3 || same == axis;
}

// The text width of a panel's variable on the axis, 0 for a numeric one.
INT4 TextWidth(const PanelAxis& a) { return a.column > 0 ? mFGetRCTextWidth(VT_COL, a.column, 0) : 0; }

PanelAxis Axis(INT4 panel, INT4 axis, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(panel, x, y, z, WORK);
  return axis == 1 ? x : y;
}

// The categories that GCATLIST listed for axis 1, as a category record; the text
// width is the widest of the variables the categories came from.
CategoryRecord Record(const CategoryList& list, const std::vector<INT4>& panels, WorkArea& WORK) {
  CategoryRecord r;
  r.count = list.count;
  r.values = list.values;
  r.words = list.words;
  for (const INT4 p : panels) r.textWidth = std::max(r.textWidth, TextWidth(Axis(p, 1, WORK)));
  if (list.text == 0) r.textWidth = 0;
  return r;
}

// Stores a record in entry e (from 0) of the per-panel lists.
void StoreEntry(INT4 e, const CategoryRecord& r, WorkArea& IWORK) {
  const CategoryPositions& p = mCategoryPositions();
  IWORK.SetInt(p.listCount + e, r.count);
  IWORK.SetInt(p.listValues + e, r.values);
  IWORK.SetInt(p.listWidth + e, r.textWidth);
  IWORK.SetInt(p.listWords + e, r.words);
}

// Fresh per-panel lists of the given number of entries.
bool TakeLists(INT4 entries, WorkArea& IWORK) {
  CategoryPositions& p = mCategoryPositions();
  for (INT4* list : {&p.listCount, &p.listValues, &p.listWidth, &p.listWords}) {
    WRKGET(entries, kWorkIntegers, *list, IWORK);
    if (Failed()) return false;
  }
  p.entries = entries;
  return true;
}

// The categories of axis 1 of panel k, numbered; the record goes to entry e.
void NumberPanel(INT4 k, INT4 e, WorkArea& WORK, WorkArea& IWORK) {
  graphopt::GraphOptionState& o = mGraphOptions();
  const INT4 current = o.panel;
  o.panel = k;
  CategoryList list;
  GCATLIST(1, list, WORK, IWORK);
  o.panel = current;
  if (Failed()) return;
  std::vector<INT4> panels;
  if (Shared(1)) {
    for (INT4 p = 1; p <= std::max(1, mGraphCore().panelCount); ++p) panels.push_back(p);
  } else {
    panels.push_back(k);
  }
  CategoryPositions& positions = mCategoryPositions();
  positions.axis[0] = Record(list, panels, WORK);
  StoreEntry(e, positions.axis[0], IWORK);
  GCATAXIS(k, list.minimum, list.maximum, 1, WORK, IWORK);
  // Numeric shared categories were sorted: the entry names the sorted copy.
  StoreEntry(e, positions.axis[0], IWORK);
}

}  // namespace

void GCATPOS(WorkArea& WORK, WorkArea& IWORK) {
  if (Failed()) return;
  CategoryPositions& positions = mCategoryPositions();
  const INT4 current = mGraphOptions().panel;
  if (current == 1) {
    positions.numbered = 1;
    if (Shared(1)) {
      if (!TakeLists(1, IWORK)) return;
      NumberPanel(1, 0, WORK, IWORK);
    } else {
      const INT4 panels = std::max(1, mGraphCore().panelCount);
      if (!TakeLists(panels, IWORK)) return;
      for (INT4 k = 1; k <= panels && !Failed(); ++k) NumberPanel(k, k - 1, WORK, IWORK);
    }
    if (Failed()) return;
  }
  PanelAxis x, y, z;
  GETPANEL(current, x, y, z, WORK);
  if (positions.numbered == 0 || positions.entries < 1) return;
  if (!Shared(1)) positions.axis[0] = mCategoryEntry(current, IWORK);
}

CategoryRecord mCategoryEntry(INT4 panel, const WorkArea& IWORK) {
  const CategoryPositions& p = mCategoryPositions();
  if (p.entries < 1) return p.axis[0];
  const INT4 e = std::min(panel, p.entries) - 1;
  CategoryRecord r;
  r.count = IWORK.Int(p.listCount + e);
  r.values = IWORK.Int(p.listValues + e);
  r.textWidth = IWORK.Int(p.listWidth + e);
  r.words = IWORK.Int(p.listWords + e);
  return r;
}

void GCATAXIS(INT4 panel, double low, double high, INT4 axis, WorkArea& WORK, WorkArea& IWORK) {
  if (Failed() || axis < 1 || axis > 2) return;
  CategoryRecord& record = mCategoryPositions().axis[axis - 1];
  std::vector<INT4> panels;
  if (Shared(axis)) {
    for (INT4 p = 1; p <= std::max(1, mGraphCore().panelCount); ++p) panels.push_back(p);
  } else {
    panels.push_back(panel);
  }
  const INT4 n = static_cast<INT4>(panels.size());
  std::vector<INT4> places(panels.size()), counts(panels.size()), words(panels.size()), out(panels.size(), 0);
  for (size_t i = 0; i < panels.size(); ++i) {
    const PanelAxis a = Axis(panels[i], axis, WORK);
    const INT4 width = TextWidth(a);
    places[i] = a.data;
    counts[i] = a.rows;
    words[i] = width > 0 ? CHRWRD(width) : 1;
  }
  if (Shared(axis) && record.textWidth == 0 && record.count > 1) {
    // Shared numeric categories in ascending order (equal values keep theirs).
    std::vector<double> values(static_cast<size_t>(record.count));
    for (INT4 k = 1; k <= record.count; ++k) values[static_cast<size_t>(k - 1)] = WORK.Word(record.values + k);
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    INT4 sorted = 0;
    WRKGET(record.count, kWorkDoubles, sorted, WORK);
    if (Failed()) return;
    for (INT4 k = 1; k <= record.count; ++k) WORK.SetWord(sorted + k, values[order[static_cast<size_t>(k - 1)]]);
    record.values = sorted;
  }
  GCATCODES(places.data(), counts.data(), words.data(), n, record.count, record.values, low, high,
            record.textWidth > 0 ? 1 : 0, record.words, out.data(), WORK, IWORK);
  if (Failed()) return;
  for (size_t i = 0; i < panels.size(); ++i) GPANAXOPTA(panels[i], axis, out[i], WORK);
}

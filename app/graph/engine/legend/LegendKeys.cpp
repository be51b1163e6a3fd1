// The legend's keys and texts, and its views (see Legend.h and LegendView.h).
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/legend/LegendView.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/CommandKit.h"

namespace {

// Draws a group's legend row, first the key and then the texts, at the positions GLEGROWS left in
// the layout. The view is switched to the legend's region for this and the data window is put back
// afterwards, so that the element can go on drawing its points. GLEGKEYS does that switching
// itself; mLegendScratchBegin and mLegendScratchEnd do it for other work and must be paired, since
// the first leaves "?Picture/Temp" open and the second closes and deletes it.
constexpr INT4 kTextCapacity = 80;

graphopt::GraphOptionState& S() { return mGraphOptions(); }

// A scratch segment with the whole window and a clear pattern.
void Scratch(std::string_view path) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment(path);
  d.setWindow(-1.0, 1.0, -1.0, 1.0);
  d.setWindowPattern("clear");
}

// The data window given to "Temp", which then goes.
void DataWindowThroughTemp(INT4 region) {
  GraphDrawing& d = mGraphDrawing();
  Scratch("Temp");
  GDATAWIN();
  // mLegendRegion returns the current region when no legend region was given, and then there is no
  // view to put back.
  if (region != mClipRegions().current) GSETVIEW(mClipRegions().current);
  d.closeSegment();
  d.deleteSegment("Temp");
}

// The first row of group g (counting the groups with rows); 0 when there is none.
INT4 FirstRow(const LegendGrouping& grouping, INT4 g, WorkArea& WORK) {
  std::vector<INT4> counters(static_cast<size_t>(grouping.columns) + 1, 0);
  const INT4 cells = GRPFST(grouping.index, grouping.columns, 0, 0, counters.data(), WORK);
  INT4 group = 0;
  for (INT4 cell = 1; cell <= cells; ++cell) {
    INT4 n = 0, position = 0;
    GRPNXT(grouping.index, grouping.columns, 0, counters.data(), n, position, WORK);
    // Empty cells are stepped over uncounted: with cells of 3, 0 and 2 rows, group 2 is the third
    // cell.
    if (n > 0 && ++group == g) return WORK.Int(position + 1);
  }
  return 0;
}

bool ContourCommand() {
  const std::string word = mGraphCommandWord();
  return word.compare(0, 4, "CONT") == 0 || word.compare(0, 4, "RSCO") == 0;
}

}  // namespace

INT4 mLegendRegion() {
  const graphopt::GraphOptionState& s = S();
  const double* given = s.regions.legend;  // x-min, y-min, z-min, x-max, y-max, z-max
  if (given[0] == kMissingValue) return mClipRegions().current;
  const double* f = s.regions.figure;
  const double w = f[3] - f[0], h = f[4] - f[1];
  // The given region is in fractions of the figure: with a figure from x 0.5 to 1.0, a given x of
  // 0.2 becomes 0.6.
  return GCLIPREG({f[0] + given[0] * w, f[0] + given[3] * w, f[1] + given[1] * h, f[1] + given[4] * h}, 1);
}

INT4 mLegendScratchBegin() {
  GraphDrawing& d = mGraphDrawing();
  Scratch("Temp");
  GDATAWIN();
  d.closeSegment();
  d.deleteSegment("Temp");
  const INT4 region = mLegendRegion();
  Scratch("?Picture/Temp");
  GSETVIEW(region);
  // The caller hands this to mLegendScratchEnd, which compares it with the current region.
  return region;
}

void mLegendScratchEnd(INT4 region) {
  GraphDrawing& d = mGraphDrawing();
  d.closeSegment();
  d.deleteSegment("?Picture/Temp");
  DataWindowThroughTemp(region);
}

void GLEGKEYS(INT4 kind, const char* text, INT4 textLength, INT4 group, const LegendGrouping& grouping,
              INT4 texts, const LegendLayout& layout, WorkArea& WORK) {
  graphopt::GraphOptionState& s = S();
  graphopt::LegendOptions& l = s.legend;
  if (mErrorCount() > 0 || l.second[1] == 1) return;
  if (s.switches.overlay != 0 && s.panel >= 2) return;
  if (group < 1 || group > layout.groups) return;
  const INT4 clipping = s.switches.dataClipping;
  // The row's coordinates are legend positions, not data values, so the check against the data
  // limits is off while it is drawn.
  s.switches.dataClipping = 0;
  l.second[1] = 0;
  GraphDrawing& d = mGraphDrawing();
  Scratch("Temp");
  GDATAWIN();
  // Closed but not deleted: DataWindowThroughTemp opens "Temp" again at the end and deletes it.
  d.closeSegment();
  const INT4 region = mLegendRegion();
  GSETVIEW(region);
  const double gap = l.gap, key = l.keyWidth, x0 = l.region[0];
  // With x0 = 0.80, gap 0.02 and key width 0.08 the centre is 0.86; a line key runs from 0.82 to
  // 0.90 and a filled key from 0.84 to 0.88.
  const double xk = x0 + gap + key / 2.0;
  const double ref = WORK.Word(layout.rowY + group);
  const double y = ref - l.labelOffset[1];
  const bool contour = ContourCommand();
  const bool fill = kind == kLegendArea || kind == kLegendBox || kind == kLegendBar;
  if (kind == kLegendSymbol) {
    if (textLength > 0) {
      GTEXTAT(xk, y, std::string_view(text, static_cast<size_t>(textLength)));
    } else {
      GMARKERS(1, &xk, &y);
    }
  } else if (fill) {
    const double q = key / 4.0;
    // Contour keys are taller: with a key width of 0.12, q is 0.03 and the reach 0.05, a height of
    // 0.10 instead of 0.06.
    const double reach = contour ? q + (2.0 / 3.0) * q : q;
    const double a = x0 + gap + q, b = a + key / 2.0;
    const double xs[5] = {a, b, b, a, a}, ys[5] = {y - reach, y - reach, y + reach, y + reach, y - reach};
    GPOLYGON(5, xs, ys);
  } else {
    const double xs[2] = {x0 + gap, x0 + gap + key}, ys[2] = {y, y};
    GPOLYLINE(2, xs, ys);
  }
  // The last group of a contour legend gets its key but no texts, so five groups carry four
  // labels.
  if (!(contour && group == layout.groups)) {
    GOPENNUM(".", "Text");
    GLEGTATTR(1, group, WORK);
    const INT4 firstRow = FirstRow(grouping, group, WORK);
    // A first row of 0 means the group was not found, and no text is written.
    for (INT4 j = 1; j <= texts && firstRow > 0; ++j) {
      char cell[kTextCapacity];
      INT4 length = 0, numeric = 0;
      double value = 0.0;
      GLEGTEXT(kind, grouping, firstRow, j, WORK.Int(layout.fieldWidths + j - 1), WORK.Int(layout.decimals + j - 1),
               cell, length, value, numeric, WORK);
      // Filled contour keys have their text half a key width lower, towards the next row.
      const double ty = contour && fill ? ref - key / 2.0 : ref;
      GTEXTAT(WORK.Word(layout.columnX + j), ty, std::string_view(cell, static_cast<size_t>(length)));
    }
    GCLOSESEG();
  }
  // The data-limit check comes back before the data window is restored, so that
  // the element's next points are placed in the data region, not the figure.
  s.switches.dataClipping = clipping;
  DataWindowThroughTemp(region);
  // Same condition as for mode 1 above, since mode 2 restores the label options that mode 1 saved.
  if (!(contour && group == layout.groups)) GLEGTATTR(2, group, WORK);
}

// The symbol element's small routines (see SymbolElement.h).
#include <algorithm>
#include <string>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GraphDrawing.h"

INT4 GINDATA(double x, double y) {
  if (mGraphOptions().switches.dataClipping == 0) return 1;
  const PanelScales& s = mPanelScales();
  // A NaN coordinate fails these comparisons, so it counts as outside while clipping is on.
  const bool inX = x >= s.scaleMin[0] && x <= s.scaleMax[0];
  const bool inY = y >= s.scaleMin[1] && y <= s.scaleMax[1];
  return inX && inY ? 1 : 0;
}

INT4 GCATINDEX(double value, WorkArea& WORK) {
  const CategoryList& c = mAxisCategories();
  // Text categories hold no numbers to compare, so they give 0 just as an empty list does.
  if (c.count < 1 || c.text != 0) return 0;
  // Category k sits in word c.values + k. The comparison is exact, and the first of several equal
  // entries wins.
  for (INT4 k = 1; k <= c.count; ++k)
    if (WORK.Word(c.values + k) == value) return k;
  return 0;
}

void GPTUSERVAL(INT4 row) {
  if (mGraphOptions().symbolAttr.currentMarkerType != 0) mGraphDrawing().setUserValue(row);
}

void GBRUSHROWS(INT4 rows) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment("?Picture");
  // The old value is read while the segment is open, so a smaller count leaves it alone: 12 stays
  // 12 when 7 comes in.
  const INT4 current = d.userOption("BrushRows");
  GUSEROPT("BrushRows", std::max(current, rows));
  d.closeSegment();
}

void GSYMBFIRST() {
  graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  const auto take = [](graphopt::AttrList& to, const graphopt::AttrList& from) {
    if (from.count >= 1) to = from;
  };
  // Only one of the two attribute sets changes in a call; the other keeps what it held.
  if (o.typeKind == 1) {
    take(s.label.font, o.font);
    take(s.label.colour, o.colour);
    take(s.label.size, o.size);
  } else {
    take(s.symbolAttr.type, o.type);
    take(s.symbolAttr.colour, o.colour);
    take(s.symbolAttr.size, o.size);
  }
}

// What every page of the life-data graphs shares: scratch text columns and group
// lists of the layers, the fixed figure and data regions with the page's fixed
// scales and the layer's states (log axes, frame, legend), the tick and grid
// items, the title block of the annotation, and the skeleton that runs one layer
// and one page. The pages themselves are in LifeGraphPages.h and
// LifeRelationPage.h.
#pragma once
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "compute/VariableAccess.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "worksheet/VariableRef.h"

// The internal error of module LIFEMP at a six-character location.
void mLifeMpAssert(const char* location);

// The text group columns of a page, whose groups follow the problems' order
// (each label's first appearance) rather than the labels' alphabetical order, so
// that problem k takes the k-th entry of the attribute arrays and the legend
// lists the problems in order. The columns' value order is cleared again when
// the page is done.
class LifeGroupColumns {
 public:
  LifeGroupColumns() = default;
  LifeGroupColumns(const LifeGroupColumns&) = delete;
  LifeGroupColumns& operator=(const LifeGroupColumns&) = delete;
  ~LifeGroupColumns();
  // A text scratch column of the labels, `width` characters each; 0 after a failure.
  INT4 make(const std::vector<std::string>& labels, INT4 width, WorkArea& WORK);

 private:
  std::vector<INT4> columns_;
};

// The group list of an element: the group columns given (0 for none).
INT4 mLifeGroupList(const std::vector<INT4>& columns, WorkArea& WORK);
// A list option of the values (types, colours, sizes).
void mLifeList(INT4& q, INT4 code, const std::vector<double>& values, WorkArea& WORK);

// The symbols of the problems' points: types 6, 12, 16, 20, 23, 7, 13, 17, 21,
// 24, sizes 0.5, 0.7, 0.7, 0.7, 0.7 and colours 1, 2, 4, 9, 12 by group; one
// problem type 6, size 0.5, colour 1.
void mLifeSymbols(INT4& q, bool several, WorkArea& WORK);

// The scales and states of one layer.
struct LifeLayerState {
  LifeRanges ranges{0.0, 1.0, 0.0, 1.0};
  bool xLog = false, yLog = false, frame = false, legend = false;
};
// The figure region (0, 1, 0, 1) without edge, the data region x 0.15 to 0.80,
// y 0.15 to 0.82, with a legend the legend region in the engine's placement (no
// edge, size 0.7); then the fixed scales and the states.
void mLifeLayerFrame(INT4& q, const LifeLayerState& state, WorkArea& WORK);
// Both axes labelled (size 1.0) and both TICK items: lengths (0.01, 0.005),
// labels 0.7, TICK 2's labels offset (-0.017, 0); the ticks of `axis` at the
// positions of a value block labelled from a text column, the others automatic.
void mLifeAxes(INT4& q, const std::string& xLabel, const std::string& yLabel, INT4 axis, INT4 count, INT4 block,
               INT4 labels, WorkArea& WORK);
// GRID 1 and GRID 2 with line type 3 and colour 14.
void mLifeGrid(INT4& q, WorkArea& WORK);
// The annotation's window title (80 characters at most) and three title lines
// (60 at most; sizes 1.1, 0.8, 0.8; offsets 0.015, 0.065, 0.105 down).
void mLifeTitleBlock(INT4& q, const std::string& window, const std::string& title, const std::string& method,
                     const std::string& censoring, WorkArea& WORK);

// One data layer: a fresh panel of the two columns and a fresh request, which
// `items` fills; then the scatter-plot drawer.
template <class Items>
void mLifeLayer(INT4 x, INT4 y, INT4 rows, Items items, WorkArea& WORK) {
  CARESET();
  INT4 panel = 0;
  CAPANEL(panel, x, y, mGetRCAddress(VT_COL, x), mGetRCAddress(VT_COL, y), rows, 0, 0, WORK);
  if (Failed()) return;
  INT4 q = 0;
  CASTART(q, WORK);
  items(q);
  if (!Failed()) CARUNPLOT(WORK);
}

// The page skeleton: the annotation, the layout page begun, the layers, the page
// ended (shown, or cancelled after an error) whatever happened in between.
template <class Annotation, class Layers>
void mLifePage(Annotation annotation, Layers layers, WorkArea& WORK) {
  CARESET0();
  annotation();
  if (Failed()) return;
  CALAYBEG(WORK);
  if (!Failed()) layers();
  CALAYEND(WORK);
}

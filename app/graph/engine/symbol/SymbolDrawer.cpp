// The symbol element's drawer (see SymbolElement.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kTextCapacity = 80;

// What one drawing of the element keeps while it runs.
struct Drawing {
  const double* W = nullptr;
  bool textSymbols = false;
  INT4 textCount = 0;        // texts of a text symbol
  std::string singleText;    // the text of a text symbol with one text
  INT4 overlayMember = 0;    // the member number in an overlay of several graphs
  INT4 brushable = 0;
  const double* rows = nullptr;  // worksheet rows of the points, when given
  INT4 counted = 0;
};

// The text of text symbol k.
std::string SymbolText(const Drawing& dr, INT4 k, WorkArea& WORK) {
  if (dr.textCount <= 1) return dr.singleText;
  char text[kTextCapacity];
  INT4 length = 0;
  GRDLABTXT(mGraphOptions().symbol.typeTexts.r, k, 1, text, kTextCapacity, length, WORK);
  return std::string(text, static_cast<size_t>(length));
}

// The attributes of group k (a group numbered 0 takes group 1's); markers that
// no type, colour or size list distinguishes take the k-th default marker type.
void ApplyGroup(const Drawing& dr, INT4 k, INT4 cycle) {
  const INT4 g = std::max(k, 1);
  if (dr.textSymbols) {
    GLABELATTR(g, 1, dr.W);
    return;
  }
  const INT4 bits = GSYMBATTR(g, 1, dr.W);
  if (bits != 0 || cycle == 0) return;
  INT4 type = 0;
  GSYMTYPEK(cycle, type);
  GSETMTYPE(type);
  mGraphOptions().symbolAttr.currentMarkerType = type;
}

// The figure coordinates of point i, or in 3-D the point in the box; false for a
// point with a missing coordinate or outside the axes' scales (when clipping),
// which gets nothing.
bool FigurePoint(INT4 i, double& fx, double& fy, double& fz, WorkArea& WORK) {
  const graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  const bool threeD = s.switches.graphFamily == 3;
  double x = WORK.Word(o.xData + i), y = WORK.Word(o.yData + i);
  const double z = threeD ? WORK.Word(o.zData + i) : 0.0;
  if (x == kMissingValue || y == kMissingValue || z == kMissingValue) return false;
  GLOG10XY(x, y);
  if (GINDATA(x, y) == 0) return false;
  const PanelScales& p = mPanelScales();
  fx = threeD ? G3MAPAX(1, x) : GRATIO(x, p.scaleMin[0], p.scaleMax[0], p.regionStart[0], p.regionEnd[0]);
  fy = threeD ? G3MAPAX(2, y) : GRATIO(y, p.scaleMin[1], p.scaleMax[1], p.regionStart[1], p.regionEnd[1]);
  fz = threeD ? G3MAPAX(3, z) : 0.0;
  return true;
}

// The group of the j-th row of an ungrouped element (counted from 0).
INT4 GroupOf(const Drawing& dr, INT4 j) { return dr.overlayMember > 0 ? dr.overlayMember : j + 1; }

// The worksheet row of point i.
INT4 RowOf(const Drawing& dr, INT4 i) {
  return dr.rows != nullptr ? static_cast<INT4>(std::lround(dr.rows[i - 1])) : i;
}

// One point: its own segment with the group's attributes, its row as user value
// when brushable, and its marker or text. A point with a missing coordinate or
// outside the axes' scales (when clipping) gets nothing.
void DrawPoint(Drawing& dr, INT4 i, INT4 group, INT4 cycle, WorkArea& WORK) {
  const graphopt::GraphOptionState& s = mGraphOptions();
  const bool threeD = s.switches.graphFamily == 3;
  double fx = 0.0, fy = 0.0, fz = 0.0;
  if (!FigurePoint(i, fx, fy, fz, WORK)) return;
  GOPENSEG(" ");
  ApplyGroup(dr, group, cycle);
  const INT4 row = RowOf(dr, i);
  if (dr.brushable == 1) GPTUSERVAL(row);
  const bool marker = s.symbolAttr.currentMarkerType != 0;
  if (threeD) {
    if (dr.textSymbols) {
      mGraphDrawing().insertText(fx, fy, fz, SymbolText(dr, group, WORK));
    } else if (marker) {
      mGraphDrawing().insertMarker(fx, fy, fz);
    }
  } else if (dr.textSymbols) {
    GTEXTAT(fx, fy, SymbolText(dr, group, WORK));
  } else {
    GMARKERS(1, &fx, &fy);
  }
  if (mGraphOptions().symbolAttr.currentMarkerType != 0) ++dr.counted;
  GCLOSESEG();
}

// The rows without a missing X, Y (or Z in 3-D): count integers from list on.
void CompleteRows(INT4& count, INT4& list, WorkArea& WORK) {
  const graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  const INT4 addresses[3] = {o.xData, o.yData, o.zData};
  CMPROW(s.switches.graphFamily == 3 ? 3 : 2, addresses, o.rows, count, list, WORK, WORK);
}

// The marker style of the graph kind.
INT4 MarkerStyle() {
  if (mGraphCommandWord().compare(0, 4, "TSPL") == 0) return 2;
  if (mItemLoaderContext().matrixPlot != 0) return 3;
  return 1;
}

// The key of a new numbered child of the path, named with the prefix.
INT4 NumberedKey(std::string_view path, std::string_view prefix) {
  GOPENNUM(path, prefix);
  GraphDrawing& d = mGraphDrawing();
  const INT4 key = d.openSegmentKey(".");
  d.closeSegment();
  GCLOSESEG();
  return key;
}

void Labels(INT4 key, INT4 count, INT4 list, INT4 first, const Drawing& dr, WorkArea& WORK) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegmentByKey(key);
  GUSEROPT("IsData", 0);
  GPTLABELS(count, list, first, dr.rows, 0, WORK);
  d.closeSegment();
}

// Whether every point of an ungrouped element gets the same attributes: 2-D
// markers whose type, colour and size lists hold at most one value (each group
// then picks the same), or the points of one member of an overlay (one group).
bool SameForEvery(const Drawing& dr) {
  const graphopt::GraphOptionState& s = mGraphOptions();
  if (dr.textSymbols || s.switches.graphFamily == 3) return false;
  if (dr.overlayMember > 0) return true;
  const graphopt::SymbolAttrOptions& a = s.symbolAttr;
  return a.type.count <= 1 && a.colour.count <= 1 && a.size.count <= 1;
}

// The points after the first marker of an element whose points all get the same
// attributes, gathered and handed to the drawing library in blocks, each made as
// a copy of the point segment before it (a plot of many points then costs one
// library call per block, not some seven per point). Where the library cannot
// copy, each point is drawn in full, in the same order.
class PointCopies {
 public:
  explicit PointCopies(bool same) : same_(same) {
    x_.clear(), y_.clear(), rows_.clear(), which_.clear();
    if (!same_) return;
    x_.reserve(kBlock), y_.reserve(kBlock), rows_.reserve(kBlock), which_.reserve(kBlock);
  }
  // Takes point i (the j-th row) when copies are being made; false when the
  // caller draws it.
  bool Take(const Drawing& dr, INT4 i, INT4 j, WorkArea& WORK) {
    if (!same_ || dr.counted == 0) return false;
    double fx = 0.0, fy = 0.0, fz = 0.0;
    if (FigurePoint(i, fx, fy, fz, WORK)) {
      x_.push_back(fx), y_.push_back(fy), rows_.push_back(RowOf(dr, i));
      which_.push_back({i, j});
    }
    return true;
  }
  bool Full() const { return x_.size() >= kBlock; }
  void Flush(Drawing& dr, WorkArea& WORK) {
    if (x_.empty()) return;
    const INT4 n = static_cast<INT4>(x_.size());
    const INT4 made = GMARKERCOPIES(n, x_.data(), y_.data(), dr.brushable == 1 ? rows_.data() : nullptr);
    if (made == n) {
      dr.counted += n;
    } else {
      same_ = false;
      for (const auto& [i, j] : which_) DrawPoint(dr, i, GroupOf(dr, j), dr.overlayMember, WORK);
    }
    x_.clear(), y_.clear(), rows_.clear(), which_.clear();
  }

 private:
  // Points a block: small enough that the block's arrays stay with the heap's
  // ordinary blocks (larger ones go back to the system when given back, and each
  // block would touch fresh pages), large enough that the calls are few.
  static constexpr size_t kBlock = 2000;
  bool same_;
  // A block's arrays, kept from one element to the next (one element at a time is
  // drawn): made and given back with every element they would move the top of the
  // heap, whose pages then go back to the system and come fresh at the next graph.
  static inline std::vector<double> x_, y_;
  static inline std::vector<INT4> rows_;
  static inline std::vector<std::pair<INT4, INT4>> which_;
};

void Ungrouped(Drawing& dr, bool labels, INT4 labelKey, WorkArea& WORK) {
  GDATAWIN();
  INT4 count = 0, list = 0;
  CompleteRows(count, list, WORK);
  if (Failed()) return;
  PointCopies copies(SameForEvery(dr));
  for (INT4 j = 0; j < count; ++j) {
    if (GCANCELCHK() == 1) return copies.Flush(dr, WORK);
    const INT4 i = WORK.Int(list + j);
    if (copies.Take(dr, i, j, WORK)) {
      if (copies.Full()) copies.Flush(dr, WORK);
      continue;
    }
    DrawPoint(dr, i, GroupOf(dr, j), dr.overlayMember, WORK);
  }
  copies.Flush(dr, WORK);
  if (labels) Labels(labelKey, count, list, 1, dr, WORK);
}

void Grouped(Drawing& dr, bool legend, INT4 legendKey, bool labels, INT4 labelKey, WorkArea& WORK) {
  const graphopt::SymbolOptions& o = mGraphOptions().symbol;
  const INT4 c = o.itemValue[0], columnList = o.itemValue[1];
  INT4 count = 0, list = 0;
  CompleteRows(count, list, WORK);
  if (Failed()) return;
  ElementGroupData data;
  mGraphDataElements().groupData(c, columnList, data, WORK);
  if (Failed()) return;
  std::vector<INT4> rows(static_cast<size_t>(std::max(count, 1)));
  for (INT4 j = 0; j < count; ++j) rows[static_cast<size_t>(j)] = WORK.Int(list + j);
  INT4 cells = 0, index = 0;
  if (!mElementGroupIndex(data, rows.data(), count, o.rows, cells, index, WORK)) return;
  const LegendGrouping grouping{index, c, columnList, data.extra};
  LegendLayout layout;
  GraphDrawing& d = mGraphDrawing();
  if (legend) {
    d.openSegmentByKey(legendKey);
    GLEGROWS(kLegendSymbol, grouping, layout, WORK);
    d.closeSegment();
    if (Failed()) return;
  }
  GDATAWIN();
  std::vector<INT4> counters(static_cast<size_t>(c) + 1, 0);
  if (GRPFST(index, c, 0, 0, counters.data(), WORK) == 0) return;
  INT4 group = 0;
  for (INT4 cell = 1; cell <= cells; ++cell) {
    if (GCANCELCHK() == 1) return;
    INT4 n = 0, position = 0;
    GRPNXT(index, c, 0, counters.data(), n, position, WORK);
    if (n < 1) continue;
    ++group;
    GOPENNUM(".", "Group");
    for (INT4 r = 1; r <= n; ++r) DrawPoint(dr, WORK.Int(position + r), group, group, WORK);
    GCLOSESEG();
    if (legend) {
      d.openSegmentByKey(legendKey);
      GOPENNUM(".", "Group");
      ApplyGroup(dr, group, group);
      const std::string text = dr.textSymbols ? SymbolText(dr, group, WORK) : std::string();
      GLEGKEYS(kLegendSymbol, text.data(), static_cast<INT4>(text.size()), group, grouping, c, layout, WORK);
      GCLOSESEG();
      d.closeSegment();
    }
    if (labels) {
      Labels(labelKey, n, position + 1, group == 1 ? 1 : 0, dr, WORK);
      if (cell < cells) GDATAWIN();
    }
    if (Failed()) return;
  }
}

}  // namespace

void GSYMBDR(INT4 brushable, INT4 rowsGiven, const double* values, INT4 brushRows, WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  Drawing dr;
  dr.W = mRequestWords(WORK);
  dr.brushable = brushable;
  dr.rows = rowsGiven == 1 ? values : nullptr;
  dr.textSymbols = o.typeKind == 1;
  if (s.switches.overlay != 0 && mGraphCore().panelCount > 1) dr.overlayMember = s.panel;
  const bool legend = GLEGENDON() == 1;
  const bool labels = o.noDataLabels == 0;
  INT4 legendKey = 0, labelKey = 0;
  if (legend) legendKey = NumberedKey("Region/Legend", "Symbol");
  if (labels) labelKey = NumberedKey("Labels", "Symbol");
  GOPENNUM("Object/Data", "Symbol");
  GOPENSEG("Points");
  if (dr.textSymbols) {
    GTEXTATTR(1);
  } else {
    GMARKATTR(MarkerStyle());
  }
  GSYMBFIRST();
  s.label.placement[0] = s.label.placement[1] = 0;  // text symbols centred on their points
  if (dr.textSymbols) {
    dr.textCount = o.typeTexts.m;
    if (dr.textCount <= 1) {
      char text[kTextCapacity];
      INT4 length = 0;
      GRDLABTXT(o.typeTexts.r, 1, 1, text, kTextCapacity, length, WORK);
      dr.singleText.assign(text, static_cast<size_t>(length));
    }
  }
  if (o.itemValue[0] > 0) {
    Grouped(dr, legend, legendKey, labels, labelKey, WORK);
  } else {
    Ungrouped(dr, labels, labelKey, WORK);
  }
  // On a failure the segments opened here are closed all the same.
  if (!Failed() && brushable == 1 && dr.counted > 0) {
    GUSEROPT("CanBrush", 1);
    GBRUSHROWS(brushRows);
    GUSEROPT("BrushSetup", 0);
    GUSEROPT("Grouping", o.itemValue[0] > 0 ? 1 : 0);
  }
  GCLOSESEG();
  GCLOSESEG();
}

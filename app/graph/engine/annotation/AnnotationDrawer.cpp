// The annotation drawer (see AnnotationDrawer.h).
#include "graph/engine/annotation/AnnotationDrawer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kTitleLabelSize = 1.5;  // a title without SIZE: 1.5 times other texts
constexpr INT4 kTextCapacity = 80;
constexpr INT4 kStyle = 1;  // the annotation's line, marker, text and fill style
constexpr INT4 kTitleItem = 34, kFootnoteItem = 36, kTextItem = 45;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

bool MatrixPlot() { return mItemLoaderContext().matrixPlot != 0; }
bool MatrixForm3() { return MatrixPlot() && mItemLoaderContext().matrixForm == 3; }
bool ContourCommand() { return mGraphCommandIs("CONT") || mGraphCommandIs("RSCO"); }

// A point in the units of the graph's axes as figure coordinates: logarithms on a
// log axis, then each axis's scale onto the inner data area (in a matrix plot the
// point is kept as given). False for a point to skip: a missing coordinate, or
// one not above 0 on a log axis (it has no place there).
bool MapPoint(double& x, double& y) {
  if (x == kMissingValue || y == kMissingValue) return false;
  if ((GISLOG(1) == 1 && x <= 0.0) || (GISLOG(2) == 1 && y <= 0.0)) return false;
  GLOG10XY(x, y);
  if (MatrixPlot()) return true;
  const PanelScales& p = mPanelScales();
  x = GRATIO(x, p.scaleMin[0], p.scaleMax[0], p.regionStart[0], p.regionEnd[0]);
  y = GRATIO(y, p.scaleMin[1], p.scaleMax[1], p.regionStart[1], p.regionEnd[1]);
  return true;
}

// The kept points of the loaded marker, line or polygon item, mapped.
void MappedPoints(std::vector<double>& x, std::vector<double>& y, WorkArea& WORK) {
  const graphopt::AnnotationPoints& a = O().annotation;
  x.clear(), y.clear();
  for (INT4 i = 1; i <= a.count; ++i) {
    double u = WORK.Word(a.xBlock + i), v = WORK.Word(a.yBlock + i);
    if (!MapPoint(u, v)) continue;
    x.push_back(u);
    y.push_back(v);
  }
}

// Opens the next numbered child of "Annotation" in the current clipping region's view.
void OpenAnnotation(std::string_view prefix) {
  GOPENNUM("Annotation", prefix);
  GSETVIEW(mClipRegions().current);
}

double LineHeight() {
  double height = 0.0;
  GTEXTHGT(height);
  return height;
}

// Keeps the default label size and puts it back.
class LabelSizeScope {
 public:
  explicit LabelSizeScope(double size) : saved_(O().defaults.labelSize) { O().defaults.labelSize = size; }
  ~LabelSizeScope() { O().defaults.labelSize = saved_; }
  LabelSizeScope(const LabelSizeScope&) = delete;
  LabelSizeScope& operator=(const LabelSizeScope&) = delete;

 private:
  double saved_;
};

std::string LabelText(INT4 r, WorkArea& WORK) {
  char text[kTextCapacity];
  INT4 length = 0;
  GRDLABTXT(r, 1, 0, text, kTextCapacity, length, WORK);
  return std::string(text, static_cast<size_t>(std::max(length, INT4{0})));
}

// "Contour Plot of " and the name of the contour's response in a field of 8.
std::string DefaultTitle(WorkArea& WORK) {
  INT4 column = 0;
  if (mGraphCommandIs("RSCO")) {
    column = mResponseSurfacePanel().RSRESPCOL();
  } else {
    PanelAxis x, y, z;
    GETPANEL(O().panel, x, y, z, WORK);
    column = z.column;
  }
  std::string name(8, ' ');
  if (column > 0) VARLBL(VT_COL, column, FSTRING{name.data(), 8}, 8, 8, 1, -1, WORK, WORK);
  std::string title = "Contour Plot of " + name;
  title.erase(title.find_last_not_of(' ') + 1);
  return title;
}

// The placement a text takes when option 1075 gave none.
void DefaultPlacement(INT4 h, INT4 v) {
  graphopt::LabelOptions& l = O().label;
  if (l.placement[0] != -9 && l.placement[1] != -9) return;
  l.placement[0] = h;
  l.placement[1] = v;
}

void DrawText(double x, double y, const std::string& text) {
  if (!text.empty()) GTEXTAT(x, y, text);
}

// Kind 1: the loaded TEXT item at its mapped position plus the offset.
void PlacedText(double ox, double oy, WorkArea& WORK) {
  const graphopt::TextOptions& t = O().text;
  double x = t.x, y = t.y;
  if (!MapPoint(x, y)) return;
  DrawText(x + ox, y + oy, LabelText(t.text.r, WORK));
}

// The control chart's own title line, which it asks for before drawing it.
std::string ChartTitle() {
  ControlChartAxes& chart = mControlChartAxes();
  if (chart.titleText == 0) return {};
  char field[80];
  INT4 length = 0;
  chart.QCLABELTEXT(chart.titleText, field, 80, length);
  return std::string(field, static_cast<size_t>(std::clamp(length, 0, 80)));
}

// Kinds 2 to 4: a title or footnote line at its place in its block.
void BlockLine(INT4 kind, bool offsetGiven, double ox, double oy, WorkArea& WORK) {
  graphopt::GraphOptionState& opt = O();
  AnnotationPlacement& place = mAnnotationPlacement();
  const graphopt::TitleOptions& block = kind == 2 ? opt.title : opt.footnote;
  const double margin = block.size;
  const double x = (block.alignment == -1 ? margin : block.alignment == 0 ? 0.5 : 1.0 - margin) + ox;
  const double h = LineHeight();
  if (kind == 2) {
    std::string text = LabelText(block.text.r, WORK);
    if (text.empty() && ContourCommand() && block.text.r == 0) text = DefaultTitle(WORK);
    if (text.empty() && block.text.r == 0 && opt.switches.controlChart == 1) text = ChartTitle();
    DrawText(x, offsetGiven ? 1.0 + oy - margin : place.title - margin, text);
    place.title -= (h + margin) * (MatrixForm3() ? 2.0 : 1.0);
    return;
  }
  if (place.footnote == kMissingValue) return mGraphAssert("GPRIMDR", kind == 3 ? "364000" : "370500");
  place.footnote -= h + margin;
  if (kind == 4) return mResponseSurfacePanel().RSHOLDNOTE(x, oy + margin, WORK);
  DrawText(x, offsetGiven ? oy + margin : place.footnote, LabelText(block.text.r, WORK));
}

// Resets the options of item code and loads the item at p.
void LoadItem(INT4 code, INT4 p, WorkArea& WORK) {
  if (code == kTitleItem || code == kFootnoteItem || code == kTextItem) GRSTTEXT();
  if (code == kTitleItem) GRSTCLAB();
  if (code == kFootnoteItem) GRSTFOOT();
  GITEMLOAD(code, p, Request(WORK));
}

// Under TRANSPOSE (not on a LAYOUT page) the points and texts are given with x and
// y exchanged.
void ExchangeTransposed(INT4 code) {
  graphopt::GraphOptionState& opt = O();
  const auto& word = mParsedCommand().MainCommandWord;
  if (opt.switches.transpose != 1 || (word[0] == 'L' && word[1] == 'A')) return;
  if (code >= 42 && code <= 44) std::swap(opt.annotation.xBlock, opt.annotation.yBlock);
  if (code == kTextItem) std::swap(opt.text.x, opt.text.y);
}

}  // namespace

AnnotationPlacement& mAnnotationPlacement() {
  static AnnotationPlacement placement;
  return placement;
}

void GANNOTDR(WorkArea& WORK) {
  graphopt::GraphOptionState& opt = O();
  if (Failed() || (opt.switches.overlay == 1 && opt.panel >= 2)) return;
  GraphDrawing& d = mGraphDrawing();
  d.openSegment("?Picture/angedr");
  d.setWindow(-1.0, 1.0, -1.0, 1.0);
  GSETVIEW(mClipRegions().current);
  GFOOTPOS(WORK);
  GTITLEPOS(WORK);
  d.closeSegment();
  d.deleteSegment("?Picture/angedr");
  static constexpr INT4 kCodes[6] = {42, 43, 44, kTitleItem, kFootnoteItem, kTextItem};
  INT4 count = 0, start = 0;
  GRQFIND(kCodes, 6, count, start, WORK);
  bool titleDrawn = false, footnoteDrawn = false;
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    const INT4 code = kCodes[WORK.Int(start + 2 * i) - 1];
    const INT4 p = WORK.Int(start + 2 * i + 1);
    titleDrawn = titleDrawn || code == kTitleItem;
    footnoteDrawn = footnoteDrawn || code == kFootnoteItem;
    LoadItem(code, p, WORK);
    if (Failed()) return;
    ExchangeTransposed(code);
    switch (code) {
      case 42: GANNMARKDR(WORK); break;
      case 43: GANNLINEDR(WORK); break;
      case 44: GANNPOLYDR(WORK); break;
      case kTextItem: GTITLEDR(1, WORK); break;
      case kTitleItem: GTITLEDR(2, WORK); break;
      default: GTITLEDR(3, WORK); break;
    }
  }
  if (Failed()) return;
  if (ContourCommand() && !titleDrawn) {
    GRSTLABEL(), GRSTCLAB();
    GTITLEDR(2, WORK);
  }
  if (mGraphCommandIs("RSCO") && !footnoteDrawn) {
    GRSTLABEL(), GRSTCLAB();
    GTITLEDR(4, WORK);
  }
}

void GANNMARKDR(WorkArea& WORK) {
  std::vector<double> x, y;
  MappedPoints(x, y, WORK);
  OpenAnnotation("Marker");
  GMARKATTR(kStyle);
  GSYMBATTR(1, 1, Request(WORK));
  for (size_t i = 0; i < x.size(); ++i) {
    GOPENSEG(" ");
    GMARKERS(1, &x[i], &y[i]);
    GCLOSESEG();
  }
  GCLOSESEG();
}

void GANNLINEDR(WorkArea& WORK) {
  std::vector<double> x, y;
  MappedPoints(x, y, WORK);
  OpenAnnotation("Line");
  GLINEATTR(kStyle);
  GCONNATTR(1, 1, Request(WORK));
  if (!x.empty()) GPOLYLINE(static_cast<INT4>(x.size()), x.data(), y.data());
  GCLOSESEG();
}

void GANNPOLYDR(WorkArea& WORK) {
  std::vector<double> x, y;
  MappedPoints(x, y, WORK);
  OpenAnnotation("Polygon");
  GLINEATTR(kStyle);
  GFILLATTR(kStyle);
  // A fill type that is no fill type leaves the polygon hollow here.
  graphopt::DefaultAttributes& defaults = O().defaults;
  defaults.fillDefault2 = 0;
  GAREAATTR(1, 1, Request(WORK));
  if (x.size() > 1) {
    x.push_back(x.front());
    y.push_back(y.front());
    GPOLYGON(static_cast<INT4>(x.size()), x.data(), y.data());
  }
  defaults.fillDefault2 = 1;
  GCLOSESEG();
}

void GTITLEDR(INT4 kind, WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& opt = O();
  OpenAnnotation("Text");
  GTEXTATTR(kStyle);
  const LabelSizeScope size(kind == 2 ? kTitleLabelSize : opt.defaults.labelSize);
  if (kind == 1) DefaultPlacement(-1, -2);
  if (kind == 2) DefaultPlacement(opt.title.alignment, 2);
  if (kind >= 3) DefaultPlacement(opt.footnote.alignment, -2);
  GLABELATTR(1, 1, Request(WORK));
  const bool offsetGiven = opt.label.offset[0] != kMissingValue;
  const double ox = offsetGiven ? opt.label.offset[0] : 0.0, oy = offsetGiven ? opt.label.offset[1] : 0.0;
  AnnotationPlacement& place = mAnnotationPlacement();
  if (kind == 2 && !offsetGiven && MatrixForm3())
    place.title = std::min(LineHeight() + opt.title.size + place.title, opt.regions.figure[4]);
  if (kind == 1)
    PlacedText(ox, oy, WORK);
  else
    BlockLine(kind, offsetGiven, ox, oy, WORK);
  GCLOSESEG();
}

double GTITLEHGT(INT4 mode, WorkArea& WORK) {
  graphopt::GraphOptionState& opt = O();
  const INT4 code = mode == 1 ? kTitleItem : kFootnoteItem;
  const double margin = mode == 1 ? opt.title.size : opt.footnote.size;
  const LabelSizeScope size(mode == 1 ? kTitleLabelSize : opt.defaults.labelSize);
  INT4 count = 0, start = 0;
  GRQFIND(&code, 1, count, start, WORK);
  if (count == 0) {
    if (mode != 1 || opt.other.titleInteger != 1) return 0.0;
    GLABELATTR(1, 1, Request(WORK));
    return 2.0 * LineHeight() + margin;
  }
  double height = (count - 1) * margin;
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    LoadItem(code, WORK.Int(start + 2 * i + 1), WORK);
    GLABELATTR(1, 1, Request(WORK));
    height += LineHeight();
  }
  return height;
}

void GTITLEPOS(WorkArea& WORK) {
  const double free = 1.0 - O().regions.data[4];
  const double need = GTITLEHGT(1, WORK) + 2.0 * O().title.size;
  mAnnotationPlacement().title = need < free ? 1.0 - (free - need) / 2.0 : 1.0;
}

void GFOOTPOS(WorkArea& WORK) { mAnnotationPlacement().footnote = GTITLEHGT(0, WORK) + 2.0 * O().footnote.size; }

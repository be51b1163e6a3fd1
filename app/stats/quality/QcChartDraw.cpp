// Drawing the high-resolution control chart (QCGRAPH): frame, points in two
// symbol groups, the line through the points, the centre and limit lines with
// their labels at the right, stage boundaries, test labels, stamp rows and the
// titles, through the graph layout engine (see QcChartGraph.h).
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/ScratchBlocks.h"
#include "compute/VariableLabels.h"
#include "compute/VariableAccess.h"
#include "graph/elements/LineElements.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartGraph.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kStampOffset = 0.03;  // the first stamp row beyond the X axis (figure height)
constexpr double kLabelGap = 0.01;     // line labels right of the data region
// The centre symbol's bars above the middle of its letters, in text heights.
constexpr double kBarLift = 0.55, kBarSpacing = 0.2;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

// n doubles of work space; 0 after a failure.
INT4 Take(INT4 n, WorkArea& WORK) {
  INT4 index = 0;
  WRKGET(std::max(n, 1), kWorkDoubles, index, WORK);
  return Failed() ? 0 : index;
}

// An attribute list of one value, held in the work area.
void OneValue(graphopt::AttrList& list, double value, WorkArea& WORK) {
  const INT4 b = Take(1, WORK);
  if (b == 0) return;
  WORK.SetWord(b, value);
  list = {1, b - 1};
}

double FigureX(double x) {
  const PanelScales& p = mPanelScales();
  return GRATIO(x, p.scaleMin[0], p.scaleMax[0], p.regionStart[0], p.regionEnd[0]);
}
double FigureY(double y) {
  const PanelScales& p = mPanelScales();
  return GRATIO(y, p.scaleMin[1], p.scaleMax[1], p.regionStart[1], p.regionEnd[1]);
}

// The last request item of the code; 0 when there is none.
INT4 LastItem(INT4 code, WorkArea& WORK) {
  INT4 count = 0, start = 0;
  GRQFIND(&code, 1, count, start, WORK);
  return count == 0 ? 0 : WORK.Int(start + 2 * (count - 1) + 1);
}

// A text at a figure point in a numbered child of "Annotation".
void Text(double x, double y, const std::string& text) {
  if (text.empty() || Failed()) return;
  GOPENNUM("Annotation", "Text");
  GSETVIEW(mClipRegions().current);
  GTEXTATTR(1);
  GTEXTAT(x, y, text);
  GCLOSESEG();
}

// The series of each line kind (0: none).
struct ChartSeries {
  INT4 centre = 4, upper = 2, lower = 3;
  INT4 firstUpperSlim = 0, firstLowerSlim = 0;
};
ChartSeries SeriesOf(const ChartOptions& o) {
  ChartSeries s;
  if (o.SLIMGIVEN == 1) {
    s.centre = o.NHLIN + 2 * o.NSLIM + 2;
    s.upper = s.lower = 0;
    s.firstUpperSlim = o.NHLIN + 2, s.firstLowerSlim = o.NHLIN + o.NSLIM + 2;
  }
  return s;
}

// The X and Y values of the points, and the subgroup numbers as brushing rows.
struct PointData {
  INT4 x = 0, y = 0, n = 0;
};

PointData Points(const ChartOptions& o, std::span<const INT4> which, WorkArea& WORK) {
  PointData d;
  d.n = static_cast<INT4>(which.size());
  d.x = Take(d.n, WORK), d.y = Take(d.n, WORK);
  if (Failed()) return d;
  for (INT4 k = 0; k < d.n; ++k) {
    const INT4 i = which[static_cast<size_t>(k)];
    WORK.SetWord(d.x + k, i);
    WORK.SetWord(d.y + k, o.Plot(1, i));
  }
  --d.x, --d.y;  // the drawers read values from index + 1 on
  return d;
}

void DrawSymbols(const PointData& d, WorkArea& WORK) {
  graphopt::SymbolOptions& s = O().symbol;
  s.xData = d.x, s.yData = d.y, s.rows = d.n;
  GSYMBDR(O().switches.brushing, 1, WORK.Words(d.x + 1), d.n, WORK);
}

// The symbol item of SYMBOL (code 50), loaded; false when there is none.
bool QCFINDSYMBOPTS(WorkArea& WORK) {
  const INT4 p = LastItem(50, WORK);
  if (p == 0) return false;
  GITEMLOAD(50, p, Request(WORK));
  return true;
}
bool QCFINDCONNOPTS(WorkArea& WORK) {
  const INT4 p = LastItem(52, WORK);
  if (p == 0) return false;
  GITEMLOAD(52, p, Request(WORK));
  return true;
}
bool QCFINDLIMITOPTS(WorkArea& WORK) {
  const INT4 p = LastItem(53, WORK);
  if (p == 0) return false;
  GITEMLOAD(53, p, Request(WORK));
  return true;
}

// Points that failed no selected test as one group (type 3, colour 1 unless
// SYMBOL gave options), the failing ones as a second group (type 4, colour 2).
void DrawPoints(const ChartOptions& o, const std::vector<ChartTestLabel>& failed, WorkArea& WORK) {
  // In the scratch blocks: a chart of many subgroups lists them in memory already touched.
  ChartVector<INT4> good, bad;
  good.reserve(static_cast<size_t>(std::max(o.NPTS, 0)));
  for (INT4 i = 1, k = 0; i <= o.NPTS; ++i) {
    const bool fails = k < static_cast<INT4>(failed.size()) && failed[static_cast<size_t>(k)].subgroup == i;
    (fails ? bad : good).push_back(i);
    if (fails) ++k;
  }
  const bool own = QCFINDSYMBOPTS(WORK);
  if (!own) GRSTSYMB();
  graphopt::SymbolOptions& s = O().symbol;
  const graphopt::AttrList size = s.size;
  OneValue(s.type, 3, WORK);
  if (!own) OneValue(s.colour, 1, WORK);
  DrawSymbols(Points(o, good, WORK), WORK);
  if (bad.empty() || Failed()) return;
  GRSTSYMB();
  s.size = size;
  OneValue(s.type, 4, WORK);
  OneValue(s.colour, 2, WORK);
  DrawSymbols(Points(o, bad, WORK), WORK);
}

// The line's default attributes: colour 1 for the data line, 3 for the centre,
// 2 for the limits, and a stage boundary in colour 1 with line type 2.
void DefaultLine(INT4 kind, WorkArea& WORK) {
  GRSTCONN();
  GRSTLINE();
  graphopt::LineAttrOptions& line = O().lineAttr;
  const double colour = kind == kDataLine || kind == kStageBoundary ? 1 : kind == kCentreLine ? 3 : 2;
  OneValue(line.colour, colour, WORK);
  if (kind == kStageBoundary) OneValue(line.type, 2, WORK);
}

// One polyline of n points from the work area (x and y before index + 1).
void Polyline(INT4 x, INT4 y, INT4 n, WorkArea& WORK) {
  graphopt::ConnectOptions& c = O().connect;
  c.xData = x, c.yData = y, c.rows = n;
  c.itemValue1 = 0;
  GCONNDR(WORK);
}

// The series in pieces: a polyline per run of present values; a lone value of a
// horizontal line is a stroke half a subgroup to either side.
void QCLINEPARTS(const ChartOptions& o, INT4 kind, INT4 series, WorkArea& WORK) {
  for (const auto& [first, last] : mChartRuns(o, series)) {
    if (Failed()) return;
    const INT4 mark = WRKTOP(WORK);
    const bool stroke = first == last && kind != kDataLine;
    const INT4 n = stroke ? 2 : last - first + 1;
    const INT4 x = Take(n, WORK), y = Take(n, WORK);
    if (Failed()) return;
    for (INT4 k = 0; k < n; ++k) {
      WORK.SetWord(x + k, stroke ? first - 0.5 + k : first + k);
      WORK.SetWord(y + k, o.Plot(series, stroke ? first : first + k));
    }
    Polyline(x - 1, y - 1, n, WORK);
    WRKSTP(mark, WORK);
  }
}

// The last subgroup on the X scale.
INT4 LastShown(const ChartOptions& o) {
  const double end = mPanelScales().scaleMax[0];
  return std::clamp(static_cast<INT4>(std::floor(end + 1e-9)), 0, o.NPTS);
}

// A line's label: its left end just right of the data region, centred on the
// height of its value; the centre line's symbol gets its bars as strokes over
// the letters.
void LineLabel(const ChartOptions& o, INT4 kind, const std::string& text, double y) {
  if (Failed()) return;
  const double x = mPanelScales().regionEnd[0] + kLabelGap;
  TextState& state = mTextState();
  const INT4 saved[2] = {state.requested[0], state.requested[1]};
  GOPENNUM("Annotation", "Text");
  GSETVIEW(mClipRegions().current);
  GTEXTATTR(1);
  GSETTFONT(-1, 0);
  GTEXTAT(x, y, text);
  if (kind == kCentreLine) {
    // The measure leaves out half the width of "X": adding the measure of "X"
    // gives the letters' whole width.
    const auto [letters, bars] = QCCENTRESYM(o);
    double widths[2], heights[2], w = 0.0, wx = 0.0, h = 0.0, negated = 0.0;
    GTEXTEXT(letters, widths, heights, w, negated);
    GTEXTEXT("X", widths, heights, wx, negated);
    GTEXTHGT(h);
    GLINEATTR(1);
    for (INT4 b = 0; b < bars; ++b) {
      const double xs[2] = {x, x + w + wx};
      const double level = y + (kBarLift + kBarSpacing * b) * h;
      const double ys[2] = {level, level};
      GPOLYLINE(2, xs, ys);
    }
  }
  GCLOSESEG();
  GSETTFONT(saved[0], saved[1]);
}

// One line of the chart with its label at the right of the data region.
void QCLINE(const ChartOptions& o, INT4 kind, INT4 series, double multiple, WorkArea& WORK) {
  const bool own = kind == kDataLine ? QCFINDCONNOPTS(WORK)
                                     : (kind == kUpperSlimit || kind == kLowerSlimit) && QCFINDLIMITOPTS(WORK);
  if (!own) DefaultLine(kind, WORK);
  QCLINEPARTS(o, kind, series, WORK);
  if (kind == kDataLine || Failed()) return;
  const INT4 at = QCLABELPOS(o, series, LastShown(o));
  if (at == 0) return;
  const double value = o.Plot(series, at);
  LineLabel(o, kind, mChartCutLabel(mChartLineText(o, kind, multiple, value)), FigureY(value));
}

// The labels of the failing points: the smallest failed test, above or below.
// (TEST STORE keeps them in the driver, so that NOCHART stores them too.)
void QCTESTLABELS(const std::vector<ChartTestLabel>& labels) {
  for (const ChartTestLabel& l : labels) Text(FigureX(l.subgroup), FigureY(l.y), std::to_string(l.test));
}

// The first worksheet row of subgroup i.
INT4 FirstRow(const ChartOptions& o, INT4 i) {
  if (o.RSUBGIVEN == 1 || o.SUBSTART.size() < static_cast<size_t>(i)) return i;
  return o.SUBSTART[static_cast<size_t>(i - 1)] + 1;
}

// The column's name, or C and its number.
std::string ColumnLabel(INT4 column, WorkArea& WORK) {
  char text[8];
  VARLBL(VT_COL, column, FSTRING{text, 8}, 8, 8, 1, -1, WORK, WORK);
  std::string s(text, 8);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string CellText(INT4 column, INT4 row) {
  char buffer[81];
  INT4 length = 0;
  mGetColCellDisplay(column, row, buffer, &length, 80);
  std::string s(buffer, static_cast<size_t>(std::clamp(length, 0, 80)));
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A vertical dashed line between the stages at every change of stage, labelled
// with the stage's HPROCESS cell.
void StageBoundaries(const ChartOptions& o, WorkArea& WORK) {
  if (o.NSTAGE < 2) return;
  for (INT4 i = 2; i <= o.NPTS && !Failed(); ++i) {
    if (o.STAGE[static_cast<size_t>(i - 1)] == o.STAGE[static_cast<size_t>(i - 2)]) continue;
    const INT4 mark = WRKTOP(WORK);
    DefaultLine(kStageBoundary, WORK);
    const INT4 x = Take(2, WORK), y = Take(2, WORK);
    if (Failed()) return;
    const PanelScales& p = mPanelScales();
    WORK.SetWord(x, i - 0.5), WORK.SetWord(x + 1, i - 0.5);
    WORK.SetWord(y, p.scaleMin[1]), WORK.SetWord(y + 1, p.scaleMax[1]);
    Polyline(x - 1, y - 1, 2, WORK);
    Text(FigureX(i - 0.5), p.regionEnd[1] + kLabelGap, mChartCutLabel(CellText(o.HPROCCOL, FirstRow(o, i))));
    WRKSTP(mark, WORK);
  }
}

// The side of the X axis the stamps go on: 2 when the X axis puts its labels
// above, else 1.
INT4 QCSTAMPSIDE() {
  const graphopt::TickRecord& above = O().frame.side[0][1];
  return above.labelsDrawn != 0 && O().frame.side[0][0].labelsDrawn == 0 ? 2 : 1;
}

// The tick positions of the X axis on the stamp side in subgroup units (the
// frame records them in figure units).
std::vector<double> XTicks(INT4 side, WorkArea& WORK) {
  const graphopt::TickRecord& r = O().frame.side[0][side - 1];
  const PanelScales& p = mPanelScales();
  std::vector<double> ticks;
  for (INT4 i = 1; r.majorStart > 0 && i <= r.majorCount; ++i)
    ticks.push_back(GRATIO(WORK.Word(r.majorStart + i), p.regionStart[0], p.regionEnd[0], p.scaleMin[0], p.scaleMax[0]));
  return ticks;
}

// One row of stamps: the item's LABEL or the column's name at the left, and the
// column's cell at every tick that stands on a subgroup; true when some tick
// got no stamp.
bool QCSTAMPROW(INT4 p, double y, const std::vector<double>& ticks, WorkArea& WORK) {
  GITEMLOAD(54, p, Request(WORK));
  const graphopt::GraphOptionState& g = O();
  const INT4 column = g.labelElement.itemValue1;
  const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
  std::string label;
  if (g.labelElement.textR != 0) {
    char text[81];
    INT4 length = 0;
    GRDLABTXT(g.labelElement.textR, 1, 1, text, 80, length, WORK);
    label.assign(text, static_cast<size_t>(std::clamp(length, 0, 80)));
  } else {
    label = ColumnLabel(column, WORK);
  }
  GOPENNUM("Labels", "Stamp");
  GSETVIEW(mClipRegions().current);
  GTEXTATTR(1);
  GLABELATTR(1, 1, Request(WORK));
  if (!label.empty()) GTEXTAT(0.02, y, label);
  bool omitted = false;
  for (INT4 at : mChartStampRows(ticks, rows)) {
    if (at == 0) {
      omitted = true;
      continue;
    }
    const std::string cell = CellText(column, at);
    if (!cell.empty()) GTEXTAT(FigureX(at), y, cell);
  }
  GCLOSESEG();
  return omitted;
}

void QCSTAMPS(INT4 side, WorkArea& WORK) {
  static constexpr INT4 kStampItem = 54;
  INT4 count = 0, start = 0;
  GRQFIND(&kStampItem, 1, count, start, WORK);
  if (count == 0) return;
  std::vector<INT4> items;
  for (INT4 i = 0; i < count; ++i) items.push_back(WORK.Int(start + 2 * i + 1));
  const std::vector<double> ticks = XTicks(side, WORK);
  const PanelScales& p = mPanelScales();
  double h = 0.0;
  GTEXTHGT(h);
  const double first = side == 2 ? p.regionEnd[1] + kStampOffset : p.regionStart[1] - kStampOffset;
  bool omitted = false;
  for (size_t r = 0; r < items.size() && !Failed(); ++r) {
    const double y = side == 2 ? first + static_cast<double>(r) * h : first - static_cast<double>(r) * h;
    omitted = QCSTAMPROW(items[r], y, ticks, WORK) || omitted;
  }
  if (omitted) mChartNote({"* NOTE  * Stamps omitted for ticks that", " do not correspond to subgroups."});
}

void Titles(const ChartOptions& o, ChartCallbacks& chart, WorkArea& WORK) {
  if (LastItem(34, WORK) != 0) return;
  for (INT4 t = 0; t < static_cast<INT4>(std::min<size_t>(o.TITLES.size(), 2)) && !Failed(); ++t) {
    GRSTLABEL();
    GRSTCLAB();
    chart.titleText = 3 + t;
    GTITLEDR(2, WORK);
  }
  chart.titleText = 0;
}

void Lines(const ChartOptions& o, const std::vector<ChartTestLabel>& failed, WorkArea& WORK) {
  QCLINE(o, kDataLine, 1, 0.0, WORK);
  if (!failed.empty()) QCTESTLABELS(failed);
  const ChartSeries s = SeriesOf(o);
  QCLINE(o, kCentreLine, s.centre, 0.0, WORK);
  if (o.SLIMGIVEN != 1) {
    QCLINE(o, kUpperLimit, s.upper, 3.0, WORK);
    QCLINE(o, kLowerLimit, s.lower, -3.0, WORK);
    return;
  }
  for (INT4 j = 0; j < o.NSLIM && !Failed(); ++j)
    QCLINE(o, kUpperSlimit, s.firstUpperSlim + j, o.SLIMVAL[static_cast<size_t>(j)], WORK);
  for (INT4 j = 0; j < o.NSLIM && !Failed(); ++j)
    QCLINE(o, kLowerSlimit, s.firstLowerSlim + j, -o.SLIMVAL[static_cast<size_t>(j)], WORK);
}

}  // namespace

void QCYSCALE(INT4& found, double& minimum, double& maximum, WorkArea& WORK) {
  found = 0;
  minimum = kMissingValue, maximum = -kMissingValue;
  static constexpr INT4 kTickItem = 28;
  const INT4 mark = WRKTOP(WORK);
  INT4 count = 0, start = 0;
  GRQFIND(&kTickItem, 1, count, start, WORK);
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    GITEMLOAD(kTickItem, WORK.Int(start + 2 * i + 1), Request(WORK));
    const graphopt::TickOptions& t = O().tick;
    if (t.axis != 2) continue;
    for (INT4 k = 1; k <= t.positionCount; ++k) {
      const double v = WORK.Word(t.positionIndex + k);
      if (!mIsPresentValue(v)) continue;
      found = 1;
      minimum = std::min(minimum, v), maximum = std::max(maximum, v);
    }
  }
  WRKSTP(mark, WORK);
  GRSTSCALE();
}

void QCGRAPH(ChartOptions& o, WorkArea& WORK) {
  if (Failed()) return;
  ChartCallbacks chart(o);
  const ServiceOverride<ControlChartAxes> installed(mControlChartAxes, mSetControlChartAxes, chart);
  const INT4 mark = WRKTOP(WORK);
  graphopt::GraphOptionState& g = O();
  g.switches.controlChart = 1;
  GBEGIN(WORK);
  if (!Failed()) {
    const INT4 side = QCSTAMPSIDE();
    GFRAMEDR(WORK);
    if (mIsPresentValue(o.LAMBDA)) g.other.titleInteger = 1;
    GANNOTDR(WORK);
    if (!Failed()) QCSTAMPS(QCSTAMPSIDE() == 2 ? 2 : side, WORK);
    if (!Failed()) Titles(o, chart, WORK);
    const std::vector<ChartTestLabel> failed = mChartTestLabels(o);
    if (!Failed()) DrawPoints(o, failed, WORK);
    if (!Failed()) Lines(o, failed, WORK);
    if (!Failed()) StageBoundaries(o, WORK);
  }
  GFINISH(WORK);
  WRKSTP(mark, WORK);
}

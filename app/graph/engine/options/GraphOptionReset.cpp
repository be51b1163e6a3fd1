// The resets of the graph option state (see GraphOptionState.h).
#include "graph/engine/options/GraphOptionState.h"

#include "graph/engine/GraphUtilities.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"

using namespace graphopt;

graphopt::GraphOptionState& mGraphOptions() {
  static GraphOptionState state;
  return state;
}

namespace {

GraphOptionState& S() { return mGraphOptions(); }
const DefaultAttributes& Defaults() { return S().defaults; }

// The first item value of the connect, project, area and smoother blocks, the
// number of the element's grouping columns, outlives the block resets, which the
// drawers run between the items of one graph. A graph starts without it: an
// element drawn without an item of its own (the connect line a time-series plot
// draws when it has no element subcommand) would otherwise group its rows by the
// columns of an earlier graph, whose list is gone, and draw a legend of them.
void ClearElementGroupCounts() {
  GraphOptionState& s = S();
  s.connect.itemValue1 = 0;
  s.project.itemValue1 = 0;
  s.area.itemValue1 = 0;
  s.smoother.itemValue1 = 0;
}

}  // namespace

void GRSTBOX() {
  S().symbolAttr = SymbolAttrOptions{};
  S().symbolAttr.currentMarkerType = Defaults().markerType;
}

void GRSTCONN() {
  S().lineAttr = LineAttrOptions{};
  S().lineAttr.currentLineType = Defaults().lineType;
}

void GRSTFILL() {
  S().fillAttr = FillAttrOptions{};
  S().fillAttr.currentFillType = Defaults().fillDefault1;
  S().fillAttr.currentEdgeType = Defaults().edgeType;
  GRSTCONN();
}

void GRSTLABEL() {
  S().label = LabelOptions{};
  S().label.currentFont = Defaults().labelFont;
}

void GRSTSYMB() {
  SymbolOptions& o = S().symbol;
  const INT4 z = o.zData;
  o = SymbolOptions{};
  o.zData = z;
}

void GRSTLINE() {
  ConnectOptions& o = S().connect;
  const INT4 v = o.itemValue1;
  o = ConnectOptions{};
  o.itemValue1 = v;
}

void GRSTPROJ() {
  ProjectOptions& o = S().project;
  const INT4 z = o.zData, v = o.itemValue1;
  o = ProjectOptions{};
  o.zData = z;
  o.itemValue1 = v;
}

void GRSTAREA() {
  AreaOptions& o = S().area;
  const INT4 v = o.itemValue1;
  o = AreaOptions{};
  o.itemValue1 = v;
}

void GRSTBAR() { S().bar = BarOptions{}; }
void GRSTBOXP() { S().box = BoxOptions{}; }
void GRSTBOXAUX() { S().boxAux = BoxAuxOptions{}; }

void GRSTSMOOTH() {
  SmootherOptions& o = S().smoother;
  const INT4 v = o.itemValue1, t0 = o.storeTarget[0], t1 = o.storeTarget[1];
  o = SmootherOptions{};
  o.itemValue1 = v;
  o.storeTarget[0] = t0;
  o.storeTarget[1] = t1;
}

void GRSTHIST() {
  HistogramOptions& o = S().histogram;
  const INT4 w0 = o.two[0], w1 = o.two[1];
  o = HistogramOptions{};
  o.two[0] = w0;
  o.two[1] = w1;
  S().pointGroups = PointGroupLists{};
}

void GRSTCLAB() {
  S().title = TitleOptions{};
  S().footnote.alignment = -1;
}

void GRSTFOOT() {
  S().footnote = TitleOptions{F(0.01f), {}, -1};
  S().title.alignment = 0;
}

void GRSTTEXT() { S().text = TextOptions{}; }
void GRSTFRAMEO() { S().axis = AxisOptions{}; }

void GRSTSCALE() {
  GraphOptionState& s = S();
  if (s.switches.overlay == 1 && s.panel >= 2) return;  // the first panel's ticks serve all
  TickOptions& o = s.tick;
  TickOptions fresh;
  for (INT4 a = 0; a < 2; ++a)
    for (INT4 k = 0; k < 4; ++k) fresh.labelDepth[a][k] = o.labelDepth[a][k];
  fresh.currentLabelSize = o.currentLabelSize;
  fresh.logScale[0] = o.logScale[0];
  fresh.logScale[1] = o.logScale[1];
  o = fresh;
}

void GRSTGRID() { S().grid = GridOptions{}; }
void GRSTREFE() { S().reference = ReferenceOptions{}; }
void GRSTCONT() { S().contourOrder = ContourOrder{}; }
void GRSTCONTOUR() { S().contour = ContourOptions{}; }
void GRST3D() { S().view3d = View3DOptions{}; }
void GRSTAUX() { S().chartAux = ChartAuxOptions{}; }
void GRSTVIEWMODE() {
  S().other.viewMode[0] = 2;
  S().other.viewMode[1] = 0;
}

INT4 GRESETOPT() {
  GraphOptionState& s = S();
  GraphSwitches& sw = s.switches;
  OtherWords& w = s.other;
  const bool firstPanel = s.panel < 2;
  // The graph files of the graph; a page's GSAVE stays until its end.
  mResetGraphFilesOpened();
  GraphBuildState& build = mGraphBuild();
  if (firstPanel && build.layoutSavePending == 0) {
    build.saveMode = 0;
    build.graphFileSaved = 0;
    mResetGraphSaveRequest();
  }
  // 1, 2.
  w.plotCommand = 0;
  if (sw.layoutPageOpen == 0) w.layoutCounters[0] = w.layoutCounters[1] = 0;
  // 3.
  if (firstPanel) {
    w.plot[0] = w.plot[1] = w.plot[2] = kMissingValue;
    s.regions.scan = 0;
    s.regions.scframe = 0;
    s.tick.logScale[0] = s.tick.logScale[1] = 0;
  }
  // 4.
  if (sw.layoutPageOpen == 0) {
    if (firstPanel) sw.aspectX = sw.aspectY = kMissingValue;
    if (!(sw.overlay == 1 && !firstPanel)) GRSTVIEWMODE();
  }
  // 5.
  w.windowRequest[0] = 1;
  w.windowRequest[1] = 3;
  w.windowRequest[2] = 1;
  s.defaults = DefaultAttributes{};
  s.limits.markerTableCount = 5;
  s.limits.lineCount = 4;
  s.limits.fillCount = 7;
  s.bits = AttributeBits{};
  w.titleScale = 1.0;
  w.titleStyle = 0;
  w.titleDrawer = kMissingValue;
  // 6.
  for (auto& axis : s.frame.side)
    for (TickRecord& r : axis) {
      r.majorStart = r.minorStart = 0;
      r.majorCount = 4;
      r.minorCount = 1;
      r.record[0] = r.record[1] = r.record[2] = kMissingValue;
      r.outwardTickLength = F(0.02f);
      r.labelsDrawn = 0;
    }
  for (auto& axis : s.tick.labelDepth)
    for (double& d : axis) d = 0.0;
  // 7.
  if (!firstPanel) {
    GRSTCONN();
    GRSTLABEL();
    GRSTCONTOUR();
    GRST3D();
    w.graphFile = 0;
    w.graphFinish = 0;
    return 0;
  }
  // 8.
  w.chart = ChartGrouping{};
  for (INT4 a = 0; a < 3; ++a) s.regions.rangeMin[a] = s.regions.rangeMax[a] = kMissingValue;
  w.titleInteger = 0;
  w.pointRows = 0;
  const INT4 family = sw.graphFamily, layout = sw.layoutPageOpen;
  const double aspectX = sw.aspectX, aspectY = sw.aspectY;
  sw = GraphSwitches{};
  sw.graphFamily = family;
  sw.layoutPageOpen = layout;
  sw.aspectX = aspectX;  // handled in step 4
  sw.aspectY = aspectY;
  sw.dataClipping = family == 3 ? 0 : 1;
  s.legend = LegendOptions{};
  s.legend.labelOffset[0] = s.defaults.labelOffset[0];
  s.legend.labelOffset[1] = s.defaults.labelOffset[1];
  s.legend.labelSize = s.defaults.labelSize;
  s.legend.font = s.defaults.labelFont;
  s.legend.colour = s.defaults.labelColour;
  const double legendZ[2] = {s.regions.legend[2], s.regions.legend[5]};
  s.regions = RegionDefaults{};
  s.regions.legend[2] = legendZ[0];
  s.regions.legend[5] = legendZ[1];
  const double margin = family == 3 ? F(0.03f) : F(0.01f);
  for (double& m : s.regions.margins) m = margin;
  if (layout == 0) w.page = 0;
  // Every graph starts its region table afresh: region 1 is set up again and made
  // current by the graph's begin, so that nothing drawn before the graph's own
  // regions (a page's annotation) is placed in a region of the graph before.
  mClipRegionsReset();
  w.graphFileFirst = -1;
  w.view = 0;
  w.pageAnnotation = 0;
  ClearElementGroupCounts();
  // 9.
  GRSTCONN();
  GRSTLABEL();
  GRSTCONTOUR();
  GRST3D();
  w.graphFile = 0;
  w.graphFinish = 0;
  return 0;
}

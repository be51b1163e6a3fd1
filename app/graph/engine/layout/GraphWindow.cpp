// Starting the drawing library, the graph window and its "?Picture" skeleton, and
// closing or abandoning what a graph left open (see GraphBuild.h).
#include <cstdio>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/CommandCycle.h"
#include "qvxmessages.h"

GraphBuildState& mGraphBuild() {
  static GraphBuildState state;
  return state;
}

namespace {

// What both kinds of window get on "?Picture" once it is open: the driver, text
// and frame options, the first styles and their caches, the user options, the
// background and foreground colours and the stretched camera.
void Skeleton(bool optimizationPlot) {
  GraphDrawing& d = mGraphDrawing();
  d.setDriverOptions("subscreen stretching");
  d.setDriverOptions("no update interrupts");
  d.setTextFont("no transforms");
  d.setTextFont("rotation = follow path");
  d.setWindowFrame(optimizationPlot ? "on" : "off");
  GDEFLSTYLE(1, 1, 1, 1.0);
  GDEFFSTYLE(1, 1, 1, 1);
  GDEFMSTYLE(1, 1, 1, 1.0);
  GDEFTSTYLE(1, 2, 2, 1.0, 1.0, 1);
  TextState& text = mTextState();
  text.requested[0] = text.requested[1] = 0;
  text.angle = 0.0;
  GUSEROPT("TextFollowPath", 1);
  GUSEROPT("LDFill", 0);
  GUSEROPT("SolidFill", 0);
  GUSEROPT("3D", 0);
  GUSEROPT("UseBitmap", 0);
  if (!optimizationPlot) {
    GUSEROPT("CanBrush", 0);
    GUSEROPT("BrushRows", 0);
  }
  d.setColorByIndex("faces, windows", 0);
  d.setColorByIndex("geometry, face contrast", 1);
  GMARKATTR(1);
  GTEXTATTR(1);
  GLINEATTR(1);
  GFILLATTR(1);
  d.setCameraByVolume("stretched", -1.0, 1.0, -1.0, 1.0);
  mMarkAttributeCachesUnset();
  d.updateDisplay();
}

// The window of either kind: its size from the aspect, the font check, then the
// library's window; error 24 when it made none.
template <typename Create>
bool OpenWindow(Create create) {
  if (Failed()) return false;
  double width = 1.0, height = 1.0;
  GASPECTFAC(width, height);
  if (!GFONTINIT() || Failed()) return false;
  if (create(width, height) == 0) {
    REPERR(msg::kImpossible, sev::kSevere);  // "Completion of computation impossible."
    return false;
  }
  mGraphBuild().windowCreated = 1;
  return true;
}

}  // namespace

INT4 GINITHOOPS() {
  if (mGraphWindowLibrary().initialize() == 1) {
    mGraphBuild().drawingStarted = 1;
    mGraphBuild().windowOpen = 0;
    return 1;
  }
  REPERR(msg::kUnnumbered, sev::kSevere);
  return 0;
}

void GOPENGRAPHWIN() {
  if (!OpenWindow([](double w, double h) { return mGraphWindowLibrary().createGraphWindow(w, h); })) return;
  GraphDrawing& d = mGraphDrawing();
  d.openSegment("?Picture");
  d.openSegment("grid");
  d.closeSegment();
  mGraphBuild().windowOpen = 1;
  Skeleton(false);
}

void GOPENOPTWIN(INT4 a, INT4 b, INT4 c, INT4 d) {
  if (!OpenWindow([&](double w, double h) { return mGraphWindowLibrary().createOptiPlot(w, h, a, b, c, d); }))
    return;
  mGraphDrawing().openSegment("?Picture");
  mGraphBuild().windowOpen = 1;
  Skeleton(true);
}

void GWINOPENQ(INT4& flag) { flag = mGraphBuild().windowOpen; }
void GSTARTEDQ(INT4& flag) { flag = mGraphBuild().drawingStarted; }
void GSEGCNTCLR() { mGraphBuild().windowOpen = 0; }

void GCLOSEALL() {
  mGraphBuild().windowOpen = 0;
  GraphDrawing& d = mGraphDrawing();
  for (INT4 open = d.openSegmentCount(); open > 0; --open) d.closeSegment();
}

void GSEGFRONT(INT4 n) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment("?Picture");
  d.setVisibility("on");
  d.closeSegment();
  char name[24];
  std::snprintf(name, sizeof name, "?Picture/Seg%5d", static_cast<int>(n));
  if (d.segmentExists(name) != 1) return;
  d.bringToFront(name);
  d.openSegment(name);
  d.setVisibility("on");
  d.closeSegment();
}

void GLAYCANCEL() {
  mGraphOptions().switches.layoutPageOpen = 0;
  mCommandCycle().layout = 0;
  GraphBuildState& s = mGraphBuild();
  s.layoutSavePending = 0;
  if (s.windowOpen == 0) return;
  mGraphWindowLibrary().cancelGraph();
  GCLOSEALL();
  GSEGCNTCLR();
}

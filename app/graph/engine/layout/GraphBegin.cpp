// Beginning a graph and the interactive optimization plot (see GraphBuild.h).
#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphPause.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/PanelScale.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "interp/CommandKit.h"

namespace {

// Starts the drawing library when it is not started; false on an error.
bool Started() { return mGraphBuild().drawingStarted == 1 || GINITHOOPS() == 1; }

}  // namespace

void GBEGIN(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& s = mGraphOptions();
  GraphBuildState& b = mGraphBuild();
  const std::string command = mGraphCommandWord();
  const bool layoutCommand = command.compare(0, 2, "LA") == 0;
  if (b.saveMode > 0) {
    if (!layoutCommand && mGraphCore().panelCount >= 2 && s.switches.overlay == 0) b.saveMode = 2;
    if (s.switches.layoutPageOpen != 0) b.saveMode = 1;
  }
  if (s.switches.layoutPageOpen == 0) {
    if (!Started()) return;
    if (b.windowOpen == 0) {
      GOPENGRAPHWIN();
      if (Failed()) return;
      GSTYLEINIT();
      GSTYLELIMITS();
    }
  }
  if (mClipRegions().region1Set == 0) mClipRegions().current = GCLIPREG({0.0, 1.0, 0.0, 1.0}, 0);
  // A panel whose legend region is not laid out (a layout command's) has no legend
  // box; the later panels of an overlaid graph keep the first panel's.
  if (!(s.switches.overlay != 0 && s.panel >= 2)) b.legendPanel = 0;
  if (!layoutCommand) {
    GFIGBOX(WORK);
    GDATABOX(WORK);
    GLEGREGION(WORK);
  }
  if (Failed()) return;
  if (b.skipPanelScales == 0) GPANSCALE(WORK);
  if (s.switches.graphFamily == 3) {
    // The box is mapped from the panel's scale ranges until the frame's ticks
    // settle each axis's mapping range; a range kept from an earlier graph would
    // misplace the box and its aspects.
    if (!(s.switches.overlay != 0 && s.panel >= 2)) {
      const PanelScales& scales = mPanelScales();
      for (INT4 k = 0; k < 3; ++k) {
        mAxisMapping().low[k] = scales.scaleMin[k];
        mAxisMapping().high[k] = scales.scaleMax[k];
      }
    }
    G3ASPECT();
    G3BOXFACE();
    GraphDrawing& d = mGraphDrawing();
    d.openSegment("Object");
    GUSEROPT("3D", 1);
    d.closeSegment();
  }
}

INT4 GOPTIBEGIN(INT4 a, INT4 b, INT4 c, INT4 d) {
  if (!Failed() && Started() && mGraphBuild().windowOpen == 0) {
    GRESETOPT();
    GOPENOPTWIN(a, b, c, d);
    if (!Failed()) {
      GSTYLEINIT();
      GSTYLELIMITS();
    }
  }
  return mErrorCount();
}

INT4 GOPTIEND() {
  if (!Failed()) {
    GCLOSESEG();
    GraphWindowLibrary& library = mGraphWindowLibrary();
    library.doneCreatingOptiPlot();
    library.showGraphWindow();
    GPAUSEDO();
    GCLOSEALL();
    GSEGCNTCLR();
  }
  return mErrorCount();
}

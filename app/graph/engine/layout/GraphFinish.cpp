// Finishing a graph and the user-interrupt test (see GraphBuild.h).
#include <string>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/layout/CommandWords.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/GraphPause.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/Cancel.h"
#include "interp/CommandCycle.h"
#include "interp/SessionFiles.h"
#include "qvxmessages.h"

namespace {

// Makes sure the segment exists, then brings it to the front of its siblings.
void Front(std::string_view name) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment(name);
  d.closeSegment();
  d.bringToFront(name);
}

// The same for a segment that gets the whole window and a clear pattern.
void FrontClear(std::string_view name) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment(name);
  d.setWindow(-1.0, 1.0, -1.0, 1.0);
  d.setWindowPattern("clear");
  d.closeSegment();
  d.bringToFront(name);
}

// The parts of the figure in their order, the frontmost last; then the "Figure"
// segment is closed.
void OrderTree() {
  GraphDrawing& d = mGraphDrawing();
  for (std::string_view region : {"Region/Figure Box", "Region/Data Box", "Region/Legend Box", "Region/Legend"})
    Front(region);
  const bool threeD = mGraphOptions().switches.graphFamily == 3;
  if (!threeD) {
    d.openSegment("Object/Frame");
    d.setWindow(-1.0, 1.0, -1.0, 1.0);
    d.setWindowPattern("clear");
    for (std::string_view part : {"Tick", "Grid", "Reference", "Axis"}) Front(part);
    d.closeSegment();
    d.bringToFront("Object/Frame");
    Front("Object/Data");
  }
  d.openSegment("Object");
  if (threeD) GUSEROPT("3D", 1);
  d.openSegment("Data");
  GUSEROPT("IsData", 1);
  d.closeSegment();
  d.closeSegment();
  d.bringToFront("Object");
  FrontClear("Labels");
  FrontClear("Annotation");
  d.closeSegment();
}

// The page segments of the panels laid so far; false on a user interrupt.
bool PageSegmentsToFront(bool matrixPlot) {
  graphopt::GraphOptionState& s = mGraphOptions();
  INT4& pageCount = s.other.layoutCounters[0];
  INT4& ordered = s.other.layoutCounters[1];
  const GraphBuildState& b = mGraphBuild();
  for (INT4 n = ordered + 1; n <= pageCount; ++n) {
    if (GCANCELCHK()) return false;
    GSEGFRONT(n);
  }
  if (matrixPlot) {
    if (b.legendPanel < ordered && b.matrixPhase == 0 && s.legend.second[1] != 1) GSEGFRONT(b.legendPanel);
    ordered = pageCount;
    return true;
  }
  for (INT4 n = 1; n <= ordered; ++n) {
    if (GCANCELCHK()) return false;
    GSEGFRONT(n);
  }
  return true;
}

// The end of every finish: an overlaid graph's last panel ends the overlay, and so
// does an error (the later panels draw nothing, so none of them would end it);
// outside a layout page and an overlay, everything open is closed.
void Ending(bool lastPanel) {
  graphopt::GraphSwitches& sw = mGraphOptions().switches;
  if (sw.overlay != 0 && (lastPanel || Failed())) sw.overlay = 0;
  if (sw.layoutPageOpen != 0 || sw.overlay != 0) return;
  GCLOSEALL();
  GSEGCNTCLR();
  GraphBuildState& b = mGraphBuild();
  if (b.graphFileSaved == 1 && !Failed()) GFILEMSG(kFileGraphWrite);
  b.graphFileSaved = 0;
}

}  // namespace

void GFINISH(WorkArea& WORK) {
  const graphopt::GraphOptionState& s = mGraphOptions();
  const bool lastPanel = s.panel >= mGraphCore().panelCount;
  GraphWindowLibrary& library = mGraphWindowLibrary();
  if (Failed()) {
    // An error inside a page ends layout mode: no later graph draws into the
    // cancelled page window.
    if (s.switches.layoutPageOpen != 0) return GLAYCANCEL();
    library.cancelGraph();
    return Ending(lastPanel);
  }
  if (GCANCELCHK()) return;
  const bool overlay = s.switches.overlay != 0;
  const bool matrixPlot = mItemLoaderContext().matrixPlot != 0;
  const INT4 phase = mGraphBuild().matrixPhase;
  if (!(mCommandWordAsRead() == "ENDL" || (matrixPlot && (phase == 1 || phase == 2)))) GLEGBOX(WORK);
  const bool show = !((overlay && !lastPanel) || (matrixPlot && phase != 2));
  GraphDrawing& d = mGraphDrawing();
  d.openSegment("?Picture");
  d.unsetWindowPattern();
  d.closeSegment();
  const std::string command = mGraphCommandWord();
  if ((!overlay || lastPanel) && (!matrixPlot || phase == 2) && command != "LAYO" && command != "ENDL")
    OrderTree();
  if (s.switches.layoutPageOpen == 0) {
    if (!PageSegmentsToFront(matrixPlot)) return;
    if (show) {
      FrontClear("Annotation");
      GCLOSESEG();
      library.doneCreatingGraph();
      library.showGraphWindow();
      GPAUSEDO();
      const GraphBuildState& b = mGraphBuild();
      if (b.saveMode >= 1 && b.layoutSavePending == 0) GSAVEWRITE();
    }
  }
  if (matrixPlot && phase != 2) return;
  if (Failed()) library.cancelGraph();
  Ending(lastPanel);
}

INT4 GCANCELCHK() {
  POLLCANCEL();
  if (mCommandCycle().CancelLatch == 0) return 0;
  GLAYCANCEL();
  REPERR(msg::kUnnumbered, sev::kError);
  return 1;
}

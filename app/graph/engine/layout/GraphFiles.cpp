// The graph-file primitives (see GraphFiles.h).
#include "graph/engine/layout/GraphFiles.h"

#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "interp/CommandKit.h"
#include "interp/SessionFiles.h"

namespace {

// Deletes the segment when it exists.
void DeleteIfThere(std::string_view path) {
  // The test comes first because callers ask for segments that may never have been made, as after
  // a refused file.
  GraphDrawing& d = mGraphDrawing();
  if (d.segmentExists(path) == 1) d.deleteSegment(path);
}

}  // namespace

void GSAVEGRAPH(const std::string& file, INT4& unit) {
  // The unit is released before the drawing library writes the same file by name. Zeroing it
  // afterwards tells the caller that it holds no open unit, and a failed close stops before
  // anything is written.
  OPNFIL(kFileGraphWrite, -2, unit);
  unit = 0;
  if (Failed()) return;
  if (mGraphDrawing().writeGraphFile(file) != 1) mPutError("The disk may be full.");
}

void GENDGRAPH(const std::string& file, INT4 optimizationPlot) {
  GraphDrawing& d = mGraphDrawing();
  GraphWindowLibrary& library = mGraphWindowLibrary();
  d.unsetUserOption("?Picture", "GraphicsVersion");
  if (d.readGraphFile(file, "?Picture", true) != 1) {
    mPutError("The file may be corrupted or may not be a Quorvex graphics file.");
    // The window is cancelled here, but closing the segments is left to the caller, as GVIEWCMD
    // does with GCLOSEALL.
    library.cancelGraph();
    return;
  }
  library.infoFromMetafile();
  if (optimizationPlot == 1) library.doneCreatingOptiPlot();
  else library.doneCreatingGraph();
  library.showGraphWindow();
}

OptimizationPlotInfo mReadOptimizationPlotInfo(const std::string& file, bool headerOnly) {
  OptimizationPlotInfo info;
  GraphDrawing& d = mGraphDrawing();
  if ((headerOnly ? d.readGraphFileHeader(file, "/Temp") : d.readGraphFile(file, "/Temp", false)) == 1) {
    info.readable = 1;
    // The options are read from the open segment, so "/Temp" must stay open until the last of them
    // is taken.
    d.openSegment("/Temp");
    info.optimizationPlot = d.userOption("OptiPlot") == 1 ? 1 : 0;
    // For any other graph the four counts keep their initial 0.
    if (info.optimizationPlot == 1) {
      info.factors = d.userOption("OptiNumFactors");
      info.responses = d.userOption("OptiNumResps");
      info.visibleFactors = d.userOption("OptiVisFactors");
      info.visibleResponses = d.userOption("OptiVisResps");
    }
    d.closeSegment();
  }
  // A file refused as damaged made nothing; one read left these.
  DeleteIfThere("/Temp");
  DeleteIfThere("/include library/quorvex/lights");
  return info;
}

INT4 GOPTIINFO(const std::string& file, INT4& visibleFactors, INT4& visibleResponses, INT4& factors,
               INT4& responses) {
  const OptimizationPlotInfo info = mReadOptimizationPlotInfo(file);
  // A read error gives 1, like an optimization plot, but leaves the four outputs untouched. A
  // caller must set them beforehand to tell the two apart.
  if (info.readable == 0) return 1;
  if (info.optimizationPlot == 0) return 0;
  visibleFactors = info.visibleFactors;
  visibleResponses = info.visibleResponses;
  factors = info.factors;
  responses = info.responses;
  return 1;
}

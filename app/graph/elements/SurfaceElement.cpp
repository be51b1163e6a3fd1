// The 3-D surface element's seam (see SurfaceElement.h).
#include "graph/elements/SurfaceElement.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/plot/PlotCommand.h"
#include "interp/CommandsNotBuilt.h"

void G3RDSURF(INT4& errflag, INT4& endflag, WorkArea& WORK) { (void)errflag, (void)endflag, (void)WORK; }

void SURFDRAW(WorkArea& WORK) {
  (void)WORK;
  if (Failed() || mPlotState().abort == 1) return;
  mCommandNotBuilt("SURFDRAW");
}

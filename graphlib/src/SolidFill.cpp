// The solid-fill rule of the editor's colour handling, also exported for the graph
// layout engine as _HM_SOLID_FILL_KLUDGE@0 (see qvxgraf.h).
#include <cstdlib>

#include "GraphLibraryState.h"

#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

void mGESolidFillRule() {
  char value[64] = {};
  if (mDLShowOneUserOption("SolidFill", value, sizeof value) == 0) return;
  if (std::atoi(value) == 0) return;
  // A face in its edge's colour shows as a hatch, so that the edge stays visible.
  mDLSetFacePattern(mDLShowOneColorByIndex("edge") == mDLShowOneColorByIndex("face") ? "/" : "solid");
}

void HM_SOLID_FILL_KLUDGE(void) { mGESolidFillRule(); }

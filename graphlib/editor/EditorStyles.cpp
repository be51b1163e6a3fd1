// The editor's style segments and the handle segments styled by them.
#include "editor/EditorBook.h"
#include "shared/graph/DrawWrappers.h"

void mGEInitEditorStyles(void) {
  EditorState& e = mEditorState();
  // Selection handles: black square markers that show however the object is drawn.
  e.kHandleStyle = mDLOpenSegmentKey("?Style Library/quorvex/handle");
  mDLSetRenderingOptions("no attribute lock");
  mDLSetHeuristics("quick moves");
  mDLSetHeuristics("no transformations");
  mDLSetVisibility("polygons=on");
  mDLSetColor("polygons=black,markers=black");
  mDLSetFacePattern("solid");
  mDLSetEdgeWeight(1.0F);
  mDLSetMarkerSize(0.4F);
  mDLSetMarkerSymbol("[*]");
  mDLCloseSegment();
  // The drag outline: dashed lines and edges, no faces.
  e.kGhostStyle = mDLOpenSegmentKey("?Style Library/quorvex/ghost");
  mDLSetHeuristics("quick moves");
  mDLSetVisibility("lines=on, edges=on, faces=off");
  mDLSetLinePattern("-- --");
  mDLSetEdgePattern("-- --");
  mDLCloseSegment();
}

INT4 mInitializeHandleSegment(void) {
  const INT4 key = mDLOpenSegmentKey("handle");
  mDLStyleSegmentByKey(mEditorState().kHandleStyle);
  mDLCloseSegment();
  return key;
}

// Ending the point-by-point figure. Until the polyline and polygon tools build
// their ink, an open figure has no geometry to keep: ending it marks it closed
// so that the next click starts a new one.
#include "editor/EditorFigures.h"

#include "editor/EditorBook.h"

void mEndModalAction(void) {
  GEBOOK* book = mEditorState().pgeb;
  if (!book || (!book->bPolylineOpen && !book->bPolygonOpen)) return;
  book->bPolylineOpen = 0;
  book->bPolygonOpen = 0;
  book->bStartNew = 0;
}

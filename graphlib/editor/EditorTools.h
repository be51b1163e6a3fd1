// The drawing tools of the editor: a press with a tool draws a rectangle, an
// ellipse, a line or a marker in a new annotation segment that carries the
// tool's defaults from the book, or places a point of a polyline or polygon
// drawn point by point. Each new object is one "Create" undo step.
#pragma once
#include <windows.h>

#include "qvxgebook.h"

inline constexpr INT2 kToolArrow = 0, kToolText = 1, kToolRectangle = 2, kToolEllipse = 3, kToolLine = 4,
                      kToolPolyline = 5, kToolPolygon = 6, kToolMarker = 7;
inline constexpr INT2 kUndoStringCreate = 8046;

// A press at `at` (client pixels of the drawing window) with a drawing tool.
void mGEDrawWithTool(INT2 tool, POINT at);
// After drawing: unless the tool is retained, back to the selection arrow with
// only the new object selected.
void mGESelectNew(INT4 key, INT2 kind);
// Opens a new unnamed subsegment of "?Current/annotation" in front of the others
// and counts it; its key.
INT4 mGENewAnnotationSegment();
// Records the one-entry "Create" step of a new object and marks the graph edited.
void mGERecordCreate(INT4 key, INT2 kind);
// The point-by-point polyline (tool 5) and polygon (tool 6): one press.
void mGEFigurePress(INT2 tool, POINT at);
// Escape while a figure is drawn: its points and ink go, nothing is created.
void mGECancelFigure();
// The palette's current tool; the palette window shows it when it exists.
void mSetTool(INT2 tool);

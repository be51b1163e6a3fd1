// Picking and the selection list of the active book: what a point or a rectangle
// of the graph window hits, the editor kind of each hit, the list of selected
// objects with their handles, and the selection arrow's press of the left button.
#pragma once
#include <windows.h>

#include <vector>

#include "EditorGeometry.h"

// Queues what the point (client pixels of the drawing window) hits, in the given
// segment or, for "", annotation first and whole figures late; the hit count.
INT4 mGenerateSelectionByPoint(INT4 x, INT4 y, const char* segment);
// Queues every object inside the rectangle ("outer window" coordinates of the
// graph); an empty rectangle queues nothing. The hit count.
INT4 mGenerateSelectionByArea(const float* lowerLeft, const float* upperRight);
INT4 mAnyQueuedSelection();
// Takes the first queued key and its editor kind (a polygon's owner learns
// whether it is a rectangle).
void mGetPickedObject(INT4* key, INT2* kind);
// The points of an object of the kind (marker and text: one; polygon, polyline:
// theirs; ellipse: centre and axis points; mesh: its four corners).
std::vector<GEPOINT> mGetObjectPoints(INT4 key, INT2 kind);
void mStartNewSelection(INT4 more);
void mAddToSelection(INT4 key, INT2 kind);
void mEndNewSelection();
void mUnselectAll();
void mGERemoveEntry(INT4 index);
// Adds the first queued object (1) or removes it when it is selected (0).
INT4 mGEToggleSelection();
void mDrawSelection(INT2 kind, INT4 key);
void mGEDrawEntryHandles(INT4 index);
void mIndicateSelection();
// With the object's owner open: whether its handles can be grabbed.
void mGEShowHandles(INT2 kind, bool isData, bool is3D);
void mGEHideHandles();
void mGERestoreHandles();
// Whether the point lies on a handle of a selected object, and which entry.
INT4 mGEHitHandle(POINT at, INT4 checkMovement, INT4* index);
// A press of the left button in the drawing window (key state of the message).
void mGEClick(INT4 keyState, POINT at);
// Takes the selection's handle segments out of the graph (1) before it is
// written, copied or printed, and puts them back (0).
void mGERemoveHandles(INT4 flag);

// The five attribute changes of the attribute palette, on the selected objects
// (one undo step each) or, without a selection, on the current tool's defaults;
// and their undo. `cls` is the attribute class (EditorAttributes.h); the edges of
// fills (4) are changed as lines and edges (2).
#pragma once
#include "qvxgebook.h"

// Undo codes and the strings shown after "&Undo ".
inline constexpr INT2 kUndoAttrSize = 0, kUndoAttrType = 1, kUndoAttrColor = 2, kUndoAttrArrowDir = 3,
                      kUndoAttrArrowStyle = 4;

void mGESetAttributeType(INT2 cls, INT2 index);
void mGESetAttributeSize(INT2 cls, float value);
void mGESetAttributeColor(INT2 cls, INT2 index);
void mGESetArrowDirection(INT2 direction);
void mGESetArrowStyle(INT2 style);
// Applies the book's attribute undo record (codes 0 to 4); what it replaced is
// kept, so the next Undo is the Redo.
void mGEUndoAttributes();
// The drawing-library marker size of a palette size, and the text size in "sru".
float mGEMarkerSizeOf(float value);
float mGETextSizeOf(float sizeScale, float value);

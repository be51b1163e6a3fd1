// The attributes of the editor's objects: the drawing-library texts of marker
// symbols, patterns and fonts by index, and the attribute records read from and
// written to the open segment.
#pragma once
#include "qvxgebook.h"

inline constexpr INT2 MAX_MARKER_INDEX = 30, MAX_FILL_INDEX = 10, MAX_LINE_INDEX = 8, kBuiltInFonts = 5;
// Attribute classes of the palette and of the attribute undo.
inline constexpr INT2 kClassText = 0, kClassMarker = 1, kClassLine = 2, kClassFace = 3, kClassFillEdge = 4;

// The drawing-library text of an index; null outside the table.
const char* mGEMarkerSymbolText(INT2 index);
const char* mGEFacePatternText(INT2 index);
const char* mGELinePatternText(INT2 index);
// The index of a text in its table; -1 when it is not there.
INT2 mGEMarkerSymbolIndex(const char* text);
INT2 mGEFacePatternIndex(const char* text);
INT2 mGELinePatternIndex(const char* text);
// The font name of an editor font index (the five built-in ones, then the host's
// TrueType fonts), without the drawing-library suffix; empty when there is none.
// A text record reads a font that is not installed as index -1.
const char* mGEFontName(INT2 index);

// 1 when the open segment itself sets the attribute ("color", "text font",
// "visibility", "user options") with an option of that name.
INT4 mGEAttrIsSet(const char* attribute, const char* name);
// Visibility "name=on" or "name=off" on the open segment.
void mGESetVisibilityOption(const char* name, INT4 visible);
// Visible unless the visibility of that name reads "off"; `set` tells that the
// segment sets it itself ("faces" and "edges" also through "polygons").
INT4 mGEReadVisibility(const char* name, INT4* set);

void mGEReadMarkerAttr(MARKERATTR* record);
void mGEReadLineAttr(INT4 edge, LINEATTR* record);
void mGEReadFillAttr(FILLATTR* record);
void mGEReadTextAttr(TEXTATTR* record);
void mGEWriteMarkerAttr(const MARKERATTR* record);
void mGEWriteLineAttr(INT4 edge, const LINEATTR* record);
void mGEWriteFillAttr(const FILLATTR* record);
void mGEWriteTextAttr(const TEXTATTR* record);
// The look a line's arrowheads take from the line: filled in the line's colour,
// solid edges of weight 1, never picked.
void mGESetArrowheadLook(INT2 lineColor);

// The line and marker attribute tools: each compares the request with the cache
// and tells the drawing library only of a change.
#pragma once
#include <string_view>

#include "qvxtypes.h"

// Colour by palette index for the kinds of geometry named: 0 to 15 as given, any
// other index as 1.
void GSETCOLIDX(std::string_view kinds, INT4 index);

void GSETLCOLOR(INT4 colour);
void GSETLWIDTH(double width);  // at least 1.0, for lines and edges
void GSETLTYPE(INT4 type);      // 0 hides lines and edges; the pattern by type
void GSETMCOLOR(INT4 colour);
void GSETMSIZE(double size);    // sent as size x 0.421875
void GSETMTYPE(INT4 type);      // the symbol by type (1 outside 1 .. 30)

// The line pattern of a line type and the marker symbol of a marker type.
std::string_view mLinePattern(INT4 type);
std::string_view mMarkerSymbol(INT4 type);

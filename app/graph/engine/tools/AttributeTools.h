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

// Fill: interior style 0 or 4 turns faces off, others on; style 1 is "solid",
// styles 2 and 3 take the hatch pattern 1 .. 8 (another is the assertion of
// module GTOOLS).
void GSETFILL(INT4 style, INT4 pattern);
void GSETFCOLOR(INT4 colour);

// An integer user option on the open segment: "name = " and the value in nine
// columns; GLDFILL sets "LDFill".
void GUSEROPT(std::string_view name, INT4 value);
void GLDFILL(INT4 flag);

// The line pattern of a line type and the marker symbol of a marker type.
std::string_view mLinePattern(INT4 type);
std::string_view mMarkerSymbol(INT4 type);

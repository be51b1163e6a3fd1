// The segment and geometry tools: every drawer opens segments and draws lines,
// areas, markers and text at figure points through these. Each geometry routine
// draws nothing while the group attribute setters have switched its element off
// (current line, fill and edge, marker type or font 0).
#pragma once
#include <string_view>

#include "qvxtypes.h"

// Opens a segment by name below the open one; sets the text angle and offset to 0
// and marks the attribute caches unset.
void GOPENSEG(std::string_view name);
void GCLOSESEG();

// A polyline through n points, in pieces of at most 2001 points (each piece ends
// where the next starts), each in a segment of its own.
void GPOLYLINE(INT4 n, const double* x, const double* y);
// GPOLYINS when a fill or an edge is in force.
void GPOLYGON(INT4 n, const double* x, const double* y);
// A polygon through n points in a segment of its own; a solid face pattern of the
// drawer's segment marks it "SolidFill" and, with "LDFill" 1, takes colour 1.
void GPOLYINS(INT4 n, const double* x, const double* y);
void GMARKERS(INT4 n, const double* x, const double* y);
// n markers at figure points, each in an anonymous segment like the open
// segment's last child (GraphDrawing::insertMarkerCopies), with values[i] as user
// value when values is not null: the number made, 0 when the drawing library made
// none (or no marker type is set).
INT4 GMARKERCOPIES(INT4 n, const double* x, const double* y, const INT4* values);
void GTEXTAT(double x, double y, std::string_view text);
// The extent of a text in the open segment, less half the width and a quarter of
// the height of "X", scaled by the current view's share of the figure region.
void GTEXTEXT(std::string_view text, double widthPair[2], double heightPair[2], double& width, double& negatedHeight);
void GSTUB2(INT4 a, INT4 b);

// The style tools: mark that kind's cache unset and apply style k.
void GLINEATTR(INT4 k);
void GMARKATTR(INT4 k);
void GTEXTATTR(INT4 k);
void GFILLATTR(INT4 k);

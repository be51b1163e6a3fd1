// The polyline or polygon that the tools 5 and 6 build point by point.
#pragma once

// Finishes the figure being drawn point by point in the active book (a polyline
// with the line defaults and its arrowheads, a polygon with the fill defaults),
// or cancels it when it has only its first point; nothing when no figure is
// open. Every mode change, tool change, double click, Enter and the destruction
// of a book end an open figure first.
void mEndModalAction(void);

// The polyline or polygon that a drawing tool builds point by point, as far as
// the book's modes and lifecycle need it.
#pragma once

// Finishes or cancels the figure being drawn point by point in the active book;
// nothing when no figure is open (or no book is active). Every mode change, tool
// change, double click and the destruction of a book end an open figure first.
void mEndModalAction(void);

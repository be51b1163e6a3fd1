// Layout mode: each figure of the graph gets a rectangle in "?Current/Layout" that
// the user moves and stretches; leaving the mode (or unselecting a rectangle in
// it) gives the figure the window that puts its figure box on the rectangle.
#pragma once
#include "qvxgebook.h"

// The figure window (left, right, bottom, top) that lands the figure box, whose
// window is `box` = (WL, WR, WB, WT), on the layout rectangle `rect` = (BL, BR,
// BB, BT). False, with `out` untouched, when an extent is zero, negative or not
// finite: such a window cannot be divided by and a figure cannot be squeezed to
// nothing.
bool mGELayoutWindow(const float rect[4], const float box[4], float out[4]);
// Builds "?Current/Layout" with one rectangle per figure.
void mGEEnterLayoutMode();
// Applies every rectangle, deletes "?Current/Layout" and makes the graph's
// geometry selectable again.
void mGELeaveLayoutMode();
// With a subsegment of "?Current/Layout" open: gives its figure the window of its
// rectangle. 0 (the figure left as it was) when the rectangle is not one polygon
// of four points or an extent is refused.
INT4 mGEApplyLayoutBox();

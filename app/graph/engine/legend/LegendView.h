// The legend's views, shared by its row layout and its keys.
#pragma once
#include "qvxtypes.h"

// The region number of the legend's view: the LEGEND item's region within the
// figure when one was given, else the figure's region.
INT4 mLegendRegion();
// Gives the scratch segment "Temp" the data window and removes it, then opens the
// measuring segment "?Picture/Temp" in the legend's view; returns the view's region.
INT4 mLegendScratchBegin();
// Removes "?Picture/Temp" and restores the data window and, when the legend's view
// was not the figure's, the figure's view.
void mLegendScratchEnd(INT4 region);

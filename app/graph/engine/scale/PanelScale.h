// The scales of the current panel: for every axis the scale ends, the major tick
// count and step of both tick levels, the window (scale plus the data region's
// inner margins in data units) and the effective data region, with shared ranges
// (XYSAME and its second pass), logarithmic, discrete and date/time axes. Results
// go to the panel scale block (mPanelScales).
#pragma once
#include "compute/WorkArea.h"

// Called by the graph begin for each panel it opens, after the request's items and
// the panel were loaded.
void GPANSCALE(WorkArea& WORK);

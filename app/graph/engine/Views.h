// Views: the window of the segment that shows a region of the clip-region table,
// and the current view (the region's place within the figure region) through which
// figure coordinates become window coordinates.
#pragma once
#include "qvxtypes.h"

struct CurrentView {
  double xl = 0.0, xr = 1.0, yb = 0.0, yt = 1.0;  // fractions of the figure region
  double width = 1.0, height = 1.0;              // the region's extent times the aspect factors
};
CurrentView& mCurrentView();

// Sets the window of the segment showing region k (region 1: the whole figure) and
// makes the region the current view.
void GSETVIEW(INT4 k);

// The view of the whole figure for what is drawn in the "Figure" segment's own
// window (the frame, the data labels, a matrix cell's box): the region the Figure
// Box step showed the figure in. Every drawer that sets that window sets it alike,
// so that what they drew stays where it was drawn whoever sets it last.
void mSetFigureView();

// A point in figure coordinates in the window of the current view; edge points
// are kept just inside by the factor 0.99995.
void GTOWIN(double x, double y, double z, double& u, double& v, double& w);
// One coordinate of it: value on the view's axis from low to high, in the window.
inline double mWindowCoordinate(double value, double low, double high) {
  return (2.0 * (value - low) / (high - low) - 1.0) * 0.99995;
}

// The value, replaced by lower when lower is not below it and then by upper when
// upper is not above it.
double GCLAMP(double value, double lower, double upper);

// The text unit: the square root of the figure region's width and height times the
// aspect factors.
double GTEXTSCALE();

// Views and coordinates (see Views.h).
#include "graph/engine/Views.h"

#include <cmath>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/GraphDrawing.h"

CurrentView& mCurrentView() {
  static CurrentView view;
  return view;
}

void GSETVIEW(INT4 k) {
  mMarkAttributeCachesUnset();
  double fw = 1.0, fh = 1.0;
  GASPECTFAC(fw, fh);
  const ClipRegionTable& t = mClipRegions();
  const INT4 i = k >= 1 && k <= kClipRegions ? k - 1 : 0;
  // Region 1 is the whole figure, also before the table has set it up.
  const double x0 = k <= 1 ? 0.0 : t.x0[i], x1 = k <= 1 ? 1.0 : t.x1[i];
  const double y0 = k <= 1 ? 0.0 : t.y0[i], y1 = k <= 1 ? 1.0 : t.y1[i];
  const double* f = mGraphOptions().regions.figure;  // x-min, y-min, z-min, x-max, y-max, z-max
  CurrentView view;
  view.width = (x1 - x0) * fw;
  view.height = (y1 - y0) * fh;
  view.xl = (x0 - f[0]) / (f[3] - f[0]);
  view.xr = (x1 - f[0]) / (f[3] - f[0]);
  view.yb = (y0 - f[1]) / (f[4] - f[1]);
  view.yt = (y1 - f[1]) / (f[4] - f[1]);

  GraphDrawing& drawing = mGraphDrawing();
  // A 3-D segment lies in the figure's window (the Figure segment's, which the
  // Figure Box sets to the figure region) and keeps the whole of it: its views are
  // taken relative to the figure, as a segment's "ViewInFigureCoord" asks, so that
  // the figure's own region is the whole window in a FIGURE region or a layout
  // panel as on a whole page. In page units such a figure would ask for a window
  // of its own, which a 3-D segment cannot take.
  const bool threeD = drawing.userOption("3D") != 0;
  double window[4] = {-1.0, 1.0, -1.0, 1.0};
  if (k > 1) {
    if (threeD || drawing.userOption("ViewInFigureCoord") == 1) {
      window[0] = 2 * view.xl - 1;
      window[1] = 2 * view.xr - 1;
      window[2] = 2 * view.yb - 1;
      window[3] = 2 * view.yt - 1;
    } else {
      window[0] = 2 * x0 - 1;
      window[1] = 2 * x1 - 1;
      window[2] = 2 * y0 - 1;
      window[3] = 2 * y1 - 1;
    }
  }
  if (!threeD) {
    mGraphWindowLibrary().openWindowedParent();
    drawing.unsetWindow();
    drawing.setWindow(window[0], window[1], window[2], window[3]);
    drawing.setWindowPattern("clear");
    drawing.closeSegment();
  } else {
    // A three-dimensional graph keeps the whole window: any other region is a
    // programming error.
    const double whole[4] = {-1.0, 1.0, -1.0, 1.0};
    const char* const locations[4] = {"449000", "450000", "451000", "452000"};
    for (INT4 s = 0; s < 4; ++s)
      if (window[s] != whole[s]) mGraphAssert("GVIEW", locations[s]);
  }
  mCurrentView() = view;
}

void mSetFigureView() { GSETVIEW(mClipRegions().figure); }

void GTOWIN(double x, double y, double z, double& u, double& v, double& w) {
  const CurrentView& view = mCurrentView();
  u = mWindowCoordinate(x, view.xl, view.xr);
  v = mWindowCoordinate(y, view.yb, view.yt);
  w = z;
}

double GCLAMP(double value, double lower, double upper) {
  if (lower >= value) value = lower;
  if (upper <= value) value = upper;
  return value;
}

double GTEXTSCALE() {
  double width = 0.0, height = 0.0, fw = 1.0, fh = 1.0;
  GFIGSIZE(width, height);
  GASPECTFAC(fw, fh);
  return std::sqrt(width * height * fw * fh);
}

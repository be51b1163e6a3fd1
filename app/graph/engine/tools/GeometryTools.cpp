// The segment and geometry tools (see GeometryTools.h).
#include "graph/engine/tools/GeometryTools.h"

#include <algorithm>
#include <vector>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/Views.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/StyleTable.h"
#include "graph/engine/tools/TextTools.h"

namespace {

constexpr INT4 kPiece = 2000;  // points a polyline piece advances

struct Point {
  double u, v, w;
};

// The window points of a polyline piece or a block of marker copies, kept from
// one call to the next: an array of some 48 KB made and given back at every call
// would move the top of the heap, which then gives its pages back to the system
// and touches fresh ones at the next graph. A buffer grown beyond a piece by a
// larger block is given back after it.
constexpr size_t kKeptPoints = 3 * (static_cast<size_t>(kPiece) + 1);
std::vector<double>& KeptPoints() {
  static std::vector<double> points;
  return points;
}
void ShrinkKeptPoints() {
  std::vector<double>& points = KeptPoints();
  if (points.capacity() > kKeptPoints) std::vector<double>().swap(points);
}

Point ToWindow(double x, double y) {
  Point p{};
  GTOWIN(x, y, 0.0, p.u, p.v, p.w);
  return p;
}

// The n points in window coordinates (u, v and 0 after each other) in `out`, as
// GTOWIN maps them, with the view read once.
void WindowPoints(const double* x, const double* y, INT4 n, std::vector<double>& out) {
  const CurrentView& view = mCurrentView();
  const double xl = view.xl, xr = view.xr, yb = view.yb, yt = view.yt;
  out.resize(3 * static_cast<size_t>(std::max(n, 0)));
  double* p = out.data();
  for (INT4 i = 0; i < n; ++i, p += 3) {
    p[0] = mWindowCoordinate(x[i], xl, xr);
    p[1] = mWindowCoordinate(y[i], yb, yt);
    p[2] = 0.0;
  }
}

// The index of style k, or -1 after the assertion of the style table.
INT4 Style(INT4 k, const char* location) {
  if (k >= 1 && k <= gtools::kStyles) return k - 1;
  mGraphAssert("GTOOLS", location);
  return -1;
}

}  // namespace

void GOPENSEG(std::string_view name) {
  mGraphDrawing().openSegment(name);
  mTextState().angle = 0.0;
  mTextState().verticalOffset = 0.0;
  mMarkAttributeCachesUnset();
}

void GCLOSESEG() { mGraphDrawing().closeSegment(); }

void GPOLYLINE(INT4 n, const double* x, const double* y) {
  if (n < 1 || mGraphOptions().lineAttr.currentLineType == 0) return;
  GraphDrawing& d = mGraphDrawing();
  // n / 2000 pieces, one more for a remainder; a piece that is not the last holds
  // 2001 points and the next starts at its last point.
  const INT4 pieces = n / kPiece + (n % kPiece != 0 ? 1 : 0);
  std::vector<double>& line = KeptPoints();  // a piece's points in window coordinates
  line.reserve(3 * static_cast<size_t>(std::min(n, kPiece + 1)));
  for (INT4 piece = 0; piece < pieces; ++piece) {
    const INT4 start = piece * kPiece;
    const INT4 end = piece == pieces - 1 ? n - 1 : start + kPiece;
    d.openSegment(" ");
    WindowPoints(x + start, y + start, end - start + 1, line);
    const INT4 key = d.insertInkLine(line);
    d.bringToFrontByKey(key);
    d.closeSegment();
  }
}

void GPOLYGON(INT4 n, const double* x, const double* y) {
  const graphopt::FillAttrOptions& fill = mGraphOptions().fillAttr;
  if (fill.currentFillType != 0 || fill.currentEdgeType != 0) GPOLYINS(n, x, y);
}

void GPOLYINS(INT4 n, const double* x, const double* y) {
  if (n < 1) return;
  GraphDrawing& d = mGraphDrawing();
  Point p = ToWindow(x[0], y[0]);
  d.openSegment(" ");
  const INT4 key = d.insertPolygon(p.u, p.v, p.w);
  for (INT4 i = 1; i < n; ++i) {
    p = ToWindow(x[i], y[i]);
    d.appendToPolygon(key, p.u, p.v, p.w);
  }
  d.closeSegment();
  // Back in the drawer's own segment.
  if (d.facePattern().rfind("solid", 0) != 0) return;
  GUSEROPT("SolidFill", 1);
  if (d.userOption("LDFill") == 1) d.setColorByIndex("faces", 1);
  mGraphWindowLibrary().solidFillKludge();
}

void GMARKERS(INT4 n, const double* x, const double* y) {
  if (mGraphOptions().symbolAttr.currentMarkerType == 0) return;
  GraphDrawing& d = mGraphDrawing();
  for (INT4 i = 0; i < n; ++i) {
    const Point p = ToWindow(x[i], y[i]);
    d.insertMarker(p.u, p.v, p.w);
  }
}

INT4 GMARKERCOPIES(INT4 n, const double* x, const double* y, const INT4* values) {
  if (n < 1 || mGraphOptions().symbolAttr.currentMarkerType == 0) return 0;
  std::vector<double>& points = KeptPoints();
  WindowPoints(x, y, n, points);
  const INT4 made = mGraphDrawing().insertMarkerCopies(points, values);
  ShrinkKeptPoints();
  return made;
}

void GTEXTAT(double x, double y, std::string_view text) {
  if (mGraphOptions().label.currentFont == 0) return;
  GTEXTALIGNQ();
  const Point p = ToWindow(x, y);
  GraphDrawing& d = mGraphDrawing();
  d.openSegment(" ");
  d.insertText(p.u, p.v, p.w, text);
  d.closeSegment();
}

void GTEXTEXT(std::string_view text, double widthPair[2], double heightPair[2], double& width,
              double& negatedHeight) {
  const bool realign = mAttributeCaches().alignmentPending;
  if (realign) GTEXTALIGN();
  GraphDrawing& d = mGraphDrawing();
  double tw = 0.0, th = 0.0, xw = 0.0, xh = 0.0;
  d.textExtent(text, tw, th);
  d.textExtent("X", xw, xh);
  if (realign) mMarkTextCacheUnset();
  const CurrentView& view = mCurrentView();
  width = (tw - 0.5 * xw) * (view.xr - view.xl);
  const double height = (th - 0.25 * xh) * (view.yt - view.yb);
  widthPair[0] = 0.0, widthPair[1] = width;
  heightPair[0] = 0.0, heightPair[1] = height;
  negatedHeight = -height;
}

void GSTUB2(INT4, INT4) {}

void GLINEATTR(INT4 k) {
  const INT4 i = Style(k, "342400");
  if (i < 0) return;
  const gtools::LineStyle& s = gtools::mStyleTable().line[i];
  AttributeCaches& c = mAttributeCaches();
  c.lineColour = c.lineType = -1;
  c.lineWidth = -1.0;
  GSETLCOLOR(s.colour);
  GSETLWIDTH(s.width);
  GSETLTYPE(s.type);
}

void GMARKATTR(INT4 k) {
  const INT4 i = Style(k, "349200");
  if (i < 0) return;
  const gtools::MarkerStyle& s = gtools::mStyleTable().marker[i];
  AttributeCaches& c = mAttributeCaches();
  c.markerColour = c.markerType = -1;
  c.markerSize = -1.0;
  GSETMCOLOR(s.colour);
  GSETMSIZE(s.size);
  GSETMTYPE(s.type);
}

void GTEXTATTR(INT4 k) {
  const INT4 i = Style(k, "358200");
  if (i < 0) return;
  const gtools::TextStyle& s = gtools::mStyleTable().text[i];
  mMarkTextCacheUnset();
  GSETTCOLOR(s.colour);
  GSETTFACE(s.font, s.precision);
}

void GFILLATTR(INT4 k) {
  const INT4 i = Style(k, "365400");
  if (i < 0) return;
  const gtools::FillStyle& s = gtools::mStyleTable().fill[i];
  INT4* cached = mAttributeCaches().fill;
  cached[0] = cached[1] = cached[2] = -1;
  GSETFILL(s.fillType, s.pattern);
  GSETFCOLOR(s.colour);
}

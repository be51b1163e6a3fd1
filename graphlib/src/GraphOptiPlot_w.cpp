// The optimization plot window (see GraphOptiPlot.h): its creation and
// completion, the labels and sub-plots the response optimizer asks for, and
// scrolling.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphOptiPlot.h"
#include "GraphWindowTable.h"
#include "GraphWindowWnd.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// Builds an optimization plot in drawing segments under "?Current" and scrolls it by moving
// cameras, not by drawing again. One coordinate system joins everything: the cell of a column and
// row starts at x = column and y = responses - row, so row 0 is on top, and labels and sub-plots
// use the same rule. HM_CREATE_OPTIPLOT makes the window, stores the counts as user options in the
// picture and lays out the segments; the label and sub-plot calls then fill them. Scrolling and
// going home read the counts back from those options.
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }

// The label bands run from the outer edge to these lines, which leaves the plot 1.7 of the
// picture's 2 units each way: the 1.7 in mOptiPlotRegion.
constexpr float kLabelEdge = -0.7F, kTopEdge = 0.7F, kOuter = 0.997F, kGap = 0.005F;

// The look of the plot's texts and lines by kind: 1 the ordinary black, 2 the
// factor settings (red), 4 the predictions (blue).
const char* KindColor(INT4 kind) {
  switch (kind) {
    case 2: return "red";
    case 4: return "blue";
    default: return "black";
  }
}
void UseTextKind(INT4 kind) {
  const std::string color = std::string("text=") + KindColor(kind);
  mDLSetColor(color.c_str());
}
void UseLineKind(INT4 kind) {
  const std::string color = std::string("lines=") + KindColor(kind);
  mDLSetColor(color.c_str());
}

// Looks straight at (x, y), so what is seen reaches half the width and height to each side:
// Camera(0.5, 0.5, 1, 1) shows 0 to 1 both ways.
void Camera(float x, float y, float width, float height) {
  mDLSetCameraTarget(x, y, 0);
  mDLSetCameraPosition(x, y, -50);
  mDLSetCameraField(width, height);
  mDLSetCameraUpVector(0, 1, 0);
}

// A missing option raises the assertion; a number outside 1 to 9999 silently gives the fallback.
// The upper bound also keeps the value within an INT2.
INT2 CountOf(const char* name, INT2 fallback) {
  char text[64] = {};
  if (mDLShowUserOptionOf("?Current", name, text, sizeof text) != 1 || text[0] == 0) {
    mAssert("MFALSE", "GraphOptiPlot", __LINE__, MFALSE, 0);
    return fallback;
  }
  const long value = std::strtol(text, nullptr, 10);
  return value > 0 && value < 10000 ? static_cast<INT2>(value) : fallback;
}

// The label and plot segments of the current graph laid out for the counts, at home.
void LayOut(const OptiCounts& c, float aspect) {
  const OptiRegion plot = mOptiPlotRegion(c);
  mDLOpenSegment("?Current/dlabel");
  mDLSetWindow(-kOuter, kLabelEdge, kTopEdge, kOuter);
  mDLSetWindowFrame("on");
  Camera(0.5F, 0.5F, 1, 1);
  mDLCloseSegment();
  mDLOpenSegment("?Current/xlabels");
  mDLSetWindow(-kOuter, kLabelEdge, -1, kTopEdge);
  mDLSetWindowFrame("on");
  mDLCloseSegment();
  mDLOpenSegment("?Current/ylabels");
  mDLSetWindow(kLabelEdge, 1, kTopEdge, kOuter);
  mDLSetWindowFrame("on");
  // Set here once: mOptiPlaceCameras later moves this segment's camera but leaves its field alone.
  mDLSetCameraField(static_cast<float>(c.visibleFactors), static_cast<float>(c.visibleFactors) * aspect);
  mDLCloseSegment();
  mDLOpenSegment("?Current/plot");
  mDLSetWindow(plot.left, plot.right, plot.bottom, plot.top);
  mDLSetWindowFrame("off");
  mDLCloseSegment();
  mOptiPlaceCameras(c, 0, 0);
}

// Accepts a window by its optimizer pointer or, without one, by the OptiPlot option that
// HM_CREATE_OPTIPLOT stored in the picture. The second way makes the window current as a side
// effect, since the option is read from "?Current".
GRAPHWIN* OptiEntry(MHWND window) {
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry) return nullptr;
  if (entry->pOptiPlot) return entry;
  char text[16] = {};
  mGraphMakeCurrent(window);
  return mDLShowUserOptionOf("?Current", "OptiPlot", text, sizeof text) == 1 && std::atoi(text) == 1 ? entry
                                                                                                      : nullptr;
}
}  // namespace

// Cuts the plot area by the width of the places left unused. With 4 factors and 6 places, right is
// 1 - (1.7 / 6) * 2 = 0.433, less the gap 0.428; each cell stays 1.7 / 6 wide. Missing responses
// raise the bottom edge the same way.
OptiRegion mOptiPlotRegion(const OptiCounts& c) {
  const float f = static_cast<float>(c.visibleFactors), r = static_cast<float>(c.visibleResponses);
  const float right = c.factors < c.visibleFactors ? 1 - (1.7F / f) * (f - static_cast<float>(c.factors)) : 1;
  const float bottom =
      c.responses < c.visibleResponses ? (1.7F / r) * (r - static_cast<float>(c.responses)) - 1 : -1;
  return {kLabelEdge, right - kGap, bottom + kGap, kTopEdge};
}

INT4 mOptiScrollPosition(bool /*vertical*/, INT4 code, INT4 thumb, INT4 p, INT4 visible, INT4 total) {
  // The highest position, where the last cell is just in view; at least 0, so the clamp below has
  // a valid range.
  const INT4 last = std::max(total - visible, 0);
  switch (code) {
    case SB_LINEUP: return p > 0 ? p - 1 : p;
    case SB_LINEDOWN: return visible + p < total ? p + 1 : p;
    case SB_PAGEUP: return p - std::min(p, std::max(visible - 1, 0));
    // A page is one cell less than what is visible, so one cell stays in view. With 10 in all, 4
    // visible and p = 5, only one more place is left, and the result is 6.
    case SB_PAGEDOWN: return visible + p < total ? p + std::min(total - (visible + p), std::max(visible - 1, 1)) : p;
    case SB_THUMBPOSITION: return std::clamp(thumb, 0, last);
    default: return p;
  }
}

OptiCounts mOptiReadCounts() {
  OptiCounts c;
  c.factors = CountOf("OptiNumFactors", 6);
  c.responses = CountOf("OptiNumResps", 4);
  c.visibleFactors = CountOf("OptiVisFactors", 6);
  c.visibleResponses = CountOf("OptiVisResps", 4);
  return c;
}

// Scrolling right adds to x, while scrolling down lowers y, because row 0 has the highest y. With
// 10 responses and 4 visible, the plot's camera stands at y = 9 and shows 7 to 11, rows 0 to 3; at
// row 2 it shows 5 to 9, rows 2 to 5.
void mOptiPlaceCameras(const OptiCounts& c, INT4 column, INT4 row) {
  const INT4 F = c.factors, R = c.responses, f = c.visibleFactors, r = c.visibleResponses;
  const float dx = static_cast<float>(column), dy = -static_cast<float>(row);
  mDLOpenSegment("?Current/xlabels");
  Camera(0, static_cast<float>(R + 1 - r / 2) + dy, 1, static_cast<float>(r));
  mDLCloseSegment();
  mDLOpenSegment("?Current/ylabels");
  mDLSetCameraTarget(static_cast<float>(f / 2) + dx, 0, 0);
  mDLSetCameraPosition(static_cast<float>(f / 2) + dx, 0, -50);
  mDLSetCameraUpVector(0, 1, 0);
  mDLCloseSegment();
  // With fewer cells than places the camera takes in just the existing ones, matching the smaller
  // window of mOptiPlotRegion. For 3 responses and 4 places y is 2.5 and the field 3, which shows
  // 1 to 4.
  const float a = static_cast<float>(std::min(f, F));
  const float y = R < r ? static_cast<float>(R) / 2 + 1 : static_cast<float>(R) - static_cast<float>(r) / 2 + 1;
  const float b = static_cast<float>(R < r ? R : r);
  mDLOpenSegment("?Current/plot");
  Camera(a / 2 + dx, y + dy, a, b);
  // Lets the field fill the window in both directions, whatever the window's shape.
  mDLSetCameraProjection("stretched");
  mDLCloseSegment();
}

void mOptiPlotScroll(MHWND window, bool vertical, INT4 code, INT4 thumb) {
  if (!OptiEntry(window)) return;
  GRAPHWIN* entry = OptiEntry(window);
  OptiCounts c = mOptiReadCounts();
  if (entry->pOptiPlot) mHostGetOptiPlotInfo(c.visibleFactors, c.factors, c.visibleResponses, c.responses);
  HWND w = static_cast<HWND>(window);
  // Both positions are needed, since the cameras are placed for the two together and the bar not
  // moved must keep its own.
  const INT4 column = GetScrollPos(w, SB_HORZ), row = GetScrollPos(w, SB_VERT);
  const INT4 p = vertical ? row : column;
  const INT4 next = vertical ? mOptiScrollPosition(true, code, thumb, p, c.visibleResponses, c.responses)
                             : mOptiScrollPosition(false, code, thumb, p, c.visibleFactors, c.factors);
  // Ends here for scrolling at either end and for the tracking messages, without a redraw.
  if (next == p) return;
  SetScrollPos(w, vertical ? SB_VERT : SB_HORZ, next, TRUE);
  mOptiPlaceCameras(c, vertical ? column : next, vertical ? next : row);
  mDLUpdateDisplay();
}

// Scroll bars and cameras are reset together; otherwise the next scroll would start from a
// position that does not match the picture. The display is not updated here.
void mOptiPlotHome(MHWND window) {
  if (!OptiEntry(window)) return;
  mGraphMakeCurrent(window);
  SetScrollPos(static_cast<HWND>(window), SB_HORZ, 0, TRUE);
  SetScrollPos(static_cast<HWND>(window), SB_VERT, 0, TRUE);
  mOptiPlaceCameras(mOptiReadCounts(), 0, 0);
}

// ------------------------------------------------------------------ exports
INT4 mIsOptiPlot(MHWND window) { return mGetMROpt(window) ? 1 : 0; }
// Looks only at the pointer in the window table, so mIsOptiPlot is false for a plot known only by
// its picture's option.
void* mGetMROpt(MHWND window) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  return entry ? entry->pOptiPlot : nullptr;
}

void HM_CREATE_OPTIPLOT(const double* width, const double* height, INT4* flag, const INT4* factors,
                        const INT4* responses, const INT4* visibleFactors, const INT4* visibleResponses) {
  *flag = 0;
  // Counts below 1 are raised to 1, because the visible counts serve as divisors and camera sizes.
  OptiCounts c{std::max(*factors, 1), std::max(*responses, 1), std::max(*visibleFactors, 1),
               std::max(*visibleResponses, 1)};
  GRAPHWIN* entry = mGraphCreateBuildWindow(*width, *height, 2, c.visibleFactors < c.factors,
                                            c.visibleResponses < c.responses);
  if (!entry) return;
  HWND window = static_cast<HWND>(entry->hWnd);
  // The range ends where mOptiScrollPosition stops: 10 factors with 6 visible give 0 to 4.
  SetScrollRange(window, SB_HORZ, 0, std::max(c.factors - c.visibleFactors, 0), FALSE);
  SetScrollRange(window, SB_VERT, 0, std::max(c.responses - c.visibleResponses, 0), FALSE);
  entry->pOptiPlot = mHostGetCurOptiPtr();
  mDLOpenSegment("?Picture");
  mDLSetSelectability("everything=off");
  mDLSetWindowFrame("on");
  char values[256];
  // CountOf, OptiEntry and HM_DONE_CREATING_OPTIPLOT read these options back by name, so the names
  // must agree.
  std::snprintf(values, sizeof values,
                "QVX aspect ratio = %g, GraphicsVersion = 5, OptiPlot = 1, OptiNumFactors = %d, OptiNumResps = %d, "
                "OptiVisFactors = %d, OptiVisResps = %d, TopLayer = 0",
                static_cast<double>(entry->fAspect), c.factors, c.responses, c.visibleFactors, c.visibleResponses);
  mDLSetUserOptions(values);
  mDLOpenSegment("annotation");
  // Overrides, for this sub-segment, the 0 the picture has just been given.
  mDLSetUserOptions("TopLayer = 1");
  mDLCloseSegment();
  mDLCloseSegment();
  mGraphMakeCurrent(window);
  LayOut(c, entry->fAspect);
  if (entry->hGEBook) {
    // The calls with 1 and 0 enclose the use of pgeb, which must point to this window's book
    // meanwhile.
    mGEUseBook(entry->hGEBook, 1);
    GEBOOK& book = *mEditorState().pgeb;
    book.bToolPalette = 0;
    book.bAttrPalette = 0;
    mGESetMode(1);
    mGEUseBook(entry->hGEBook, 0);
  }
  *flag = 1;
  ++S().graphsSincePause;
}

void HM_DONE_CREATING_OPTIPLOT(void) {
  // Cleared before the checks, so the state ends even when no window was built.
  W().graphInProgress = false;
  GRAPHWIN* entry = W().building ? mGraphEntryOf(W().building) : nullptr;
  if (!entry) return;
  mGraphMakeCurrent(W().building);
  if (!entry->hGEBook) return;
  char text[64] = {};
  // A picture without the option counts as version 1 and is not editable; the 5 written at
  // creation makes it so.
  double version = 1.0;
  if (mDLShowUserOptionOf("?Current", "GraphicsVersion", text, sizeof text) == 1 && text[0]) version = std::atof(text);
  mGEUseBook(entry->hGEBook, 1);
  GEBOOK& book = *mEditorState().pgeb;
  book.bEditable = version >= 4.0 ? 1 : 0;
  // This greys the Brush item in mGEInitEditorMenu.
  book.bBrushable = 0;
  mGEApplySizeScale(book, entry->fAspect);
  mGEUseBook(entry->hGEBook, 0);
}

void mOptiSetDLabel(const char* text) {
  mDLOpenSegment("?Current/dlabel");
  UseTextKind(1);
  mDLInsertText(0.1F, 0.75F, 0, "D");
  mDLInsertText(0.2F, 0.5F, 0, text ? text : "");
  mDLInsertText(1, 0.2F, 0, "Lo");
  mDLInsertText(1, 0.6F, 0, "Hi");
  // Colour belongs to a segment, not to a single text, so the red "Cur" needs a sub-segment of its
  // own.
  mDLOpenSegment("curLabel");
  UseTextKind(2);
  mDLInsertText(1, 0.4F, 0, "Cur");
  mDLCloseSegment();
  mDLCloseSegment();
}

// Places four lines within the height of the row's cell. For row 1 of 4 responses y0 is 3, with a
// at 3.8, b at 3.6, c in blue at 3.4 and d at 3.2. Pass the same total as to mOptiGenSubplot, or
// labels and cells drift apart.
void mOptiSetRespLabel(INT4 responses, INT4 row, const char* a, const char* b, const char* c, const char* d) {
  const float y0 = static_cast<float>(responses - row);
  mDLOpenSegment("?Current/xlabels");
  UseTextKind(1);
  mDLInsertText(0, y0 + 0.8F, 0, a ? a : "");
  mDLInsertText(0, y0 + 0.6F, 0, b ? b : "");
  mDLInsertText(0, y0 + 0.2F, 0, d ? d : "");
  mDLOpenSegment("PredLabel");
  UseTextKind(4);
  mDLInsertText(0, y0 + 0.4F, 0, c ? c : "");
  mDLCloseSegment();
  mDLCloseSegment();
}

// Centres the texts over the column. From top to bottom they read a, c2, d, b, which is not the
// order of the parameters; d is the red one.
void mOptiSetFactLabel(INT4 column, const char* a, const char* b, const char* c2, const char* d) {
  const float x = static_cast<float>(column) + 0.5F;
  mDLOpenSegment("?Current/ylabels");
  UseTextKind(1);
  mDLInsertText(x, 0.22F, 0, a ? a : "");
  mDLInsertText(x, 0.08F, 0, c2 ? c2 : "");
  mDLInsertText(x, -0.2F, 0, b ? b : "");
  mDLOpenSegment("CurLabel");
  UseTextKind(2);
  mDLInsertText(x, -0.06F, 0, d ? d : "");
  mDLCloseSegment();
  mDLCloseSegment();
}

// Draws one cell: its frame, the curve, and the lines for the current setting. The ends of xs set
// the horizontal scale and yLow to yHigh the vertical one, so ys are not searched for their range.
void mOptiGenSubplot(INT4 report, INT4 responses, INT4 factors, INT4 row, INT4 column, INT4 n, double yLow,
                     double yHigh, double currentX, double currentY, const double* xs, const double* ys) {
  const float x0 = static_cast<float>(column), y0 = static_cast<float>(responses - row);
  mDLOpenSegment("?Current/plot");
  UseLineKind(1);
  // The first corner is repeated to close the frame.
  const float frame[] = {x0, y0, 0, x0, y0 + 1, 0, x0 + 1, y0 + 1, 0, x0 + 1, y0, 0, x0, y0, 0};
  mDLInsertPolyline(5, frame);
  // A flat curve (one x, or one y) has no extent to scale by: it is drawn at the
  // cell's left edge or bottom instead of dividing by zero.
  const double xSpan = n > 0 ? xs[n - 1] - xs[0] : 0, ySpan = yHigh - yLow;
  // Keeps the curve 0.05 off the frame on either side. For xs from 10 to 20, x = 15 in column 2
  // gives 0.5 * 0.9 + 2 + 0.05 = 2.5. With no points the span is 0, so xs[0] is not read.
  auto X = [&](double x) { return static_cast<float>((xSpan != 0 ? (x - xs[0]) / xSpan : 0) * 0.9 + x0 + 0.05); };
  auto Y = [&](double y) { return static_cast<float>((ySpan != 0 ? (y - yLow) / ySpan : 0) * 0.9 + y0 + 0.05); };
  if (n > 0) {
    std::vector<float> curve;
    curve.reserve(static_cast<size_t>(n) * 3);
    for (INT4 i = 0; i < n; ++i) curve.insert(curve.end(), {X(xs[i]), Y(ys[i]), 0});
    mDLInsertPolyline(n, curve.data());
  }
  // Drawn once per column, with the top row. It reaches 10 units past the rows at both ends, so
  // one line crosses all the cells of the column.
  if (row == 0 && n > 0) {
    const float x = X(currentX);
    if (report) mHostSetOptiXVal(column, x);
    const std::string name = "FactLine" + std::to_string(column);
    // The column is in the name and in the user value, so each factor's line can be told from the
    // others.
    mDLOpenSegment(name.c_str());
    mDLSetVisibility("lines=on");
    mDLSetUserValue(column);
    mSetUserInteger("OptiLine", 1);
    if (report) UseLineKind(2);
    mDLInsertLine(x, -10, 0, x, static_cast<float>(responses) + 10, 0);
    mDLCloseSegment();
  }
  // Drawn once per row, with the first column, and long enough to cross every factor's cell.
  if (column == 0) {
    const float y = Y(currentY);
    mDLOpenSegment("OptiLine");
    UseLineKind(4);
    mDLSetLinePattern("....");
    mDLInsertLine(0, y, 0, static_cast<float>(factors), y, 0);
    mDLCloseSegment();
  }
  mDLCloseSegment();
}

// Removes only the geometry, so segments keep their windows, cameras and colours and can be filled
// again without a new layout. The "/..." takes in the sub-segments too.
void mClearOptiPlot(void) {
  mDLFlushContents("?Current/dlabel", "geometry");
  mDLFlushContents("?Current/xlabels/...", "geometry");
  mDLFlushContents("?Current/ylabels/...", "geometry");
  mDLFlushContents("?Current/plot/...", "geometry");
}

// The drawers of a 3-D graph's frame: ticks, tick labels and axes in box
// coordinates (see Frame3D.h).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/DrawEntries.h"
#include "graph/elements/Frame3D.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/AxisScale.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/view3d/View3D.h"
#include "qvxconsts.h"

namespace {

using graphopt::F;

// Draws the ticks, tick labels, axis lines and axis labels of one panel. G3FRAMEDR owns a single
// Frame3DState and passes it through the tick pass and then the axis pass; the order matters,
// because an axis label is moved out by the tick length and label height that the tick pass
// recorded. The drawn flags in that state decide which axes still get defaults. The drawers take
// their settings from the currently loaded item in the shared graph options, and where they change
// the label size or angle for one call they put it back.
constexpr double kTolerance = 1.0E-12;
constexpr INT4 kLineStyle = 1;
constexpr INT4 kTextStyle = 1;
constexpr INT4 kLabelWidth = 80;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
// Panels of an overlaid graph share one frame, so it is drawn with the first panel and skipped
// from panel 2 on.
bool LaterOverlaidPanel() { return O().switches.overlay != 0 && O().panel >= 2; }

INT4 Octant() {
  const graphopt::View3DOptions& v = O().view3d;
  return G3OCTANT(v.position[0], v.position[1], v.position[2]);
}

// Tick lengths and gaps are fractions of this smaller side of the view field, so they grow and
// shrink with it.
double Field() { return std::min(O().view3d.field[0], O().view3d.field[1]); }

// The axes an axis number selects: 0 all three, k one; false for none.
bool Axes(INT4 number, INT4& first, INT4& last, WorkArea& WORK) {
  INT4 all = 0, axis = 0;
  GAXISOF(number, all, axis, WORK);
  if (Failed() || axis < 1 || axis > 3) return false;
  first = axis;
  last = all == 1 ? 3 : axis;
  return true;
}

// Moves box point p outward from axis k by m: x along y, y along x, z along x
// from octants 3 to 6 and along y from the others.
void MoveOut(INT4 k, INT4 octant, double m, double p[3]) {
  // Must pick the same direction as G3TLABPOS and AxisLabel; otherwise the marks and the labels of
  // a z axis would leave it along different box axes.
  const bool alongX = k == 2 || (k == 3 && octant >= 3 && octant <= 6);
  p[alongX ? 0 : 1] += m;
}

// A line between two box points in a " " child of the open segment.
void Line3D(const double a[3], const double b[3], double weight) {
  GOPENSEG(" ");
  // Weight 0 sets no weight on the line. Tick marks are drawn this way, while axis lines pass 1.2.
  if (weight > 0.0) mGWSetLineWeight(weight);
  mGWInsertLine(a[0], a[1], a[2], b[0], b[1], b[2]);
  GCLOSESEG();
}

void Text3D(const double at[3], const std::string& text) {
  GOPENSEG(" ");
  mGraphDrawing().insertText(at[0], at[1], at[2], text);
  GCLOSESEG();
}

// The tick positions of axis k: the item's own, or a nice scale over the scale
// range. The mapping range stays the scale range the box was drawn from: taken
// from the ticks instead, it would move the data off the box (data 3 to 13 on
// a scale whose ticks run from 4 to 14 put the lowest point under the box).
std::vector<double> TickPositions(INT4 k, WorkArea& WORK) {
  const graphopt::TickOptions& t = O().tick;
  std::vector<double> pos;
  if (t.positionCount > 0) {
    // The item's own positions are returned as they stand, neither sorted nor checked against the
    // range; TicksOfAxis leaves out those outside.
    for (INT4 i = 1; i <= t.positionCount; ++i) pos.push_back(WORK.Word(t.positionIndex + i));
    return pos;
  }
  const PanelScales& s = mPanelScales();
  const graphopt::RegionDefaults& g = O().regions;
  const INT4 i = k - 1;
  const bool minGiven = Given(g.rangeMin[i]), maxGiven = Given(g.rangeMax[i]);
  ScaleInputs in = mAxisScaleInputs(s.scaleMin[i], s.scaleMax[i], minGiven, maxGiven);
  // Equal lower and upper limits ask the scale for exactly the item's number of major ticks.
  if (t.majorCount >= 1) in.nmin = in.nmax = t.majorCount;
  const ScaleResult r = GSCALE(in);
  for (INT4 j = 0; j < r.ticks; ++j) {
    double v = r.tmin + j * r.step;
    // Rounding can leave a tiny remainder where zero is meant: -0.3 + 3 * 0.1 gives about 5.6E-17,
    // which would otherwise be labelled as a number of its own. The limit is relative to the step,
    // so truly small scales keep their values.
    if (std::fabs(v) < std::fabs(r.step) * kTolerance) v = 0.0;
    pos.push_back(v);
  }
  return pos;
}

void TicksOfAxis(INT4 k, Frame3DState& frame, WorkArea& WORK) {
  const graphopt::TickOptions& t = O().tick;
  const double* W = mRequestWords(WORK);
  GOPENNUM("Object/Frame/Tick", "Set");
  GDATAWIN();
  GLINEATTR(kLineStyle);
  GCONNATTR(1, 1, W);
  const std::vector<double> positions = TickPositions(k, WORK);
  const double length = Given(t.majorLength) ? t.majorLength : F(0.02f);
  // Set before the labels are drawn, since G3TLABDR reads it. Orientation 2 draws inward only, so
  // nothing sticks out and the labels move closer to the axis.
  frame.outer[k - 1] = t.majorOrientation == 2 ? 0.0 : length;
  const AxisPlacement p = G3AXPLACE(k);
  const INT4 octant = Octant();
  const AxisMapping& m = mAxisMapping();
  // The mapping may run from high to low, so its ends are put in order before the comparison.
  const double low = std::min(m.low[k - 1], m.high[k - 1]), high = std::max(m.low[k - 1], m.high[k - 1]);
  std::vector<double>& table = frame.ticks[k - 1];
  // A second TICK item for the same axis starts a new table, so its labels belong to its own
  // ticks.
  table.clear();
  for (double v : positions) {
    // With a mapping range of 3 to 13, ticks at 4, 6, 8, 10, 12 and 14 lose the last one. The
    // tolerance keeps a tick that misses the end of the range only by rounding.
    if (v < low - kTolerance || v > high + kTolerance) continue;
    table.push_back(v);
    double point[3] = {p.x[0], p.y[0], p.z[0]};
    point[k - 1] = v;
    double at[3], first[3], second[3];
    G3MAP3(1, &point[0], &point[1], &point[2], &at[0], &at[1], &at[2]);
    Tick3DEnds(k, octant, at, t.majorOrientation, length, Field(), p.direction, first, second);
    Line3D(first, second, 0.0);
  }
  // Called while the "Set" is still open, so the labels become children of the same segment as
  // their marks.
  if (t.labelsOff == 0) G3TLABDR(k, frame, WORK);
  // Set even if no position fell within the range, so the axis does not get default ticks in
  // addition.
  frame.ticksDrawn[k - 1] = 1;
  GCLOSESEG();
}

// The texts of the labels of the values: the item's texts, month letters or the
// values in one format.
std::vector<std::string> LabelTexts(const std::vector<double>& values, WorkArea& WORK) {
  const graphopt::LabelOptions& label = O().label;
  std::vector<std::string> texts(values.size());
  if (label.text.r != 0) {
    for (size_t i = 0; i < values.size() && !Failed(); ++i) {
      char text[kLabelWidth];
      INT4 n = 0;
      // The text number counts the entries of the tick table, that is, the drawn ticks, from 1. A
      // length of 0 leaves the text empty, and G3TLABDR then draws no label for that tick.
      GRDLABTXT(label.text.r, static_cast<INT4>(i) + 1, 0, text, kLabelWidth, n, WORK);
      if (n > 0) texts[i].assign(text, static_cast<size_t>(n));
    }
    return texts;
  }
  if (mTimeScale().monthLetters != 0) {
    for (size_t i = 0; i < values.size(); ++i) texts[i] = G3MonthLetter(values[i]);
    return texts;
  }
  return mNumericTickLabels(values);
}

// Fills ends on every path, including those that draw no line, because G3AXISDR goes on to place
// the label from them.
void AxisLine(INT4 a, const AxisPlacement& p, double ends[2][3]) {
  const graphopt::AxisOptions& item = O().axis;
  const PanelScales& s = mPanelScales();
  const double low = s.scaleMin[a - 1], high = s.scaleMax[a - 1];
  // Without a line the label still spans the whole scale range.
  if (!Axis3DLine(a, p, item.start, item.end, low, high, ends)) {
    // With both ends missing Axis3DLine has nothing to refuse, so this second call is certain to
    // fill ends.
    Axis3DLine(a, p, kMissingValue, kMissingValue, low, high, ends);
    return;
  }
  if (item.noLine != 0) return;
  double box[2][3];
  for (INT4 e = 0; e < 2; ++e) G3MAP3(1, &ends[e][0], &ends[e][1], &ends[e][2], &box[e][0], &box[e][1], &box[e][2]);
  Line3D(box[0], box[1], F(1.2f));
}

void AxisLabel(INT4 a, const AxisPlacement& p, const double ends[2][3], const Frame3DState& frame, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  char text[kLabelWidth];
  INT4 n = 0;
  GAXISLABEL(a, n, text, kLabelWidth, WORK);
  if (Failed() || n < 1) return;
  // The label sits halfway along the drawn line, not the scale: an axis from 0 to 4 on a scale of
  // 0 to 10 has its label at 2.
  double at[3] = {(ends[0][0] + ends[1][0]) / 2.0, (ends[0][1] + ends[1][1]) / 2.0, (ends[0][2] + ends[1][2]) / 2.0};
  if (a == 1) at[1] = p.label;
  if (a == 2) at[0] = p.label;
  double box[3];
  G3MAP3(1, &at[0], &at[1], &at[2], &box[0], &box[1], &box[2]);
  const INT4 octant = Octant();
  const bool perspective = o.view3d.projection == 1;
  // With label height 0.03, gap 0.01, outer length 0.02, field 5 and direction -1 this is (0.06 +
  // 0.02 + 0.02) * 5 * -1 = -0.5. An x label then moves by -0.5 along y, or by -0.375 in
  // perspective. An axis without tick labels has height 0, so its label moves closer.
  const double d = (2.0 * frame.labelHeight[a - 1] + 2.0 * o.tick.labelGap + frame.outer[a - 1]) * Field() * p.direction;
  if (a == 1) {
    box[1] += d * (perspective ? 0.75 : 1.0);
  } else if (a == 2) {
    box[0] += d * (perspective ? F(1.2f) : 2.0);
  } else if (octant >= 3 && octant <= 6) {
    box[0] += d * (perspective ? 1.5 * F(0.6f) : 1.5);
  } else {
    box[1] += d * (perspective ? F(0.6f) : 1.0);
  }
  const double savedSize = o.defaults.labelSize;
  // The default size is raised only for the attribute calls below and restored straight after
  // them; a return added in between would leave it changed for later text.
  o.defaults.labelSize = mGraphCore().timeSeries != 0 ? 1.0 : 1.25;
  GTEXTATTR(kTextStyle);
  GLABELATTR(1, 1, mRequestWords(WORK));
  o.defaults.labelSize = savedSize;
  // Both components of the item's angle must be given to override this direction; one alone does
  // not count.
  if (a == 3 && !(Given(o.label.angle[0]) && Given(o.label.angle[1]))) mSetTextDirection(0.0, 1.0);
  Text3D(box, std::string(text, static_cast<size_t>(n)));
}

void DefaultTicks(INT4 a, Frame3DState& frame, WorkArea& WORK) {
  // The loaded item is reset even if the axis already has ticks. G3TICKDR takes the axis number
  // from that item, so the reset must come before the call.
  mResetTickItem(a, 1);
  if (frame.ticksDrawn[a - 1] == 0) G3TICKDR(frame, WORK);
}

void DefaultAxis(INT4 a, Frame3DState& frame, WorkArea& WORK) {
  mResetAxisItem(a, 1);
  if (frame.axisDrawn[a - 1] == 0) G3AXISDR(frame, WORK);
}

}  // namespace

void Tick3DEnds(INT4 k, INT4 octant, const double at[3], INT4 tickDirection, double length, double field,
                INT4 direction, double first[3], double second[3]) {
  const double inner = tickDirection == 2 || tickDirection == 3 ? length : 0.0;
  const double outer = tickDirection == 2 ? 0.0 : length;
  for (INT4 c = 0; c < 3; ++c) first[c] = second[c] = at[c];
  // With length 0.02, field 5, direction -1 and orientation 3, the first end moves by +0.1 into
  // the box and the second by -0.1 out of it. With outward ticks inner is 0 and the first end
  // stays on the axis.
  MoveOut(k, octant, -inner * field * direction, first);
  MoveOut(k, octant, outer * field * direction, second);
}

void G3FRAMEDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::GraphSwitches& sw = O().switches;
  if (sw.noFrame == 1 || LaterOverlaidPanel()) return;
  Frame3DState frame;
  static constexpr INT4 kTicks[] = {28}, kLines[] = {30, 32}, kAxes[] = {26};
  mEachFrameItem(kTicks, 1, WORK, [&](INT4) { G3TICKDR(frame, WORK); });
  // noDefaultFrame suppresses only the default ticks here and the default axes below; TICK and
  // AXIS items are still drawn.
  for (INT4 a = 1; a <= 3 && !Failed() && sw.noDefaultFrame == 0; ++a) DefaultTicks(a, frame, WORK);
  if (Failed()) return;
  mEachFrameItem(kLines, 2, WORK, [&](INT4 code) { code == 30 ? GGRIDDR(WORK) : GREFDR(WORK); });
  if (Failed()) return;
  mEachFrameItem(kAxes, 1, WORK, [&](INT4) { G3AXISDR(frame, WORK); });
  for (INT4 a = 1; a <= 3 && !Failed() && sw.noDefaultFrame == 0; ++a) DefaultAxis(a, frame, WORK);
}

void G3TICKDR(Frame3DState& frame, WorkArea& WORK) {
  if (Failed() || LaterOverlaidPanel()) return;
  INT4 first = 0, last = 0;
  if (!Axes(O().tick.axis, first, last, WORK)) return;
  for (INT4 k = first; k <= last && !Failed(); ++k) TicksOfAxis(k, frame, WORK);
}

void G3TLABDR(INT4 k, Frame3DState& frame, WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  const std::vector<double>& values = frame.ticks[k - 1];
  // Leaves before the label angle is changed, so there is nothing to restore on this path.
  if (values.empty()) return;
  const INT4 octant = Octant();
  // x labels run along the box's x edge, rising or falling with the view.
  const double savedAngle[2] = {o.label.angle[0], o.label.angle[1]};
  if (k == 1) {
    // These are the octants in which Axis3DPlacement gives the x axis alignment +1; slope and
    // alignment have to change together.
    const bool up = octant == 1 || octant == 4 || octant == 6 || octant == 7;
    o.label.angle[0] = F(1.0f);
    o.label.angle[1] = up ? F(0.57735f) : -F(0.57735f);
  }
  GTEXTATTR(kTextStyle);
  GLABELATTR(1, 1, mRequestWords(WORK));
  if (k == 1) mSetTextDirection(0.0, 1.0);
  // Read after the label attributes have been applied; AxisLabel later uses it to clear the tick
  // labels.
  frame.labelHeight[k - 1] = o.tick.currentLabelSize;
  const AxisPlacement p = G3AXPLACE(k);
  const std::vector<std::string> texts = LabelTexts(values, WORK);
  // Only a complete offset counts. It replaces the computed distance altogether, tick length and
  // gap included, and shifts the label in box x and y from the tick's point on the axis.
  const bool offset = Given(o.label.offset[0]) && Given(o.label.offset[1]);
  for (size_t i = 0; i < values.size() && !Failed(); ++i) {
    // Skipping keeps the index running, so the following texts stay with their own ticks.
    if (texts[i].empty()) continue;
    double at[3];
    if (offset) {
      double point[3] = {p.x[0], p.y[0], p.z[0]};
      point[k - 1] = values[i];
      G3MAP3(1, &point[0], &point[1], &point[2], &at[0], &at[1], &at[2]);
      at[0] += o.label.offset[0];
      at[1] += o.label.offset[1];
    } else {
      G3TLABPOS(k, octant, values[i], p, frame.outer[k - 1], o.tick.labelGap, Field(), at);
    }
    Text3D(at, texts[i]);
    double widths[2], heights[2], width = 0.0, negatedHeight = 0.0;
    GTEXTEXT(texts[i], widths, heights, width, negatedHeight);
    frame.labelExtent[k - 1][0] = std::max(frame.labelExtent[k - 1][0], width);
    // The height arrives negated, hence the sign. The extents keep the largest value over all
    // labels of the axis, including those of an earlier TICK item.
    frame.labelExtent[k - 1][1] = std::max(frame.labelExtent[k - 1][1], -negatedHeight);
  }
  // The angle lives in the shared options, so without this the labels of the next axis would take
  // over the slope meant for x.
  o.label.angle[0] = savedAngle[0];
  o.label.angle[1] = savedAngle[1];
}

void G3AXISDR(Frame3DState& frame, WorkArea& WORK) {
  if (Failed() || LaterOverlaidPanel()) return;
  const graphopt::GraphOptionState& o = O();
  INT4 first = 0, last = 0;
  if (!Axes(o.axis.axis, first, last, WORK)) return;
  for (INT4 a = first; a <= last && !Failed(); ++a) {
    GOPENNUM("Object/Frame/Axis", "Set");
    GDATAWIN();
    GLINEATTR(kLineStyle);
    GCONNATTR(1, 1, mRequestWords(WORK));
    const AxisPlacement p = G3AXPLACE(a);
    double ends[2][3];
    AxisLine(a, p, ends);
    if (!Failed() && o.axis.labelOff == 0) AxisLabel(a, p, ends, frame, WORK);
    // Marks the axis as done even when its line or label is switched off, so that DefaultAxis does
    // not draw it after all.
    frame.axisDrawn[a - 1] = 1;
    GCLOSESEG();
  }
}

// The frame of a panel: its TICK, GRID, REFERENCE and AXIS items in request
// order, default ticks and axes, and the grid and reference-line drawers (see
// FrameDrawing.h).
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/LogScale.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"

namespace {

// Draws the frame of one panel in a fixed order: ticks, then grid and reference lines, then axes.
// The steps work through the shared graph options: an item is loaded there, its drawer reads it
// from there, and the tick drawer leaves in o.frame.side the positions and tick lengths that the
// grid and reference drawers pick up. Default ticks and axes fill in where the request's items
// left an axis without them, and a failed command stops the sequence.
constexpr double kTolerance = 1.0E-12;
// The line style of the frame; grid lines take the style two above it.
constexpr INT4 kLineStyle = 1;
constexpr INT4 kTextStyle = 1;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
// One step back, so that index 1 of the pointer is word 1 of the work area.
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

template <typename Draw>
void EachItem(std::initializer_list<INT4> codes, WorkArea& WORK, Draw draw) {
  mEachFrameItem(codes.begin(), static_cast<INT4>(codes.size()), WORK, draw);
}

// The axes an axis argument selects: both, or the one it names (none: false).
bool Axes(INT4 argument, INT4& first, INT4& last, WorkArea& WORK) {
  INT4 both = 0, axis = 0;
  GAXISOF(argument, both, axis, WORK);
  // Tick records are used here for x (1) and y (2) alone, so another axis number selects nothing
  // and the item is skipped.
  if (Failed() || axis < 1 || axis > 2) return false;
  first = axis;
  last = both == 1 ? 2 : axis;
  return true;
}

void DefaultTicks(INT4 a, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  mResetTickItem(a, 1);
  const graphopt::TickRecord* sides = o.frame.side[a - 1];
  if (sides[0].ticksDrawn != 0) return;
  // With a TICK item on side 2 only, side 1 still goes through the tick drawer, because a grid
  // takes its line positions from side 1's record unless it asks for side 2.
  if (sides[1].ticksDrawn != 0) {
    // Computed and recorded for the frame, not shown.
    o.lineAttr.currentLineType = 0;
    o.tick.labelsOff = 1;
  }
  GTICKDR(WORK);
}

void DefaultAxis(INT4 a, WorkArea& WORK) {
  mResetAxisItem(a, 1);
  GAXISDR(WORK);
}

}  // namespace

void mResetTickItem(INT4 axis, INT4 side) {
  GRSTSCALE();
  GRSTCONN();
  GRSTLABEL();
  // Set after the resets, so that nothing they put in the options can replace the requested side
  // and axis.
  O().tick.side = side;
  O().tick.axis = axis;
}

void mResetAxisItem(INT4 axis, INT4 side) {
  GRSTFRAMEO();
  GRSTCONN();
  GRSTLABEL();
  O().axis.side = side;
  O().axis.axis = axis;
}

void mEachFrameItem(const INT4* codes, INT4 n, WorkArea& WORK, const std::function<void(INT4 code)>& draw) {
  INT4 count = 0, start = 0;
  GRQFIND(codes, n, count, start, WORK);
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    // The found list has two words per item, the first being the item's position: item 0 at start
    // + 1, item 1 at start + 3. The item's code stands one word past its position and tells the
    // kinds apart when several codes are searched at once.
    const INT4 p = WORK.Int(start + 2 * i + 1);
    const INT4 code = static_cast<INT4>(WORK.Word(p + 1));
    // The drawers read the loaded item from the shared options, so it must be drawn before the
    // next one is loaded.
    GITEMLOAD(code, p, Request(WORK));
    if (!Failed()) draw(code);
  }
}

void GFRAMEDR(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  const graphopt::GraphSwitches& sw = o.switches;
  // In an overlaid graph only panel 1 gets past this line; leaving before the clearing below keeps
  // its tick records untouched.
  if (sw.noFrame == 1 || (sw.overlay != 0 && o.panel >= 2)) return;
  // Flags left from an earlier panel would make the default ticks and axes below look already
  // drawn.
  for (INT4 a = 0; a < 2; ++a)
    for (INT4 s = 0; s < 2; ++s) {
      graphopt::TickRecord& r = o.frame.side[a][s];
      r.axisDrawn = r.ticksDrawn = r.labelsDrawn = 0;
      o.tick.labelDepth[a][s] = 0.0;
    }
  EachItem({28}, WORK, [&](INT4) { GTICKDR(WORK); });
  if (Failed()) return;
  // Default ticks may also set new scale limits, and GREFDR maps its values with those limits, so
  // they have to be settled before the reference lines.
  if (sw.noDefaultFrame == 0) {
    DefaultTicks(1, WORK);
    if (Failed()) return;
    DefaultTicks(2, WORK);
    if (Failed()) return;
  }
  // One search for both codes keeps grid and reference items in request order among themselves;
  // two passes would put all of one kind first.
  EachItem({30, 32}, WORK, [&](INT4 code) { code == 30 ? GGRIDDR(WORK) : GREFDR(WORK); });
  if (Failed()) return;
  EachItem({26}, WORK, [&](INT4) { GAXISDR(WORK); });
  if (Failed() || sw.noDefaultFrame != 0) return;
  // An axis on either side is enough to drop the default, unlike ticks, where side 1 is computed
  // even when only side 2 has been drawn.
  const auto drawn = [&](INT4 a) { return o.frame.side[a][0].axisDrawn != 0 || o.frame.side[a][1].axisDrawn != 0; };
  if (!drawn(0)) DefaultAxis(1, WORK);
  if (!Failed() && !drawn(1)) DefaultAxis(2, WORK);
}

// Computes no positions: the recorded ticks are already figure coordinates, so a grid line is a
// tick's coordinate stretched across the whole data rectangle.
void GGRIDDR(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  INT4 first = 0, last = 0;
  if (!Axes(o.grid.axis, first, last, WORK)) return;
  const double* r = o.regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
  const double* W = Request(WORK);
  const INT4 side = o.grid.side == 2 ? 2 : 1;
  for (INT4 a = first; a <= last; ++a) {
    const graphopt::TickRecord& rec = o.frame.side[a - 1][side - 1];
    GOPENNUM("Object/Frame/Grid", "Set");
    mSetFigureView();
    GLINEATTR(kLineStyle + 2);
    // Major grid lines with group 1's line attributes, minor ones with group 2's.
    const struct {
      const char* name;
      INT4 start, count, group;
    } levels[2] = {{"Major", rec.majorStart, rec.majorCount, 1}, {"Minor", rec.minorStart, rec.minorCount, 2}};
    for (const auto& level : levels) {
      // A start of 0 marks a record that holds no positions.
      if (level.start == 0 || level.count < 1) continue;
      GOPENSEG(level.name);
      GCONNATTR(level.group, 1, W);
      for (INT4 i = 1; i <= level.count; ++i) {
        const double f = WORK.Word(level.start + i);
        const double along[2] = {f, f};
        const double across[2] = {a == 1 ? r[1] : r[0], a == 1 ? r[4] : r[3]};
        a == 1 ? GPOLYLINE(2, along, across) : GPOLYLINE(2, across, along);
      }
      GCLOSESEG();
    }
    GCLOSESEG();
  }
}

void GREFDR(WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& o = O();
  INT4 first = 0, last = 0;
  if (!Axes(o.reference.axis, first, last, WORK)) return;
  const graphopt::ReferenceOptions& ref = o.reference;
  graphopt::LabelOptions& label = o.label;
  const double* r = o.regions.data;
  const double* W = Request(WORK);
  // Any value but 1 means side 2 here, whereas GGRIDDR takes side 1 unless told 2.
  const INT4 side = ref.side == 1 ? 1 : 2;
  const double gap = o.tick.labelGap;
  for (INT4 a = first; a <= last; ++a) {
    const PanelScales& s = mPanelScales();
    const INT4 i = a - 1;
    GOPENNUM("Object/Frame/Reference", "Set");
    mSetFigureView();
    GLINEATTR(kLineStyle);
    GTEXTATTR(kTextStyle);
    GCONNATTR(1, 1, W);
    // -9 in both parts asks for automatic placement, which depends on axis and side: side 2 gives
    // (0, -2) on x and (-1, 0) on y.
    const bool automatic = label.placement[0] == -9 && label.placement[1] == -9;
    if (automatic) {
      label.placement[0] = a == 1 ? 0 : (side == 1 ? 1 : -1);
      label.placement[1] = a == 1 ? (side == 1 ? 2 : -2) : 0;
    }
    GLABELATTR(1, 1, W);
    const double outward = o.frame.side[i][side - 1].outwardTickLength;
    // In a matrix plot only the cells at the grid's edge label, at that edge.
    double edge = a == 1 ? (side == 1 ? r[1] : r[4]) : (side == 1 ? r[0] : r[3]);
    const bool labelled = mMatrixLabelEdge(a, side, edge);
    for (INT4 k = 1; k <= ref.valueCount && !Failed(); ++k) {
      double v = WORK.Word(ref.valuePosition + k);
      if (GISLOG(a) == 1) {
        // The limits of a log axis are logarithms, so the value is converted before it is mapped;
        // zero and negative values have no logarithm and get neither line nor label.
        if (!(v > 0.0)) continue;
        v = GLOG10CHK(v);
        if (Failed()) break;
      }
      const double f = GRATIO(v, s.scaleMin[i], s.scaleMax[i], s.regionStart[i], s.regionEnd[i]);
      // The tolerance keeps lines on the border: with a region ending at 0.8, 0.8 + 1E-13 is
      // drawn, while 0.81 is dropped together with its label.
      if (f < s.regionStart[i] - kTolerance || f > s.regionEnd[i] + kTolerance) continue;
      if (ref.noLine == 0) {
        const double along[2] = {f, f};
        const double across[2] = {a == 1 ? r[1] : r[0], a == 1 ? r[4] : r[3]};
        a == 1 ? GPOLYLINE(2, along, across) : GPOLYLINE(2, across, along);
      }
      // The line is already drawn by now, so only the text is left out: with 3 values and 2 labels
      // the third line stays bare.
      if (!labelled || ref.labelOff != 0 || label.text.r == 0 || k > label.text.m) continue;
      char text[80];
      INT4 n = 0;
      GRDLABTXT(label.text.r, k, 0, text, 80, n, WORK);
      if (Failed() || n < 1) continue;
      // Beyond the ticks of the side, or at the offset from the frame edge.
      const bool offset = label.offset[0] != kMissingValue && label.offset[1] != kMissingValue;
      // Side 1 leads down or left, side 2 up or right: edge 0.2, tick length 0.02 and gap 0.01 put
      // a side 1 label at 0.17.
      const double away = side == 1 ? -(outward + gap) : outward + gap;
      double x = 0.0, y = 0.0;
      if (a == 1) {
        x = offset ? f + label.offset[0] : f;
        y = offset ? edge + label.offset[1] : edge + away;
      } else {
        x = offset ? edge + label.offset[0] : edge + away;
        y = offset ? f + label.offset[1] : f;
      }
      GTEXTAT(x, y, std::string(text, static_cast<size_t>(n)));
    }
    // Back to -9, so that the next axis works out its own placement. A failure only ends the loop
    // above, so this and the closing of the segment still happen before the return.
    if (automatic) label.placement[0] = label.placement[1] = -9;
    GCLOSESEG();
    if (Failed()) return;
  }
}

// Axis ranges of the panels (see AxisRanges.h).
#include "graph/engine/scale/AxisRanges.h"


#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/CommandKit.h"
#include "worksheet/FormatAccess.h"

namespace {

// Answers questions about the axes of a graph's panels and limits their ranges, from the graph
// options and the panel records read through GETPANEL. It also owns the one PanelScales block in
// which scale results are shared. Most routines only read the options, but GDTSAMECHK clears
// switches there, so what runs after it sees axes that are no longer shared.
constexpr INT4 kDateTimeFormat = 3;

}  // namespace

// Column 0 means no variable, so it is ruled out before the format is looked up.
bool mIsDateTimeColumn(INT4 column) { return column > 0 && mFGetRCFormatType(column) == kDateTimeFormat; }

PanelScales& mPanelScales() {
  static PanelScales scales;
  return scales;
}

INT4 GISLOG(INT4 axis) {
  if (axis < 1 || axis > 2) return 0;
  return mGraphOptions().tick.logScale[axis - 1] == 1 ? 1 : 0;
}

void GAXISOF(INT4 k, INT4& both, INT4& axis, WorkArea& WORK) {
  both = 0;
  axis = 0;
  if (k == 0) {
    both = 1;
    axis = 1;
    return;
  }
  if (k > 0) {
    axis = k;
    return;
  }
  const INT4 column = -k;
  PanelAxis x, y, z;
  if (mGraphOptions().switches.overlay != 1) {
    GETPANEL(mGraphOptions().panel, x, y, z, WORK);
    if (x.column == column) axis = 1;
    if (y.column == column) {
      if (axis == 1)
        both = 1;
      else
        axis = 2;
    }
    return;
  }
  // A column on y in panel 1 and on x in panel 2 gives axis 2 first, then both = 1 with axis 1.
  // Whenever both is 1, axis is 1. The z axis is not searched.
  for (INT4 p = 1; p <= mGraphCore().panelCount; ++p) {
    GETPANEL(p, x, y, z, WORK);
    if (x.column == column) {
      if (axis == 2) both = 1;
      axis = 1;
    }
    if (y.column == column) {
      if (axis == 1)
        both = 1;
      else
        axis = 2;
    }
  }
}

void GUSERRANGE(INT4 axis, double& minimum, double& maximum) {
  if (axis < 1 || axis > 3) return;
  const graphopt::RegionDefaults& g = mGraphOptions().regions;
  const double userMin = g.rangeMin[axis - 1], userMax = g.rangeMax[axis - 1];
  if (Given(userMin)) {
    minimum = userMin;
    if (maximum < minimum) maximum = minimum;
  }
  // MAX comes second and wins a conflict: 0 to 10 with MIN 20 becomes 20 to 20, and MAX 15 then
  // makes it 15 to 15.
  if (Given(userMax)) {
    maximum = userMax;
    if (minimum > maximum) minimum = maximum;
  }
}

void GPANRANGE(const INT4* positions, const INT4* lengths, INT4 panels, double& minimum, double& maximum,
               const WorkArea& WORK) {
  // These start values work as long as the missing value is larger in magnitude than the data.
  minimum = kMissingValue;
  maximum = -kMissingValue;
  bool any = false;
  for (INT4 p = 0; p < panels; ++p)
    for (INT4 i = 1; i <= lengths[p]; ++i) {
      const double v = WORK.Word(positions[p] + i);
      if (v == kMissingValue) continue;
      any = true;
      if (v < minimum) minimum = v;
      if (v > maximum) maximum = v;
    }
  if (!any) minimum = maximum = kMissingValue;
}

void GDTSAMECHK(WorkArea& WORK) {
  graphopt::GraphSwitches& sw = mGraphOptions().switches;
  graphopt::RegionDefaults& g = mGraphOptions().regions;
  if (mGraphOptions().panel != 1 || (g.xySame == 0 && sw.sameAxes == 0)) return;
  for (INT4 p = 1; p <= mGraphCore().panelCount; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    if (!mIsDateTimeColumn(x.column) && !mIsDateTimeColumn(y.column)) continue;
    // Both switches are cleared whichever was set, and the return below keeps the note to one even
    // if several panels show dates.
    g.xySame = 0;
    sw.sameAxes = 0;
    if (sw.overlay == 1) {
      sw.overlay = 0;
      mPutForcedLine("* NOTE * OVERLAY not allowed with date/time data. Subcommand ignored.");
    } else {
      mPutForcedLine("* NOTE * SAME and XYSAME not allowed with date/time data. Subcommand ignored.");
    }
    return;
  }
}

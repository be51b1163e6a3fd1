// The diagnostic scatter plots (see DiagnosticPlot.h).
#include "stats/regress/DiagnosticPlot.h"

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "graph/engine/scale/PanelRanges.h"
#include "qvxconsts.h"

namespace {

using graphopt::F;

constexpr size_t kTextField = 60;

// One value of an option with a value list.
void One(INT4& q, INT4 code, double value, WorkArea& WORK) { CAOPTARR(q, code, 1, &value, WORK); }

// The range of one axis of the pending panel, widened by a tenth of its length at
// both ends.
void WidenedRange(INT4 axis, double& lo, double& hi, WorkArea& WORK) {
  INT4 status = 0;
  GCATVARS(axis, lo, hi, status, WORK);
  const double length = hi - lo;
  lo -= 0.1 * length;
  hi += 0.1 * length;
}

}  // namespace

std::string DiagnosticPlotText(std::string_view text) {
  std::string field(text.substr(0, kTextField));
  field.resize(kTextField, ' ');
  return field;
}

void DIAGREQ(INT4, std::string_view title, std::string_view windowTitle, std::string_view xLabel,
             std::string_view yLabel, WorkArea& WORK) {
  double xLo = 0.0, xHi = 0.0, yLo = 0.0, yHi = 0.0;
  WidenedRange(1, xLo, xHi, WORK);
  WidenedRange(2, yLo, yHi, WORK);
  graphopt::GraphOptionState& options = mGraphOptions();
  INT4 q = 0;
  CASTART(q, WORK);
  // The points may be brushed, and drawing keeps to the figure region and the
  // data elements to the data region, as in the residual plots.
  options.switches.brushing = 1;
  options.switches.figureClipping = 1;
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  const double noFill = 0.0;
  CAOPT112(q, 1, &noFill, WORK);
  options.switches.dataClipping = 1;
  CAREGION(q, 18, F(0.16f), F(0.88f), F(0.13f), F(0.85f), WORK);
  CAWTITLE(windowTitle);
  CATITLE(q, title, WORK);
  One(q, 1072, F(1.3f), WORK);
  CAOPTVAL(q, 1076, 0.0, F(-0.04f), WORK);
  CAITEM26(q, 1, kMissingValue, kMissingValue, WORK);
  CALABEL(q, xLabel, WORK);
  One(q, 1072, F(1.1f), WORK);
  CAOPTVAL(q, 1076, 0.0, F(-0.08f), WORK);
  CAITEM26(q, 2, kMissingValue, kMissingValue, WORK);
  CALABEL(q, yLabel, WORK);
  One(q, 1072, F(1.1f), WORK);
  CAOPTVAL(q, 1076, F(-0.09f), 0.0, WORK);
  CAITEM28(q, 1, 0, 0, WORK);
  One(q, 1072, 1.0, WORK);
  CAOPTVAL(q, 1076, 0.0, F(-0.025f), WORK);
  CAITEM28(q, 2, 0, 0, WORK);
  CAOPT281(q, F(0.015f), F(0.0075f), WORK);
  One(q, 1072, 1.0, WORK);
  CAOPTVAL(q, 1076, F(-0.02f), 0.0, WORK);
  graphopt::RegionDefaults& ranges = options.regions;
  ranges.rangeMin[0] = xLo;
  ranges.rangeMax[0] = xHi;
  ranges.rangeMin[1] = yLo;
  ranges.rangeMax[1] = yHi;
  CASYMBOL(q, 0, 0, WORK);
  const double openCircle = 6.0, colour = 1.0;
  CAOPT505(q, 1, &openCircle, WORK);
  CAOPTARR2(q, 506, 1, &colour, WORK);
  One(q, 507, F(0.8f), WORK);
}

void DIAGPLOT(INT4 xColumn, INT4 yColumn, INT4 xData, INT4 yData, std::string_view windowTitle,
              std::string_view title, std::string_view xLabel, std::string_view yLabel, INT4 n, WorkArea& WORK) {
  // The reset clears every option; the rows of the plotted points stay.
  const INT4 rows = mGraphOptions().other.pointRows;
  CARESET();
  mGraphOptions().other.pointRows = rows;
  INT4 panel = 0;
  CAPANEL(panel, xColumn, yColumn, xData, yData, n, 0, 0, WORK);
  DIAGREQ(n, title, windowTitle, xLabel, yLabel, WORK);
  CARUNPLOT(WORK);
}

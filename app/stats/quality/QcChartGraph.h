// The high-resolution control chart: the answers the graph layout engine asks of
// a chart while it is read and drawn, the readers of the chart's graph options
// (STAMP, the SLIMITS and TEST option lines), and the parts of the drawing whose
// results a test can check without a window: the label texts, the subgroup each
// line label stands at, the runs of a line, the test labels and the stamps.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "stats/quality/ChartOptions.h"

// The chart's answers: installed for the time a chart command reads its
// subcommands and for the time its graph is drawn.
class ChartCallbacks : public ControlChartAxes {
 public:
  explicit ChartCallbacks(const ChartOptions& o) : o_(o) {}
  // Axis 1: 1, NPTS and NPTS; any other axis: YMIN, YMAX and 1.
  void QCAXISRANGE(INT4 axis, double& minimum, double& maximum, INT4& count) override;
  // 1 the X-axis label (empty when STAMP was given), 2 the Y-axis label, 3 and 4
  // the two titles, at most 80 characters; another value is an internal error.
  void QCLABELTEXT(INT4 which, char* field, INT4 width, INT4& length) override;
  // 52 while the CONNECT subcommand is read, else 53.
  INT4 CHARTCONNCODE() override { return connectReading != 0 ? 52 : 53; }

  INT4 connectReading = 0;

 private:
  const ChartOptions& o_;
};

// ------------------------------------------------------------------- readers
// STAMP C: item 54 with the column, and its LABEL, COLOR, SIZE and FONT lines.
void QCSTAMPRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK);
// The option lines of SLIMITS: the limit lines' item (53) with TYPE, COLOR and
// SIZE, and the UPPER and LOWER bounds.
void QCSLIMRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK);
// The option line of TEST: STORE C C.
void QCTESTSTORERD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK);
// CONNECT: the connect-line reader, whose item becomes 52.
void QCCONNRD(ChartOptions& o, INT4& errflag, INT4& endflag, WorkArea& WORK);

// ------------------------------------------------------ texts and positions
// Line kinds of QCLINE.
enum ChartLineKind : INT4 {
  kDataLine = 1, kCentreLine, kUpperLimit, kLowerLimit, kUpperSlimit, kLowerSlimit, kStageBoundary
};
// A value of a label: 4 significant digits in at most 8 characters, "0.000"
// when its size is below 1E-4.
std::string mChartLabelValue(double value);
// A sigma multiple: 2 significant digits in at most 8 characters ("3.0", "-3.0").
std::string mChartMultiple(double multiple);
// The centre-line symbol's letters and its bars (2 over "X", 1 over the others).
std::pair<std::string, INT4> QCCENTRESYM(const ChartOptions& o);
// The label of a line of kind 2 to 6 whose labelled value is `value`; for the
// SLIMITS lines `multiple` is the multiple (negative for the lower lines).
// Limit lines at or beyond an UPPER or LOWER bound read "UB" or "LB".
std::string mChartLineText(const ChartOptions& o, INT4 kind, double multiple, double value);
// The subgroup (1..NPTS) whose value of the series labels the line: the last
// one up to `last` that has a value; 0 when none has.
INT4 QCLABELPOS(const ChartOptions& o, INT4 series, INT4 last);
// The runs (first, last) of consecutive subgroups with a value of the series.
std::vector<std::pair<INT4, INT4>> mChartRuns(const ChartOptions& o, INT4 series);
// A label longer than 40 characters is cut to 40.
std::string mChartCutLabel(std::string text);

// The failing points: subgroup, smallest failed selected test, and the height of
// its label (5 percent of YMAX - YMIN above the point, or below it when the
// point lies under its stage's centre).
struct ChartTestLabel {
  INT4 subgroup = 0, test = 0;
  double y = 0.0;
};
std::vector<ChartTestLabel> mChartTestLabels(const ChartOptions& o);
// TEST STORE: the subgroups and tests of the failing points into its columns.
void mChartStoreTests(const ChartOptions& o, const std::vector<ChartTestLabel>& labels, WorkArea& WORK);

// The stamps of a row: for every tick position, the subgroup it stands at (0
// when it falls between subgroups or beyond the column's rows).
std::vector<INT4> mChartStampRows(const std::vector<double>& ticks, INT4 rows);

// The positions given for the Y axis by the TICK items of the graph request, as
// smallest and largest; found 0 when there are none.
void QCYSCALE(INT4& found, double& minimum, double& maximum, WorkArea& WORK);

// Draws the chart of the current column (high-resolution graphics).
void QCGRAPH(ChartOptions& o, WorkArea& WORK);

// The graph entry of the life-data commands (LIFEPLOT), a seam until the
// life-data graphs are built: the distribution analysis asks it for each graph it
// would draw, in the graph stage's order, and the default object draws nothing.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/reliab/LifePlotData.h"

// PlotKind codes of the life-data graphs.
enum LifePlotKind : INT4 {
  kPlotProbability = 0, kPlotCoxSnell = 1, kPlotStandardized = 2, kPlotParamSurvival = 3,
  kPlotNpSurvival = 4, kPlotParamHazard = 5, kPlotNpHazard = 6
};

// One graph asked of the builder: its kind, the distribution, the number of
// problems, and for a nonparametric graph the method (1 Kaplan-Meier, 2 actuarial,
// 3 Turnbull), and the problems' points, fitted lines and curves.
struct LifePlotRequest {
  INT4 kind = kPlotProbability;
  INT4 distribution = 6;
  INT4 problems = 1;
  INT4 method = 0;
  const std::vector<LifeProblemPlot>* data = nullptr;  // each problem's parametric plot data
};

class LifePlots {
 public:
  virtual ~LifePlots() = default;
  virtual void LIFEPLOT(const LifePlotRequest&) {}
};

LifePlots& mLifePlots();
void mSetLifePlots(LifePlots* plots);  // nullptr restores the default

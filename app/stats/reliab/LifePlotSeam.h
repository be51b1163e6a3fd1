// The graph entry of the life-data commands (LIFEPLOT): the distribution
// analysis asks it for each graph it draws, in the graph stage's order. The
// default object composes the graph's texts, ticks, table and ranges and draws
// its page (LifeGraphPages.h); tests may install another object.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "stats/reliab/LifePlotData.h"

// PlotKind codes of the life-data graphs.
enum LifePlotKind : INT4 {
  kPlotProbability = 0, kPlotCoxSnell = 1, kPlotStandardized = 2, kPlotParamSurvival = 3,
  kPlotNpSurvival = 4, kPlotParamHazard = 5, kPlotNpHazard = 6
};

// One graph asked of the builder: its kind, the distribution, the number of
// problems, for a nonparametric graph the method (1 Kaplan-Meier, 2 actuarial,
// 3 Turnbull), the problems' points, fitted lines and curves, and what the
// texts are written from.
struct LifePlotRequest {
  INT4 kind = kPlotProbability;
  INT4 distribution = 6;
  INT4 problems = 1;
  INT4 method = 0;
  const std::vector<LifeProblemPlot>* data = nullptr;  // each problem's plot data
  bool confidence = false;       // bounds drawn and named in the method line
  double level = 95.0;
  bool leastSquares = false;     // fitted by least squares: no parameter table
  std::vector<INT4> responses;   // each problem's response column
  LifeCensoringText censoring;
  INT4 byColumn = 0;
  std::vector<double> byLevels;
  std::vector<std::string> levelTexts;  // a text factor's levels naming the problems
  INT4 stressColumn = 0;         // probit data: the stress variable names the x axis
  INT4 smallTicks = 0;           // small percent ticks below the main ones
  bool extraTick = false;        // the 99.9 percent tick
};

class LifePlots {
 public:
  virtual ~LifePlots() = default;
  virtual void LIFEPLOT(const LifePlotRequest&, WorkArea&) {}
};

LifePlots& mLifePlots();
void mSetLifePlots(LifePlots* plots);  // nullptr restores the default

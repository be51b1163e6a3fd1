// The nonparametric stage of the distribution analysis for one problem: runs the
// requested estimates, their confidence limits and their storage (NONPAREST), and
// prints their tables after the parametric ones (NPPRINT).
#pragma once
#include "compute/WorkArea.h"
#include "stats/reliab/Actuarial.h"
#include "stats/reliab/LifePlotData.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeStart.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliab/NonParametric.h"
#include "stats/reliab/Turnbull.h"

// One problem's nonparametric results, kept from its estimates to its tables.
struct NonParametricResults {
  bool kaplanMeier = false;
  KaplanMeierEstimates km;
  bool actuarial = false;
  ActuarialEstimates act;
  bool turnbull = false;
  TurnbullEstimates tb;
  bool havePoints = false;  // start/end data: the points of the probability plot
  LifePlotPoints points;
  // What is stored and plotted of the actuarial or Turnbull method: the survival
  // estimates at their times with standard errors and limits, and the hazard at
  // its times (Kaplan-Meier estimates alone are stored and plotted from km).
  LifeCurve survival, hazard;
  ScratchVector<double> survivalSE;
};

// The groups of a prepared response, read in place.
LifeGroups mLifeGroups(const LifeResponse& r);

// NONPAREST for problem p of `problems`, then the actuarial estimates (ACTEXEC)
// with their storage when an actuarial method was requested; `tables` (with two or more problems of
// data in one time column with Kaplan-Meier or actuarial estimates) receives the
// problem's risk sets. Errors are reported and end the command.
void NONPAREST(const LifeTestOptions& s, INT4 problems, INT4 p, const LifeResponse& r, NonParametricResults& out,
               RiskTables* tables, WorkArea& WORK);
// The nonparametric curves and the values that annotate their graphs: the
// Kaplan-Meier mean, median and interquartile range, or the actuarial median.
// The curves move into the plot: called after the problem's tables are printed.
void NPPLOTDATA(NonParametricResults& np, LifeProblemPlot& plot);
// The tables of step 13: the heading, then the actuarial, Turnbull and Kaplan-Meier
// tables of the methods requested.
void NPPRINT(const LifeTestOptions& s, const NonParametricResults& out);

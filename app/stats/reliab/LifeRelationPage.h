// The relation plot page of the regression with life data: for every problem
// the fitted percentile lines of failure time against the stress variable,
// optionally with the failure times of the data and with confidence lines, on a
// stress axis that is linear, logarithmic or labelled by the caller, and a time
// axis that is logarithmic for the distributions with a logarithmic time scale.
// The regression composes the texts and ranges (LifeGraphTexts.h, kind 7) and
// calls LRELPG.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeGraphTexts.h"

struct LifeRelationPage {
  INT4 problems = 1, lines = 1;  // n problems, m percentile lines each
  std::vector<std::string> percentLabels;  // the m labels, 5 characters
  // Line k of problem j at j·m + k (0-based): time values, stress values, and
  // the confidence bounds of the time.
  std::vector<std::vector<double>> lineTime, lineStress, lower, upper;
  bool failureTimes = false;
  std::vector<std::vector<double>> failTime, failStress;  // per problem
  std::string window, title, method, censoring, xLabel, yLabel;
  LifeRanges ranges{0.0, 1.0, 0.0, 1.0};
  bool timeLog = false;
  INT4 stressMode = 0;  // 1 logarithmic, 2 ticks given below, else automatic
  std::vector<double> tickPositions;
  std::vector<std::string> tickLabels;  // 7 characters
  bool confidence = false;
  INT4 singleBound = 0;  // 1: bounds only for line boundLine of each problem
  INT4 boundLine = 1;
  std::vector<double> lineColours, lineTypes;  // per line group: n·m entries
  std::vector<std::string> labels;  // the problems' labels
  double tableY[6] = {0, 0, 0, 0, 0, 0};  // the "Percentiles" table, heading last
  double tableX[2] = {0, 0};
  double jitter = 0.0;  // of one problem's failure points
};

// LRELPG: with several problems and failure times, every problem needs a
// failure point, else a note and no page; attribute arrays not of n·m entries,
// fewer than one problem and a single-bound flag other than 0 or 1 are internal
// errors of module LIFEMP; too little room is message 29.
void LRELPG(const LifeRelationPage& page, WorkArea& WORK);
// LRANNOT: the window title, the three title lines and, for several problems,
// the "Percentiles" table (size 0.7).
void LRANNOT(const LifeRelationPage& page, WorkArea& WORK);

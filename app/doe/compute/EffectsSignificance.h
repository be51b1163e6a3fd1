// Which effects of a factorial analysis are significant, as the normal plot and the
// Pareto chart of the effects mark them: Lenth's margin of error for plain effects,
// the t quantile for standardized ones, and the axis ranges and reference lines of
// the two graphs.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// Lenth's pseudo standard error of plain effects and its margin of error at level
// alpha. It does not exist (exists false, both values missing) with fewer than 3
// effects (no degrees of freedom), when the trimmed set of absolute effects is
// empty, when the pseudo standard error is 0, or for a level outside (0, 1).
struct LenthMargin {
  bool exists = false;
  double pse = 0.0, me = 0.0;
};
LenthMargin mLenthMargin(const std::vector<double>& effects, double alpha);

// The note printed when the margin does not exist.
inline constexpr char kLenthMissingNote[] = "Lenth's pseudo standard error cannot be computed.";

// The level as the graph titles write it: 0.05 as .05, 0.1 as .10, 0.025 as .025.
std::string mAlphaText(double alpha);

// The ranges of the normal plot of the effects and its reference line (ends
// missing when there is none); me is Lenth's margin (missing for standardized
// effects or when it does not exist).
struct EffectsPlotRanges {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  double lineX1 = 0.0, lineX2 = 0.0, lineY1 = 0.0, lineY2 = 0.0;
  double me = 0.0;
  bool lenthMissing = false;
};
EffectsPlotRanges EFFNPREF(const std::vector<double>& effects, const std::vector<double>& scores, bool standardized,
                           double alpha);

// The ranges of the Pareto chart (category axis showing at most the 30 largest
// bars, value axis from 0) and its reference value: the t quantile with the
// residual degrees of freedom for standardized effects, Lenth's margin for plain
// ones. drawReference is false when the value axis stops below it or it does not exist.
struct ParetoRanges {
  double categoryLow = 0.0, categoryHigh = 0.0, valueLow = 0.0, valueHigh = 0.0;
  double reference = 0.0;
  bool drawReference = false, lenthMissing = false;
};
ParetoRanges PARETOREF(const std::vector<double>& effects, bool standardized, INT4 residualDF, double alpha);

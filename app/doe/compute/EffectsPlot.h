// The normal probability plot of the effects of a factorial analysis: the normal
// scores of the effects, the character plot that EPLO prints into the session
// output and the ordered points that the high-resolution graph of GEFF receives.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct EffectsPlotInput {
  std::vector<double> values;             // the effects, or the t values of GEFF
  std::vector<std::string> labels;        // the term letters of each value
  std::vector<std::string> factorNames;   // the factors' labels, in factor order
  INT4 response = 0;                      // response number minus 1
  std::string responseName;               // as the graph titles show it (8 characters)
  INT4 maxOrder = 1;                      // the model's highest term order
  std::vector<double> pValues;            // empty when there are none
  bool standardized = false;              // the values are t values
  INT4 residualDF = 0;                    // of the fit that gave the t values
  double alpha = 0.1;                     // the graphs' significance level
};

// The points as the high-resolution graph receives them: ordered by score, equal
// scores by value, with the labels and p-values in the same order.
struct EffectsGraphPoints {
  std::vector<double> scores, values, pValues;
  std::vector<std::string> labels;
};

// The letter of factor j (1 to 60) in term labels: A-H, J-Z, a-h, j-z, 0-9 (no I, i).
char mEffectLetter(INT4 j);

// The ranks of the values, each run of exactly equal values taking the mean of the
// ranks it spans.
std::vector<double> mEffectRanks(const std::vector<double>& values);

// The normal score of each value: for rank r of k, p = (r - 0.375) / (k + 0.25) and
// 4.91 (p^0.14 - (1 - p)^0.14) with the constants in single precision.
std::vector<double> mEffectScores(const std::vector<double>& values);

// The points of the high-resolution graph (see EffectsGraphPoints).
EffectsGraphPoints mEffectGraphPoints(const EffectsPlotInput& in);

// Mode 1 prints the character normal plot of the effects with its axes and the
// factor legend, sized by the session's character-graph height and width; mode 2
// hands the ordered points to the high-resolution graph (EFFNPLOT). No values
// record message 24 with severity 3 and draw nothing.
void EFFPLOT(INT4 mode, const EffectsPlotInput& in);

// The note printed when Lenth's pseudo standard error cannot be computed.
void mEffectsLenthNote();

// The high-resolution normal plot of effects from the ordered points: its ranges
// and reference line (with the note when Lenth's margin cannot be computed), the
// significant points labelled (by the factor's name in a main-effects model, else
// by the term's letters, with a factor legend); message 29 when the work area is
// too small.
void EFFNPLOT(const EffectsPlotInput& in, const EffectsGraphPoints& points);

// The Pareto chart of the absolute effects in term order, as horizontal bars in
// increasing order with the reference line where it falls on the value axis.
void EFFPARETO(const EffectsPlotInput& in);

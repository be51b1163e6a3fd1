// The general linear model's multiple comparisons of least-squares means: all
// pairs of cells of a term (Tukey, Bonferroni, Sidak) or every cell against a
// control cell (Dunnett, Bonferroni, Sidak), with differences, standard errors,
// simultaneous intervals, t values and adjusted p-values for every response.
#pragma once
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "stats/glm/GlmCompare.h"
#include "stats/glm/GlmMeans.h"
#include "stats/glm/GlmRun.h"

// Methods in printing order: pairwise Bonferroni, Sidak, Tukey; with a control
// Bonferroni, Sidak, Dunnett.
constexpr size_t kGlmMethods = 3;

struct GlmMethodResult {
  std::vector<double> lower, upper, t, p;  // a bound not computed is empty
};

struct GlmComparisonTerm {
  size_t term = 0;             // model term (from 0)
  bool random = false;         // set aside: it holds or meets a random factor
  bool invalidLevels = false;  // with a control: its control levels are not a cell
  GlmCellMeans cells;          // the term's cells with their design rows
  INT4 control = -1;           // with a control: the control cell
  std::vector<std::pair<INT4, INT4>> pairs;  // (i, j): cell j minus cell i
  std::vector<double> variance;              // c'(X'X)^-1 c per comparison
  double critical[kGlmMethods] = {};
  std::vector<std::vector<double>> differences, standardErrors;  // [response][comparison]
  std::vector<std::vector<GlmMethodResult>> results;             // [response][method]
};

struct GlmComparisons {
  bool control = false;
  bool methods[kGlmMethods] = {};
  bool tests = true, intervals = true;
  double rate = 0.05;
  INT4 alternative = 0;
  std::vector<GlmComparisonTerm> terms;
  INT4 setAsideRandom = 0, setAsideInvalid = 0;
};

// randomFactorBits: the factor bits named on RANDOM. A full-rank fit with error
// degrees of freedom. false after an error (an unknown control level: "Invalid
// level."; the work area's errors), already printed or recorded.
bool GLMPAIRCMP(const GlmRun& run, const GlmCompareOptions::Pairwise& o, const std::vector<INT4>& randomFactorBits,
                GlmComparisons& out, WorkArea& WORK);
bool GLMCTLCMP(const GlmRun& run, const GlmCompareOptions::WithControl& o, const std::vector<INT4>& randomFactorBits,
               GlmComparisons& out, WorkArea& WORK);

// One-factor loadings of a correlation matrix (m > 2) by the maximum-likelihood
// factor analysis; a loading of magnitude 1 or more is held just below 1. Two
// comparisons take sqrt(|rho|) with the sign of rho on the second. false when no
// scratch matrix or column could be had, or the analysis failed.
bool mGlmDunnettFactors(const std::vector<std::vector<double>>& rho, std::vector<double>& lambda, WorkArea& WORK);

// Prints the comparisons of every response.
void GLMPAIRPR(const GlmRun& run, const GlmComparisons& c);
void GLMCTLPR(const GlmRun& run, const GlmComparisons& c);

// The general linear model's analyses after a full-rank fit: random effects
// (expected-mean-square coefficients, variance components, synthesized tests),
// least-squares means of the MEANS terms, the user tests of TEST, and the means
// stored by SMEANS and SSTDEV for the factors named on INTERACT.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "stats/glm/GlmCommand.h"
#include "stats/glm/GlmComparisons.h"
#include "stats/glm/GlmEms.h"
#include "stats/glm/GlmMeans.h"

struct GlmAnalyses {
  bool randomEffects = false;  // the coefficients and components were computed
  std::vector<std::vector<double>> C;  // marked expected-mean-square coefficients
  GlmVarComp vc;
  std::vector<GlmUserTest> tests;
  std::vector<size_t> meanTerms;  // model terms (from 0)
  GlmCellMeans means;
  bool pairwise = false, control = false;  // the comparisons were made
  GlmComparisons pairs, controls;
};

// Per model term, whether it is random: a term without covariates whose factors,
// nesting ones included, hold a factor named on RANDOM (its crossed-factor code).
std::vector<bool> mGlmRandomTerms(const ModelTerms& model, const std::vector<INT4>& randomCrossed);

// The index (from 0) of the model term numbered `number` as written.
size_t mGlmTermIndex(const ModelTerms& model, INT4 number);

// The TEST requests as model term indices.
std::vector<GlmUserTest> mGlmUserTests(const ModelTerms& model, const ModelRequests& requests);

// Random effects (when a term is random or EMS is given), means and tests of a
// full-rank fit; the F ratios of the tests' sums of squares are replaced by those
// over the synthesized denominators; then the comparisons when the error has
// degrees of freedom. false after an error, which is printed.
bool GLMANALYSES(const GlmOptions& o, GlmRun& run, const GlmData& data, GlmAnalyses& out, WorkArea& WORK);

// SMEANS and SSTDEV: the least-squares means and their standard errors of every
// level of each factor named on INTERACT, then of every level combination of each
// pair of them (the missing value when the pair's interaction is not in the
// model). A named factor that is not a main effect of its own, or is nested, gives
// two warning lines and nothing is stored.
void mGlmStoreMeans(const GlmOptions& o, const GlmRun& run, const GlmAnalyses& analyses, WorkArea& WORK);

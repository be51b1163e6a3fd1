// Least-squares means of the general linear model: for each cell of a term (one
// level of each of its factors), the fitted value at those levels averaged over
// every factor outside the term, with every covariate at its mean, and its
// standard error.
#pragma once
#include <vector>

#include "stats/glm/GlmRun.h"

struct GlmCellMeans {
  std::vector<size_t> term;               // [cell]: the model term (from 0)
  std::vector<std::vector<INT4>> levels;  // [cell][factor]: level through all cells, 0 outside the term
  std::vector<std::vector<double>> rows;  // [cell]: the design row, kept as doubles
  std::vector<std::vector<double>> means, standardErrors;  // [response][cell]
};

// The cells of the listed model terms (from 0) in list order; a term with a
// covariate has none. `run` is a full-rank fit (R in design order, coefficients).
// denominators: null for the error mean square, else the synthesized denominator
// of each response and term (GLMVARCOMP), whose missing value gives a standard
// error of 0.
void GLMCELLMN(const GlmRun& run, const std::vector<size_t>& terms,
               const std::vector<std::vector<double>>* denominators, GlmCellMeans& out);

// The alias structure of a fitted two-level design (FFactorial's ALIA): for every
// examined column of the coded model matrix, the products of factors up to an
// order whose columns coincide with it over the runs, with their signs, and the
// products confounded with blocks. Partial confounding prints a note instead.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

struct AliasTableInput {
  INT4 factors = 0;        // f
  INT4 covariates = 0;     // c
  INT4 blockLevels = 0;    // b, 0 without blocks
  INT4 order = 0;          // k, 1 to f
  bool fitc = false;       // the last column (centre points) is not examined
  bool nonOrthogonal = false;
  // The coded model matrix, one row per run, in the fit's column order: the
  // constant, the covariates, the b - 1 block columns, the estimable terms. The
  // caller's rows (the fit's, not copied); an empty row (a run not used) reads as
  // zeros.
  const std::vector<std::vector<double>>* X = nullptr;
  std::vector<double> weights;  // per run: missing unusable, -1 centre row, 0 otherwise
  // Per run, the coded value (-1 or +1) of each of the f factors. The candidates'
  // products are formed from these, so a term is matched by the factors it is
  // made of wherever its column stands, and a factor whose main effect is not in
  // the model still takes part (empty for unusable runs).
  std::vector<std::vector<double>> factorCodes;
  // Per column of X (0-based): the factors (1-based) of its model term, empty for
  // the constant, covariates and blocks.
  std::vector<std::vector<INT4>> columnFactors;
  std::vector<std::string> factorLabels;  // the factor columns' labels
  INT4 outputWidth = 79;
  std::function<void(std::string_view)> print;  // one output line
};

void FFALIAS(const AliasTableInput& in);

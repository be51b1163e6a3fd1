// The printed tables of the factorial analysis, one response at a time: the
// estimated effects and coefficients (in coded units, and the coefficients again
// in uncoded units), the analysis of variance and the unusual observations.
#pragma once
#include <string>
#include <vector>

#include "doe/compute/FactorialSums.h"
#include "doe/compute/FactorialUnusual.h"
#include "qvxtypes.h"

struct FactorialTableInput {
  std::string response;                    // the response's label (8 characters at most)
  std::vector<std::string> covariates;     // their labels
  INT4 blockLevels = 0;                    // B: 0 or 1 no block rows
  INT4 blockColumns = 0;                   // estimated block effects
  // Per estimated term, in fit order: the labels of its factors.
  std::vector<std::vector<std::string>> terms;
  bool centreTerm = false;                 // the centre-point term is a column of its own
  bool hasCovariates = false, hasBlocks = false;
  INT4 maxOrder = 0;
  const FactorialSolution* fit = nullptr;  // coefficients, standard errors and sums
  size_t r = 0;                            // the response among the fit's responses
};

// The coefficients table: units 0 the effects and coefficients in coded units,
// 1 the coefficients in uncoded units (`uncoded`).
void FFACEFFECTS(INT4 units, const FactorialTableInput& in, const std::vector<double>& uncoded);
// The analysis of variance.
void FFACANOVA(const FactorialTableInput& in);
// The table of unusual observations (every observation at level 3) and its notes.
void FFACUNUSUALPRINT(const FactorialTableInput& in, const std::vector<double>& y, const std::vector<UnusualRow>& rows,
                      INT4 brief);

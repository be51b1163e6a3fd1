// The least-squares means of the factorial analysis's MEAN terms (FFLSMEANS), as
// the SMEA and SSTD storage keeps them, and the notes on MEAN and CUBE terms that
// the fit removed.
#pragma once
#include <vector>

#include "doe/compute/FactorialAnalysis.h"
#include "doe/compute/FactorialSums.h"
#include "qvxtypes.h"

struct FactorialMeans {
  // Per response: for each MEAN entry in list order its 2^order cells (the
  // missing value for a term that is not estimated).
  std::vector<std::vector<double>> means, errors;
  // Per response: for each estimated CUBE term in list order its 4 or 8 corner
  // means, and those terms' factors.
  std::vector<std::vector<double>> corners;
  std::vector<std::vector<INT4>> cubeTerms;
};

// The cells of a term of the given factors (1-based) in standard order, the first
// factor changing fastest: cell c sets factor i to +1 when bit i of c is set.
double FactorialCellSign(INT4 cell, size_t i);

// Prints the removed-term notes of MEAN and CUBE (output level above 0) and
// computes the means and standard errors of every MEAN cell (when they are stored
// or printed) and the corner means of the CUBE terms (when printed); message 29
// when the cells pass the size limit.
FactorialMeans FFMEANSPREP(const FfacOptions& s, const FactorialLayout& layout, const FactorialSolution& fit);

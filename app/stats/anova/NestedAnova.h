// The computation of the fully nested analysis of variance (NEST): the cells of
// every level of the hierarchy, the balance test, and the sums of squares,
// expected mean squares and variance components of one response.
//
// Sources are numbered from the innermost (1) to the outermost factor (S). The
// rows are in sorted order: grouped by the outermost factor, within it by the next,
// and so on. Level 0 is the single rows, level a (1..S) the cells of the outermost
// S - a sources, level S one cell of all rows.
#pragma once
#include <vector>

#include "qvxtypes.h"

struct NestStructure {
  INT4 sources = 0;                         // S
  std::vector<INT4> cells;                  // n_a, a = 0..S
  std::vector<std::vector<INT4>> cellOf;    // [a][p]: the level-a cell (from 0) of sorted row p
  std::vector<std::vector<INT4>> rows;      // [a][c]: rows of the level-a cell c
  std::vector<std::vector<INT4>> subgroups; // [a][c]: level-(a - 1) cells in it (a >= 1)
};

struct NestFit {
  std::vector<double> ss, ms;               // [i], i = 1..S (index 0 unused)
  std::vector<INT4> df;                     // [i]
  std::vector<std::vector<double>> ems;     // [i][k]: E(i, k), k = 1..i
  std::vector<double> components;           // [i]: the variance components
  double totalSS = 0.0;
  INT4 totalDf = 0;
};

// factors[j][p]: the value of the j-th source's column (j = 0 the outermost) in
// sorted row p; the last column is the innermost source. Values within 1e-12 of
// each other are equal.
void NESTSTRUCT(const std::vector<std::vector<double>>& factors, NestStructure& s);
// true when every cell of each level holds the same number of subgroups.
bool NESTBAL(const NestStructure& s);
// The analysis of y (in sorted row order). The sums are taken about the grand mean.
// false (an internal fault) when a source has no degree of freedom.
bool NESTCALC(const std::vector<double>& y, const NestStructure& s, NestFit& fit);

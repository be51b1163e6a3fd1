// The means part of the factorial analysis's output: the covariate means, the
// least squares means of the MEAN terms, the mean at the centre points and the
// cube and square pictures of the corner means of the CUBE terms.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "qvxtypes.h"

struct FactorialMeansPrint {
  std::string response;                        // the response's label
  std::vector<std::string> factorNames;        // per factor
  std::vector<std::pair<std::string, std::string>> textLevels;  // per factor: low, high (empty: numeric)
  std::vector<std::pair<double, double>> uncoded;               // per factor: low, high (empty: none)
  std::vector<std::vector<INT4>> meanTerms;    // factors (1-based) of each MEAN term, model order
  std::vector<double> means, sds;              // one per printed row, in printing order
  bool hasSd = true;                           // the residual error has degrees of freedom
  std::vector<std::string> covariateNames;
  std::vector<double> covariateMeans, covariateSds;
  INT4 lineWidth = 79;
  // The centre points: the responses at the centre rows (none: no line).
  std::vector<double> centreValues;
  // With pseudo centre points (a design with text factors): the grouping factors
  // (1-based) and, per centre row, its group (first grouping factor lowest bit).
  bool pseudoCentre = false;
  std::vector<INT4> groupingFactors;
  std::vector<INT4> centreGroups;
  // The CUBE terms (two or three factors each) and their corner means in
  // standard order, 4 or 8 per term one after the other.
  std::vector<std::vector<INT4>> cubeTerms;
  std::vector<double> corners;
};

// The print width and decimals of a factor's two numeric level values.
std::pair<INT4, INT4> FFACLEVWID(double low, double high);

// "Means for Covariates" (when there are covariates) and "Least Squares Means for";
// returns the decimals of the means and of their standard deviations.
std::pair<INT4, INT4> FFACMEANS(const FactorialMeansPrint& p);

// "Mean for Center Point =" when there are centre rows; returns the centre mean
// (the missing value without centre rows). With pseudo centre points the means of
// their groups, "Means for Pseudo Center Points", and the missing value.
double FFACCENTER(const FactorialMeansPrint& p, INT4 meanDecimals);

// The cube and square pictures of the CUBE terms, with the centre mean in their
// middle when it is not missing.
void FFACCUBE(const FactorialMeansPrint& p, double centreMean);

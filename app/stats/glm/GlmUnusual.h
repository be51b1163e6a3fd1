// The rows of a general linear model fit (see GlmUnusual.cpp): fitted values,
// residuals, standardized residuals and leverages, and the table of the unusual
// observations.
#pragma once
#include "qvxconsts.h"
#include "stats/glm/GlmRun.h"

// One row's fit for response k (all missing for a row the fit left out).
struct GlmRowFit {
  double weight = kMissingValue;
  double fit = kMissingValue, residual = kMissingValue, sdFit = kMissingValue;
  double leverage = kMissingValue;      // without the weight; missing for a perfect fit
  double standardized = kMissingValue;  // missing where the residual has no spread
};

GlmRowFit GLMROWFIT(const GlmRun& run, const GlmData& data, INT4 k, INT4 row);
// The same with the design row built in the caller's work, kept for the next row.
GlmRowFit GLMROWFIT(const GlmRun& run, const GlmData& data, INT4 k, INT4 row, GlmRowWork& work);

// Prints "Unusual Observations for" response k: the rows with a standardized
// residual beyond 2 (R) or a weighted leverage above min(3p/n, 0.99) (X).
void GLMUNUSUAL(const GlmRun& run, const GlmData& data, INT4 k);

// A row's deleted (studentized) residual, Cook's distance, DFITS and weighted
// leverage, with n rows in the fit and p design columns; a row whose deletion
// leaves no error variance, or whose leverage reaches 0.999, gets the capped values.
struct GlmDeleted {
  double tres = kMissingValue, cook = kMissingValue, dfit = kMissingValue, hi = kMissingValue;
};
GlmDeleted GLMDELETED(const GlmRowFit& f, INT4 n, INT4 p);

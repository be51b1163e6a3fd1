// The general linear model's tables of random effects, user tests and means:
// expected mean squares, error terms and variance components of a response, the
// user-specified tests, the covariate means and the least-squares means. They
// follow the analysis-of-variance table of the same response and reuse its Source
// width and decimals.
#pragma once
#include <vector>

#include "stats/glm/GlmEms.h"
#include "stats/glm/GlmMeans.h"
#include "stats/glm/GlmRun.h"

// C: the marked coefficients (GLMEMSMARK); ssType 1 sequential, 3 adjusted.
void GLMEMSTAB(const GlmRun& run, const std::vector<std::vector<double>>& C, INT4 ssType, INT4 w);
void GLMERRTAB(const GlmRun& run, const GlmVarComp& vc, INT4 k, INT4 ssType, INT4 w, INT4 decimals);
void GLMVCTAB(const GlmRun& run, const GlmVarComp& vc, INT4 k, INT4 ssType, INT4 w);
// One user test (GLMUTESTF's results) for response k.
void GLMUTEST(const GlmRun& run, const GlmUserTest& test, INT4 k, INT4 ssType, INT4 w, INT4 decimals);
// "Means for Covariates" (when the model has covariates) and "Least Squares
// Means" of the cells in `means` (GLMCELLMN of the MEANS terms `terms`).
void GLMMEANTAB(const GlmRun& run, const std::vector<size_t>& terms, const GlmCellMeans& means);

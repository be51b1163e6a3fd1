// The regression with life data (LREG) after its checks: the model every problem
// shares, the analysis of one problem (design, start, fit, storage, residuals,
// estimates, tables) and the routines of its tables and residuals.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"
#include "stats/glm/ModelReader.h"
#include "stats/regress/ModelSetup.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeRegOptions.h"
#include "stats/reliab/MaxLikelihood.h"

// The model of the command: the factors in model order, the covariates, the
// complete rows, the term table, and the predictors' values copied once before
// anything is stored (a storage column may be a predictor).
struct LifeRegModel {
  std::vector<INT4> factors, covariates, completeRows;
  ModelTerms terms;
  GlmData data;  // factor values (text factors as codes) and covariate values, rows 1..n
};

// LRPROBLEM: problem p (1-based) of the prepared response r. False when the
// command ends (the error has been shown and recorded).
bool LRPROBLEM(const LifeRegOptions& s, const LifeRegModel& m, const LifeData& d, const LifeResponse& r, INT4 p,
               MLDamping& damping, WorkArea& WORK);

// The five residuals of one value (LRRESID): y and mu on the distribution's time
// scale, the censoring kind, sigma the fitted or fixed scale.
struct LifeResiduals {
  double r = kMissingValue, z = kMissingValue, a = kMissingValue, c = kMissingValue, d = kMissingValue;
};
LifeResiduals LRRESID(double y, double mu, INT4 dist, INT4 scaleFlag, INT4 kind, double sigma);

// LRCOEFLIM: the confidence limits of one coefficient; on the log scale for the
// estimated scale (row = last, scaleFlag 1, fixed 0).
void LRCOEFLIM(INT4 row, INT4 last, INT4 scaleFlag, INT4 fixed, double estimate, double zc, double se,
               double& lower, double& upper);

// LRREGTAB: the regression table of a fit of n parameters (k = n - scaleFlag
// coefficients in design order, then the scale).
void LRREGTAB(const LinearDesign& design, const MLEstimate& e, INT4 n, INT4 scaleFlag, INT4 fixed, double confLevel,
              double zc);

// LRNEWEST: with ESTI's new values, the percentiles and survival probabilities
// at each new row of problem p, printed at BRIEF 2 and above and stored. False
// when the command ends.
bool LRNEWEST(const LifeRegOptions& s, const LinearDesign& design, const MLEstimate& e, INT4 n, INT4 scaleFlag,
              INT4 p, WorkArea& WORK);

// The graphs after the last problem. The residual probability plots and the
// relation plot are not drawn yet: a note says so when one was asked for.
void LRPLOTS(const LifeRegOptions& s, const LifeData& d);

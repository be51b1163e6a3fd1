// The regression with life data (LREG) after its checks: the model every problem
// shares, the analysis of one problem (design, start, fit, storage, residuals,
// estimates, tables) and the routines of its tables and residuals.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"
#include "stats/glm/ModelReader.h"
#include "stats/regress/ModelSetup.h"
#include "stats/reliab/LifePlotData.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeRegOptions.h"
#include "stats/reliab/LifeRelationPage.h"
#include "stats/reliab/MaxLikelihood.h"

// The model of the command: the factors in model order, the covariates, the
// complete rows, the term table, and the predictors' values copied once before
// anything is stored (a storage column may be a predictor).
struct LifeRegModel {
  std::vector<INT4> factors, covariates, completeRows;
  ModelTerms terms;
  GlmData data;  // factor values (text factors as codes) and covariate values, rows 1..n
};

// The data of the graphs, gathered over the problems: each problem's residual
// plots, the relation plot's lines and failure points (problem-major), the
// accelerating variable's range, the responses and whether a unit was censored.
struct LifeRegPlots {
  std::vector<LifeProblemPlot> coxSnell, standardized;
  LifeRelationPage relation;
  double relationRange[2] = {0.0, 0.0};
  std::vector<INT4> responses;
  bool censoredUnits = false;
};

// LRPROBLEM: problem p (1-based) of the prepared response r, its graph data
// added to plots. False when the command ends (the error has been shown and
// recorded).
bool LRPROBLEM(const LifeRegOptions& s, const LifeRegModel& m, const LifeData& d, const LifeResponse& r, INT4 p,
               MLDamping& damping, LifeRegPlots& plots, WorkArea& WORK);

// The residuals the residual plots read, per observation: the Cox-Snell and
// standardized residuals (of the start value, and of the end value with start
// and end variables), the censoring kinds and frequencies, the number of
// problems and the problem's name (for the notes of the Turnbull estimates).
struct LifeRegResiduals {
  std::vector<double> coxSnell, standardized, coxSnellEnd, standardizedEnd;
  const ScratchVector<INT4>* kinds = nullptr;
  const ScratchVector<double>* freqs = nullptr;
  INT4 problems = 1;
  std::string name;
};

// What the graph data of a problem read of its fit: the estimate with its n
// parameters and scale flag, and the residuals.
struct LifeRegFitView {
  const MLEstimate* e = nullptr;
  INT4 n = 0, scaleFlag = 1;
  LifeRegResiduals residuals;
};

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

// LRRESDIST: the distribution of the standardized residuals: normal for the
// codes 1 to 3, logistic for 4 and 5, smallest extreme value for 6 to 9.
INT4 LRRESDIST(INT4 dist);
// LRRESPLDATA: one residual plot of one problem (coxSnell 1: the exponential
// plot of the Cox-Snell residuals; 0: the standardized residuals): the points
// at their plotting positions (of the Turnbull estimate of the residual
// intervals with start and end variables) and the fitted line of the plot
// distribution's maximum-likelihood fit at the 27 standard fractions, with
// limits under CI. False after a failed fit or Turnbull estimate.
bool LRRESPLDATA(INT4 coxSnell, const LifeRegOptions& s, const LifeRegResiduals& res, LifeProblemPlot& out,
                 MLDamping& damping);
// LRPLOTDATA: the graph data of problem p.
void LRPLOTDATA(const LifeRegOptions& s, const LifeRegModel& m, const LifeResponse& r, const LifeRegFitView& f,
                INT4 p, LifeRegPlots& plots, MLDamping& damping);
// LRMIDPCT: the line (1-based, in the order given) of the middle percent: the
// percent at sorted position trunc((m + 1) / 2).
INT4 LRMIDPCT(const std::vector<double>& percents);
// LRTEMPTICKS: the temperature ticks of the Arrhenius and inverse-temperature
// relation plots over [a, b] degrees: value, label and position -ACCTRANS.
std::vector<LifeTick> LRTEMPTICKS(INT4 relation, double a, double b);
// LRRELPLOT: the relation plot's PRTG tables and page.
void LRRELPLOT(const LifeRegOptions& s, const LifeData& d, const LifeRegPlots& plots, WorkArea& WORK);
// LRPLOTS: after the last problem, the PRTG tables of the residual plots and
// the graphs in the order Cox-Snell plot, standardized-residual plot, relation
// plot.
void LRPLOTS(const LifeRegOptions& s, const LifeData& d, const LifeRegPlots& plots, WorkArea& WORK);

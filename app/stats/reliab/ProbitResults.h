// What PROB's fit leaves for its printed output and graphs: the estimates, the
// levels of the factor with their intercepts, the tolerance distributions, the
// percentiles and survival probabilities with their limits, the relative
// potencies, the residuals and the goodness-of-fit sums.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticSummary.h"
#include "stats/reliab/MaxLikelihood.h"
#include "stats/reliab/ProbitModel.h"
#include "stats/reliab/ProbitOptions.h"

// An estimate with its standard error and limits (the missing value where they
// cannot be formed).
struct ProbitValue {
  double value, se, lower, upper;
};

struct ProbitLevel {
  double alpha = 0.0, varAlpha = 0.0, covAlphaBeta = 0.0;
  double mu = 0.0, seMu = 0.0;        // the tolerance location and its error
  std::vector<ProbitValue> percentiles;  // per percent (back-transformed)
  std::vector<ProbitValue> survival;     // per stress value (no se)
};

struct ProbitFitResults {
  ProbitRows rows;
  MLEstimate fit;
  std::vector<double> infoFactor;  // the information's packed factor (empty: none)
  INT4 ncoef = 0;           // model coefficients and c
  INT4 stressIndex = 0;     // 0-based position of the stress coefficient
  INT4 factorIndex = 0;     // of the first indicator (0: no factor)
  INT4 levels = 1;
  double beta = 0.0, varBeta = 0.0;
  double sigma = 0.0, seSigma = 0.0;
  bool zeroSlope = false;
  std::vector<ProbitLevel> level;
  std::vector<double> percents;  // the PTIL values, then the 27 defaults
  std::vector<ProbitValue> potency;  // per pair of levels (i < j)
  std::vector<double> p, pearson, deviance;  // per row
  double pearsonSum = 0.0, devianceSum = 0.0;
  INT4 gofDf = 0;
  bool notEstimated = false;
  HosmerLemeshow hl;
  double slopesChi = 0.0, slopesP = 0.0;
};

// The standard quantile of the link at fraction p.
double mProbitQuantile(INT4 link, double p);
// FIELLER: the limits of a / b with Var(a), Var(b), Cov(a, b) at the quantile z;
// both missing when they do not exist.
void FIELLER(double a, double b, double va, double vb, double cab, double z, double& lower, double& upper);

// PROBSATX: the survival probability of level L at a stress value with its
// limits (normal with NAPP, else fiducial), the natural response included.
ProbitValue mProbitSurvival(const ProbitOptions& s, const ProbitFitResults& r, const ProbitLevel& L, double stress);
// Level g's (0-based) value as text: the factor's text or the shortest number.
std::string mProbitLevelText(const LinearDesign& design, INT4 g);

// PROBPLOTS: the probability and survival plots and the listings of PRTG.
void PROBPLOTS(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, WorkArea& WORK);
// PROBRESPLT: the Pearson and deviance residuals against the fitted probability.
void PROBRESPLT(const ProbitOptions& s, const ProbitFitResults& r, WorkArea& WORK);

// PROBOUT: the printed output at the command's brief level.
void PROBOUT(const ProbitOptions& s, const LogisticRun& run, const ProbitFitResults& r, WorkArea& WORK);

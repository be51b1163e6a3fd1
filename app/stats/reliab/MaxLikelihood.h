// Maximum-likelihood fit of a location-scale life distribution to exact, left-,
// right- and interval-censored observations with integer frequencies: the
// log-likelihood, the analytic score and observed information, and the damped
// Newton-Raphson iteration MLFIT with its step halving, convergence test,
// divergence watch and failure messages.
//
// theta holds the location (or the regression coefficients of a row x) and then
// the scale sigma when the scale is a parameter (not for the exponential and the
// extreme value with scale 1). Symmetric matrices are packed upper triangles
// (element (i, j), i <= j, at j(j-1)/2 + i from 1).
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/reliab/LifeDistributions.h"

struct ProbitRows;

// CensoringKind codes.
enum CensoringKindCode : INT4 { kCensExact = 1, kCensLeft = 2, kCensRight = 3, kCensInterval = 4 };

// The observations of one fit: y1 (start) and y2 (end) on the transformed time
// scale, the censoring kind and the frequency of each; x, when given, holds the
// regression row of each observation (nObs rows of n - scaleFlag values);
// without it the row is (1).
struct MLObservations {
  INT4 nObs = 0;
  const double* y1 = nullptr;
  const double* y2 = nullptr;
  const INT4* kinds = nullptr;
  const double* freqs = nullptr;
  const double* x = nullptr;
  // The probit model of PROB in place of the observations: theta is its
  // coefficients and the natural response rate (held when holdLast is 1).
  const ProbitRows* probit = nullptr;
};

// What a fit is asked for.
struct MLRequest {
  INT4 kind = 0;        // 0 main fit; 1, 2 the fitted lines of residual plots (MLFITCTX)
  INT4 nUserStart = 0;  // starting values given by the user
  INT4 maxIter = 20;
  INT4 dist = kLdWeibull;
  INT4 n = 2;           // length of theta
  INT4 scaleFlag = 1;   // theta(n) is the scale
  INT4 holdLast = 0;    // the last parameter is held at its value
  double tolLogLik = 1e-4;
  double tolParam = 1e-4;
  INT4 showSteps = 0;
  INT4 brief = 1;
  double shift = 0.0;   // reparametrization of the iteration (the censored fraction)
};

// The three damping values of the ridge; they live from one fit to the next within
// a command (DAMPINIT creates them).
struct MLDamping {
  double d[3] = {0.063, 1.0, 16.0};
};
void DAMPINIT(MLDamping& damping);

// The result of one fit.
struct MLEstimate {
  std::vector<double> theta;   // n parameters
  double logLik = 0.0;         // at the estimates, on the transformed time scale
  std::vector<double> varCov;  // packed m x m
  std::vector<double> stdErr;  // m
  INT4 m = 0;
  INT4 mPacked = 0;
  INT4 iterations = 0;
};

// LOGLIKCORE: the log-likelihood at theta; status 1 (value the missing value) when
// it does not exist.
void LOGLIKCORE(const MLRequest& request, const MLObservations& obs, const double* theta, double& logLik,
                INT4& status);
// DERIVCORE: score (n) and observed information (packed n x n) at theta, in the
// parameters (beta_1 + shift sigma, beta_2, ..., sigma) when |shift| > 1e-12 and
// the scale is a parameter.
void DERIVCORE(const MLRequest& request, const MLObservations& obs, const double* theta, const double& shift,
               double* score, double* info);

// MLFIT: fits from the starting values in estimate.theta (n values; a held last
// parameter keeps its value). Failures print their lines and record message 0 with
// severity 4; the caller tests the error count.
void MLFIT(const MLRequest& request, const MLObservations& obs, MLDamping& damping, MLEstimate& estimate);

// LINPRED: mu = sum of x(j) theta(j), j = 1..n - k.
double LINPRED(const INT4& k, const INT4& n, const double* x, const double* theta);
// NPARAMS: m = n - holdLast, mPacked = m(m + 1)/2.
void NPARAMS(const INT4& n, const INT4& holdLast, INT4& m, INT4& mPacked);

// What one ARIMA command works with: its options, the model laid out for estimation,
// and the routines of the run, in the order they run: set-up, the residuals with
// back forecasts, the damped least-squares estimation, the run sequence with the
// standard errors and storage, the printed results and the forecasts.
//
// The extended arrays w (working series), e (forward residuals) and a (backward
// residuals) are indexed from 1 as the method counts them: indices 1 .. 100 are the
// back-forecast places and index 101 holds the first working value. Parameters are
// in the order AR, seasonal AR, MA, seasonal MA, then the constant's deviation from
// the working series' mean when a constant is estimated.
#pragma once
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct ArimaOptions : CommandOptions {
  INT4 p = 0, d = 0, q = 0;
  INT4 P = 0, D = 0, Q = 0, S = 0;
  INT4 series = 0;
  INT4 storageCount = 0;  // residuals, fits, coefficients (0 .. 3)
  INT4 residualColumn = 0, fitsColumn = 0, coefficientColumn = 0;
  bool constant = true;
  bool start = false;
  INT4 startColumn = 0;
  bool forecast = false;
  INT4 origin = 0;  // 0: the last row of the series
  INT4 forecasts = 1;
  INT4 forecastStorage = 0;  // 0, 1 or 3 columns
  INT4 forecastColumns[3] = {};
  bool gser = false, gacf = false, gpac = false, ghis = false, gnor = false, gfit = false, gord = false;
  bool gvar = false;
  std::vector<INT4> gvarColumns;
  bool residualScratch = false, fitsScratch = false;
  INT4 brief = 2;
};

// One term of the AR or MA operator: a simple term's coefficient is its parameter,
// a product term's minus the product of its two parameters (0-based indices).
struct ArimaTerm {
  INT4 lag = 0;
  INT4 first = 0;
  INT4 second = -1;  // -1: a simple term
};

struct ArimaModel {
  // Counts.
  INT4 n = 0, offset = 0, rows = 0, nw = 0, npar = 0, nf = 1;
  INT4 origin = 0;
  bool constant = false;
  bool tooFewStartValues = false;
  bool startConstantGiven = false;
  double startConstant = 0.0;
  std::vector<double> start;  // start values in parameter order
  // Parameters and terms.
  std::vector<double> beta;
  std::vector<INT4> lags;
  std::vector<ArimaTerm> ar, ma;
  INT4 arDegree = 0, maDegree = 0, maxdeg = 0;
  double wbar = 0.0;
  // Extended arrays (index 0 unused) and the bounds of the passes; from the
  // scratch blocks, so that a repeated run works in memory already touched.
  ScratchVector<double> w, e, a;
  INT4 F = 1, T0 = 0, E = 0;
  bool current = false;      // the back forecasts in w are reused
  bool notDyingOut = false;  // all 100 back-forecast places were needed
  // The term coefficients of the last evaluation.
  std::vector<double> arCoef, maCoef;
};

// The forecasts and their limits, and the psi weights.
struct ArimaForecasts {
  bool made = false;
  std::vector<double> forecast, lower, upper, actual, psi;
};

// The estimates with what the output and storage need.
struct ArimaResults {
  double SSE = 0.0;       // back forecasts included
  double SS = 0.0, MS = 0.0;
  INT4 DF = 0;
  double constant = 0.0;  // the model's constant; 0 without one
  std::vector<double> C;  // 11 x 11, column by column: the inverse cross products
};

constexpr INT4 kArimaMaxParameters = 10;
constexpr INT4 kBackPlaces = 100;
constexpr INT4 kCrossDim = 11;
constexpr double kArimaBig = 1.001e18;

// Set-up (before the run): checks, series location, start values. False after an
// error.
bool ARIMASETUP(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK);
// The working series: the n values copied, differenced, and the parameters and term
// lists built with the working series centred. False after an error.
void ARIMACOPY(const double* x, ArimaModel& m);
void ARIMADIFF(const ArimaOptions& o, ArimaModel& m);
bool ARIMAPARAMS(const ArimaOptions& o, ArimaModel& m);
// The model's mean for a constant, and the constant for a mean; ARIMAMEAN fails
// (false) when the AR sums make the mean undefined.
bool ARIMAMEAN(double constant, const std::vector<double>& beta, const ArimaOptions& o, double& mean);
double ARIMACONST(double mean, const std::vector<double>& beta, const ArimaOptions& o);

// One evaluation of the residuals at beta; false after the model failure.
bool ARIMARESID(ArimaModel& m, const std::vector<double>& beta);
// Fresh back forecasts, the residuals and their sum of squares; false after the
// model failure.
bool ARIMASSE(ArimaModel& m, const std::vector<double>& beta, double& SSE);
// x, or the missing value when |x| >= 1.001E+18.
double PRINTABLE(double x);

// Estimation: beta is updated, SSE returned. False after an error.
bool ARIMAFIT(const ArimaOptions& o, ArimaModel& m, double& SSE, WorkArea& WORK);
double STEPANGLE(const std::vector<double>& u, const std::vector<double>& v);
// Gauss-Jordan inversion with complete pivoting of the order-n matrix with leading
// dimension ld, in place; rank receives the pivots taken.
void GJINVERT(double* matrix, INT4 n, double tolerance, INT4& rank, INT4 ld);

// The run after set-up.
void ARIMADRIVER(const ArimaOptions& o, ArimaModel& m, WorkArea& WORK);
void ARIMAOUT(const ArimaOptions& o, const ArimaModel& m, ArimaResults& r, WorkArea& WORK);

// Forecasts: false when the operators cannot be formed (nothing is computed then).
bool ARIMAFCPOLY(const ArimaOptions& o, const ArimaModel& m, std::vector<double>& pi, std::vector<double>& theta,
                 INT4& g, INT4& h);
void ARIMAFCAST(const ArimaModel& m, const double* x, const ArimaResults& r, const std::vector<double>& pi,
                const std::vector<double>& theta, INT4 g, INT4 h, ArimaForecasts& f);
void ARIMAFORE(const ArimaOptions& o, const ArimaModel& m, const ArimaForecasts& f);
double NORMQUANT(double p);
// Multiplies the operator (degree g) by 1 - B^k.
void POLYDIFF(std::vector<double>& pi, INT4 k, INT4& g);

// Regression for mixture experiments (MixRegress): the command's state and the
// routines its execution runs.
//
// Each run blends q components whose amounts add up to a common total T; the
// Scheffe models (linear, quadratic, special cubic, full cubic) are fitted to the
// proportions p_i = x_i / T without an intercept: the linear blending terms carry
// the mean. Internally the fit keeps a constant column so that sums of squares are
// measured about the mean; it stands behind the model terms for the coefficients
// and in front of them for the analysis of variance, where one linear term is
// absorbed by it. Coefficients are reported in the components' own units.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/DoeRegressionServices.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct MixRegState : CommandOptions {
  bool abandoned = false;
  std::vector<INT4> components;  // q columns, command-line order
  std::vector<INT4> responses;   // r columns
  INT4 modelType = 0;            // 0 linear, 1 quadratic, 2 special cubic, 3 full cubic
  bool modelGiven = false;
  INT4 blockColumn = 0;
  // One storage column per response (empty: not asked for).
  std::vector<INT4> fitsColumns, resiColumns, sresColumns, tresColumns, cookColumns, dfitColumns, coefColumns,
      modeColumns;
  INT4 hiColumn = 0;
  INT4 xmatMatrix = 0, rmatMatrix = 0;
  INT4 brief = 2;
  INT4 residualType = 1;
  INT4 plotHist = 0, plotNormal = 0, plotFits = 0, plotOrder = 0, plotVars = 0;
  INT4 orderColumn = 0;
  std::vector<INT4> plotVarList;
  INT4 fitsScratch = 0, resiScratch = 0;
  bool plotColumnsMissing = false;
  double tolCollinear = 1e-18, tolCollinearNote = 1e-16, tolConstant = 2e-21, tolConstantNote = 2e-20;
};

// The residual storage columns of the chosen residual type.
std::vector<INT4>& mMixResidualColumns(MixRegState& s);

// The term groups of the factor's columns: the constant (and every removed term)
// 0, block effects 1, linear 2, quadratic 3, special cubic 4, full cubic 5.
enum MixGroup : INT4 { kMixConstant = 0, kMixBlock = 1, kMixLinear = 2, kMixQuadratic = 3, kMixSpecial = 4, kMixFull = 5 };

// One model term: its group and the (1-based) components it multiplies.
struct MixTerm {
  INT4 group = 0;
  INT4 i = 0, j = 0, k = 0;  // linear: i; quadratic and full cubic: i < j; special cubic: i < j < k
};

// The model's terms in factor order (without the constant and block effects).
std::vector<MixTerm> mMixTerms(INT4 q, INT4 modelType);

// What the fit leaves for the output and storage.
struct MixFit {
  DoeRows rows;
  INT4 b = 0;                 // block levels, 0 without blocks
  std::vector<INT4> level;    // per row, its block level
  double total = 0.0;         // T
  std::vector<double> centres, scales;
  std::vector<MixTerm> terms; // the model's terms (no constant, no blocks)
  INT4 P = 0;                 // factor columns
  INT4 kept = 0;              // kept terms and block effects
  // The factor, its rotated standardized responses (P per response) and residual
  // norms; columns in the final order: the kept columns in group order, the
  // constant, the removed terms. columnTerm gives each column's design column in
  // the order of MIXROW (0 the constant, 1..b-1 block effects, then the terms).
  std::vector<double> R, Z, rho;
  std::vector<INT4> columnTerm, status;
  std::vector<INT4> removed;  // design columns of the removed terms, in column order
  std::vector<std::vector<double>> coef, se;  // per response, per kept column (component units)
  std::vector<DoeAnova> anova;                 // per response
  std::vector<double> S, rsq, rsqAdj;          // per response
  INT4 residualDf = 0;
};

// The design row of a row in MIXROW's order (constant, block effects, terms):
// mode 1 in proportions (amounts over T, products over T^2 and T^3), mode 0 in
// amounts.
std::vector<double> mMixRow(INT4 mode, const MixRegState& s, const MixFit& f, INT4 row, WorkArea& WORK);

// The first half of the execution: data check, total, fit, screening,
// coefficients, pure error and analysis of variance; false after an error.
bool mMixFit(const MixRegState& s, MixFit& f, WorkArea& WORK);

// The second half: the tables per response, diagnostics, storage and plots.
void mMixOutput(MixRegState& s, const MixFit& f, WorkArea& WORK);

// Rank regression (RREG): the command's state and the routines its execution runs.
//
// The slopes minimise Jaeckel's dispersion of the residuals, the sum of each
// residual times the score of its rank, by a search along the least-squares
// direction of the gradient with a line search and a golden section; the constant
// is then estimated from the residuals and the scale tau by the Hodges-Lehmann
// estimate (a signed-rank interval) or the window estimate (a density estimate).
// Least-squares results are computed alongside, and hypothesis matrices are tested
// by reduced-model fits or by quadratic forms.
//
// The state holds its arrays as vectors; column values are read through pointers
// that RRBIND takes again after anything that may move the work area (preparing
// storage columns). Rows and ranks count from 1: entry i of a per-row or per-rank
// vector is element i - 1.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/regress/WeightedFactor.h"

struct RankRegState : CommandOptions {
  bool skipExecution = false;  // an ABORT or an unknown subcommand
  // The command line.
  INT4 response = 0;
  INT4 rowCount = 0;   // n
  INT4 coefCount = 0;  // p = k + 1
  INT4 constCount = 1;
  std::vector<INT4> predictors;  // k columns, command-line order (the screening removes from it)
  INT4 parsedCoefCount = 0;      // p as the command line gave it

  // Options.
  INT4 scoreFamily = 1;  // 1 Wilcoxon family, 2 normal scores
  double gamma = 0.0;
  INT4 tauMethod = 2;  // 1 window, 2 Hodges-Lehmann
  double shapeFactor = 4.104499816894531;
  double tLower = -1.6449999809265137, tUpper = 1.6449999809265137;
  INT4 maxIter = 30, maxSteps = 5, goldenSteps = 2;
  double dispTol = 9.999999747378752e-06, coefTol = 9.999999747378752e-06;
  INT4 startColumn = 0;
  INT4 stepLevel = 0;
  INT4 quadForm = 0;
  INT4 equationLevel = 2, dataLevel = 1;
  std::vector<INT4> hypMatrix;  // at most 10
  INT4 pseudoColumn = 0, residColumn = 0, coefColumn = 0, fitsColumn = 0, seFitsColumn = 0, seCoefColumn = 0;
  INT4 storeWords = 0;

  // Results.
  INT4 fullStatus = 0;
  std::vector<double> hypRank, hypLS;
  std::vector<INT4> hypStatus;
  bool predictorRemoved = false;

  // Work.
  const double* y = nullptr;          // the response column
  std::vector<const double*> x;       // the predictor columns
  WeightedFactor factor;              // R, qty, rho, m
  std::vector<double> cdiag, beta, lsBeta;
  std::vector<double> resid, scoreByRank, slopeByRank, plusScore, scoreByRow;
  std::vector<INT4> order;
  double S = 0.0;      // least-squares S, the initial step of the full fit
  double dispersion = 0.0;  // the full fit's dispersion
  double tau = 0.0, kappa = 0.0;
  // The reduced model of the hypothesis being fitted (mode h > 0): the null-space
  // basis of its matrix (p x pRed, column after column), its factor and its S.
  std::vector<double> basis, redR, redCdiag;
  INT4 pRed = 0;
  double redS = 0.0;
  // The iteration history's buffer: per column the iteration, b_2..b_p and D.
  std::vector<std::vector<double>> stepTable;
  std::vector<INT4> stepDecimals;
};

// The rows used by the fit: m.
inline INT4 mRankRows(const RankRegState& s) { return s.factor.rowsUsed; }

// Takes the column pointers again (the response, the predictors).
void RRBIND(RankRegState& s, WorkArea& WORK);

// The checks of the execution, before any computation; false after an error.
bool RRCHECK(RankRegState& s, WorkArea& WORK);

// The score tables for the m complete rows, the ranks of the response, and the
// check that the Hodges-Lehmann estimate can be made; false after an error.
bool RRSCORES(RankRegState& s);
// The score tables alone (a, phi', phi+ for ranks 1..m; missing for m+1..n).
void mRankScores(INT4 scoreFamily, double gamma, INT4 m, INT4 n, std::vector<double>& a, std::vector<double>& slope,
                 std::vector<double>& plus);

// Residuals, ranks, scoreByRow and the dispersion at b: mode 0 the full vector,
// mode h > 0 the reduced coefficients of hypothesis h.
double RRDISP(RankRegState& s, INT4 mode, const std::vector<double>& b);

// The iterations from b (in and out); D the final dispersion; status 0 converged,
// -1 not. Mode 0 uses the full factor and S, mode h the reduced ones.
void RRITER(RankRegState& s, INT4 mode, std::vector<double>& b, double& D, INT4& status);

// Tau, kappa and the constant's shift (applied to beta(1) and the residuals);
// false after an error.
bool RRTAU(RankRegState& s);

// The hypothesis tests (reduced fits or quadratic forms); their tables.
void RRHYPO(RankRegState& s, WorkArea& WORK);
void RRANOVA(const RankRegState& s, WorkArea& WORK);

// Storage of COEF and SECO (the row columns are written by RROBS); false after an
// error.
bool RRSTORE(RankRegState& s, WorkArea& WORK);

// The printed output: the equation, the coefficient table with the tau line, and
// the observation listing with the row storage.
void RREQN(const RankRegState& s, WorkArea& WORK);
void RRTABLE(const RankRegState& s, WorkArea& WORK);
void RROBS(RankRegState& s, WorkArea& WORK);

namespace rankreg {

// The rank standard deviation of coefficient j (1..p).
double RankStdDev(const RankRegState& s, INT4 j);
// Writes the column's 8-character label.
void Label(INT4 column, WorkArea& WORK);
// The column's label without trailing blanks.
std::string TrimmedLabel(INT4 column, WorkArea& WORK);

}  // namespace rankreg

// Discriminant analysis (DISC): the options DISCPARSE reads, the case data of one
// run and what the computation leaves for the printed tables, the stored columns
// and the prediction of new observations.
//
// Matrices are held column by column with element (i, j), counted from 0, at
// i + j * rows: the p x p covariance matrices and factors, one p x p block per group
// for the group arrays; D2, P, XD2 and XP are g x n (the g values of a row
// together); G is g x g with G(j, k), the distance from the mean of group k to group
// j, at j + k * g; the count tables are g x g with the true group first; the
// function table is (p + 1) x g, the p coefficients of group j and then its
// constant. Group numbers count from 1, 0 standing for a row that is not complete.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// One PRED subcommand: its observations, the values of every predictor copied when
// the subcommand is read (a number repeats in every observation), so that storing
// FITS or LDF into one of its columns cannot change what is classified.
struct DiscPredictionSet {
  INT4 rows = 1;
  std::vector<double> values;  // observation r (from 0), predictor k at r * p + k
};

struct DiscOptions : CommandOptions {
  INT4 groupColumn = 0;
  INT4 p = 0;
  std::vector<INT4> predictors;  // the predictor columns in the order of the DISC line
  INT4 method = 1;               // 1 linear, 2 quadratic
  std::vector<double> priors;    // PRIO values as given (empty: equal priors)
  std::vector<INT4> ldf;         // LDF columns
  INT4 fits = 0, xfits = 0;      // FITS columns (0: none)
  INT4 brief = 2;                // 0 to 4
  bool xval = false;
  std::vector<DiscPredictionSet> sets;
};

// The data of one run and every result the routines fill.
struct DiscRun {
  // Case data.
  INT4 n = 0, m = 0, g = 0, N = 0;
  std::vector<const double*> x;  // the predictor columns' values (row i at [i])
  std::vector<INT4> group;       // c(i)
  std::vector<INT4> count;       // n_j
  bool textGroups = false;
  INT4 textWidth = 0;
  std::vector<double> groupValue;  // a numeric group column's value of each group
  std::vector<std::string> label;  // each group's value as printed, without blanks
  std::vector<std::string> text;   // a text group column's value of each group

  // Computation.
  bool priorsGiven = false;
  std::vector<double> prior;               // pi_j
  std::vector<double> overallMean, means;  // p; p x g
  std::vector<double> groupCov, groupFactor;  // p x p x g
  std::vector<double> cov, factor;            // p x p
  std::vector<double> D2, P, XD2, XP;         // g x n (XD2, XP only with XVAL)
  std::vector<INT4> pred, xpred;              // n
  std::vector<double> G;                      // g x g
  std::vector<double> functions;              // (p + 1) x g
  std::vector<INT4> C, XC;                    // g x g
};

// Each step returns false when the command stopped with an error (recorded).
bool DISCSTAT(const DiscOptions& o, DiscRun& r, WorkArea& WORK);
bool DISCLIN(const DiscOptions& o, DiscRun& r, WorkArea& WORK);
bool DISCQUAD(const DiscOptions& o, DiscRun& r, WorkArea& WORK);
void DISCTALY(const DiscOptions& o, DiscRun& r);
bool DISCOUT(const DiscOptions& o, const DiscRun& r, WorkArea& WORK);
void DISCPRED(const DiscOptions& o, const DiscRun& r, WorkArea& WORK);

// DISCCOLL: screens the factor F of one covariance matrix (group 0: the pooled
// one; observation 0: no row left out) and prints what it finds; false after a
// failure, the command then stopped.
bool mDiscScreen(const DiscOptions& o, const DiscRun& r, const double* F, INT4 group, INT4 observation,
                 WorkArea& WORK);
// The screen's arrays, kept across the rows of a leave-one-out pass.
struct DiscScreenScratch {
  explicit DiscScreenScratch(INT4 p);
  std::vector<double> packed, cdiag, work, ss;
  std::vector<INT4> status;
};
bool mDiscScreen(const DiscOptions& o, const DiscRun& r, const double* F, INT4 group, INT4 observation,
                 DiscScreenScratch& scratch, WorkArea& WORK);
// The classification rule for the g distances d of one row: the posterior
// probabilities into prob and the group (from 1) returned; a tie goes to the lower
// group.
INT4 mDiscClassify(const double* d, INT4 g, double* prob);

// The joint tests of the model terms that carry several coefficients (a factor
// of three or more levels, an interaction with one): a Wald chi-square that the
// term's coefficients are all zero, or after LRTE the likelihood-ratio
// chi-square of the refit without the term.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/regress/LogisticTable.h"
#include "stats/regress/ModelSetup.h"

// What the tests read of a shown model.
struct TermTestFit {
  INT4 m = 2;  // the coefficients of the terms follow the first m - 1 (MDFTEST)
  std::vector<double> coef;
  std::vector<double> factor;  // the packed factor R of the information; empty: no covariance matrix
  // Per model term its number of coefficients in this model (0 for a term a
  // search has left out).
  std::vector<INT4> termColumns;
  bool likelihoodRatio = false;
  std::vector<double> termRefitLoglik;  // per term with several coefficients, in model order
  double loglik = 0.0;
  bool probitTitle = false;  // "Multiple degree of freedom test"
  LogitResponse response;   // MDFTESTN: the logits' values
};

// MDFTEST: nothing when no term has more than one coefficient; otherwise the
// title, the note when the covariance matrix does not exist, or a line per such
// term (its name, the chi-square, DF, P; "*" for a term whose hypothesis matrix
// is singular, and the problems note after the table).
void MDFTEST(const TermTestFit& fit, const LinearDesign& design);

// MDFTESTN: the same for a nominal model, Wald tests only, one block per logit.
void MDFTESTN(const TermTestFit& fit, const LinearDesign& design);

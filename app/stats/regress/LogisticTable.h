// The coefficient tables of the logistic fits: LOGTABLE for binary and ordinal
// models (and, in its second layout, the probit command's), LOGTABNM for nominal
// models.
#pragma once
#include <functional>
#include <vector>

#include "qvxtypes.h"
#include "stats/regress/ModelSetup.h"

// What a table prints of a fit: the coefficients and the diagonal of their
// covariance matrix (the missing value where it does not exist). Binary and
// ordinal models hold the m - 1 constants, then the term coefficients in model
// order; nominal models one block per logit, its constant then its term
// coefficients.
struct LogisticTableFit {
  INT4 m = 2;     // response values
  INT4 link = 1;  // 1 logit: odds ratios
  std::vector<double> coef, var;
  INT4 rows = 0, usedRows = 0, freqGiven = 0;
  // The likelihood-ratio option: per coefficient the log-likelihood of the refit
  // without it, and the full model's; a chi-square replaces Z.
  bool likelihoodRatio = false;
  std::vector<double> refitLoglik;
  double loglik = 0.0;
  // A search in progress: per term its status, positive when in the model; the
  // coefficients are then those of the constants and the terms in the model.
  std::vector<INT4> termStatus;
  // The probit layout: "Regression Table", no odds ratios, a last row for the
  // natural response (its coefficient last in coef); naturalEstimated: the row
  // is printed in full, otherwise its coefficient only.
  bool probit = false;
  bool naturalEstimated = false;
  // The nominal headings: the response column, its level list and the response
  // order (order[i]: the value index at position i + 1).
  INT4 responseColumn = 0, responseList = 0;
  std::vector<INT4> order;
};

// LOGTABLE: the cases note, the title, the two heading lines, one line per
// constant, per covariate term and per coefficient of a factor term (under the
// term's name line, labelled by its levels with the nesting levels in
// parentheses), then an empty line. A term nested within factors that do not
// number the cells of its own factors' levels is not labelled: such a model
// prints no table (false).
bool LOGTABLE(const LogisticTableFit& fit, const LinearDesign& design);

// LOGTABNM: the nominal table, one block per logit headed "Logit j:  (value of
// logit j/reference event)", each with its constant and every term; false as
// LOGTABLE.
bool LOGTABNM(const LogisticTableFit& fit, const LinearDesign& design);

// The rows of one term of a coefficient table with a name column w + 2 wide: its
// name in w + 1 columns and a blank, then `line` (which writes the numbers and
// ends the line) for a covariate term; for a term with factors its name on a line
// of its own and one line per coefficient labelled by its levels.
// LMTLABELW: w (8, the longest term name, the widest level label); LMTLABELOK:
// false when a term is not labelled (see LOGTABLE).
INT4 LMTLABELW(const LinearDesign& design);
bool LMTLABELOK(const LinearDesign& design);
void LMTERMROW(const LinearDesign& design, const ModelTerm& term, INT4 w, const std::function<void()>& line);

// LASTNB: the position (1-based) of the last non-blank character of the first n
// characters of text; position is left as it was when they are all blank.
void LASTNB(const char* text, INT4 n, INT4& position);

// The response values a nominal model's logits compare: m values, the response
// column and its level list, the response order (order[i]: the value index at
// position i + 1).
struct LogitResponse {
  INT4 m = 2;
  INT4 responseColumn = 0, responseList = 0;
  std::vector<INT4> order;
};
// LOGITHEAD: the heading of logit j, "Logit j:  (v/r)" with the values of logit
// j and of the reference event trimmed; a print width above 80 is the internal
// check at `location` (six characters).
void LOGITHEAD(const LogitResponse& fit, INT4 j, const char* location);

// The arithmetic of the balanced analysis of variance and covariance (ANOV,
// ANCO): the rows used, the levels of the factors, the cells of the terms, the
// balance check, the cell totals about the grand means, the degrees of freedom,
// the sums of squares and cross products of every term by marginal tables, the
// mean squares and F ratios against the error, the fitted values and the error
// matrix check before a multivariate analysis. No design matrix is built: every
// result comes from one pass over the rows for the cell totals and one pass over
// the cells of each term, which is exact because every combination of levels
// holds the same number of rows.
//
// The routines keep the command's names and order: AOVMISS, AOVLEVELS, AOVCELLS,
// AOVBAL, AOVCELLSUM, AOVDF, AOVSSCP, AOVMSF, AOVFITS, AOVECHK. Each does nothing
// once the fit holds a failure; the caller reports it (`message` is a catalogue
// number reported with severity 4, `error` a line "* ERROR * " + text).
//
// Terms come from ModelTerms in order of increasing order; factor k of nf is the
// bit 2^(nf - k) of a term's codes. The variables of the cross products are the
// responses followed by the covariates.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/GlmRun.h"
#include "stats/glm/ModelReader.h"

struct AnovFit {
  const ModelTerms* model = nullptr;
  INT4 nf = 0, nt = 0, nr = 0, nc = 0, p = 0;
  INT4 length = 0;        // rows of every model column
  INT4 rowsLeftOut = 0;   // rows with a missing value; used = length - rowsLeftOut
  std::vector<bool> used;
  bool missingPattern = false;  // a row left out for some responses only
  bool strict = true;           // ANOV refuses an unbalanced design, ANCO notes it
  bool unbalancedNote = false;  // ANCO: the design is not balanced (message 34 as a note)

  // Levels: per factor its sorted level values and each row's level (1-based, 0
  // for a row not used); a text factor's levels are its codes, with their texts.
  std::vector<std::vector<double>> levelValues;
  std::vector<std::vector<INT4>> rowLevel;
  std::vector<INT4> levels;
  std::vector<INT4> cells;  // per term: the product of its factors' level counts

  // Cell totals: per variable its grand mean; per term, variable and cell the
  // total of (value - grand mean) over the rows of the cell (cells fastest within
  // the variable), and per term and cell the count of rows.
  std::vector<double> means;
  std::vector<std::vector<double>> totals;
  std::vector<std::vector<INT4>> counts;

  // Cross-product blocks: nt + 2 (terms, error, total), each the upper triangle of
  // a p x p matrix row by row.
  std::vector<std::vector<double>> sscp;
  std::vector<INT4> df;  // nt + 2

  // Sums of squares of the tests: the diagonal of the blocks, or the adjusted
  // sums of the covariance analysis. [response][block]
  std::vector<std::vector<double>> ss, ms;
  std::vector<std::vector<double>> f;  // [response][term]; missing: zero denominator, negative: approximate
  std::vector<INT4> denominator;       // per term: the block of its denominator (1-based), -1 synthesized

  INT4 message = 0;   // a catalogue message that ended the fit (severity 4)
  std::string error;  // an error line that ended the fit
  bool Failed() const { return message != 0 || !error.empty(); }

  // Position of element (i, j), i <= j (0-based), in a block.
  size_t At(INT4 i, INT4 j) const {
    return static_cast<size_t>(i) * static_cast<size_t>(p) - static_cast<size_t>(i) * static_cast<size_t>(i - 1) / 2 +
           static_cast<size_t>(j - i);
  }
  INT4 Used() const { return length - rowsLeftOut; }
};

// Whether every factor of term u is a factor of term t (all-factor codes).
inline bool mTermContains(const ModelTerm& t, const ModelTerm& u) { return (u.all & ~t.all) == 0; }

void AOVMISS(AnovFit& fit, const GlmData& data);
void AOVLEVELS(AnovFit& fit, const GlmData& data);
// "Not enough data for this model." when the terms, the covariates and the
// constant leave no row over, or the first factor has a level per row.
void AOVENOUGH(AnovFit& fit);
void AOVCELLS(AnovFit& fit);
void AOVBAL(AnovFit& fit);
void AOVCELLSUM(AnovFit& fit, const GlmData& data);
void AOVDF(AnovFit& fit);
void AOVSSCP(AnovFit& fit, const GlmData& data);
// Mean squares from `ss` (set from the blocks' diagonals when empty) and F ratios
// against the error.
void AOVMSF(AnovFit& fit);
// Everything from the rows to the sums of squares, in the command's order; strict:
// the balance check of ANOV (skipped for a one-term model).
void mBalancedFit(AnovFit& fit, const ModelTerms& model, const GlmData& data, bool strict);

// The fitted value of every row of response r (the missing value in a row left
// out); b: the covariate coefficients of r (empty without covariates).
std::vector<double> AOVFITS(const AnovFit& fit, const GlmData& data, INT4 r, const std::vector<double>& b = {});

// Whether a mean square counts as zero against the response's total mean square.
bool mBalancedZero(const AnovFit& fit, INT4 r, double value);

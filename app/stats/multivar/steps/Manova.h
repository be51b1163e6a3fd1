// The multivariate analysis of variance to which the linear-model commands hand
// their multivariate requests (MANOVA, SSCP, EIGEN, PARTIAL, NOUNIVARIATE): for
// each request and term it chooses the hypothesis matrix H and the error matrix E,
// checks E, and prints the criteria table, the SSCP matrices, the partial
// correlations of E and the eigen analysis, in that order.
//
// SSCP matrices are packed: the upper triangle of the symmetric p x p matrix row by
// row (ManovaTests.h). Terms are numbered 1..T in model order; entry T + 1 of a
// per-term list stands for the residual error.
//
// The three callers:
// - kBalanced: `blocks` holds one SSCP block per term and the residual's last;
//   with random factors `emsError` names each term's denominator (T + 1 the
//   residual, 0 or less none) and `termOrder` each term's rank among the EMS
//   passes.
// - kCovariance: `blocks` as for kBalanced, the caller having adjusted every
//   term's hypothesis block and the residual block for the covariates; they are
//   tested as given (the covariance command fills them term by term).
// - kLinearModel: the packed design factor of order np (constant column first, the
//   terms' columns in model order), the rotated responses (np x p, column by
//   column) and the packed residual factor U of order p (E = U'U). Adjusted
//   hypothesis matrices are formed by column shifts of the factor, which ends in
//   model order again.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/steps/ManovaTests.h"

enum class ManovaCaller { kBalanced = 1, kCovariance = 2, kLinearModel = 3 };

// A model term: its own (crossed) factors and its factors with those it is nested
// in, as bits (factor f of F is bit F - f), and for the linear model one cell per
// group of 9 covariates, covariate c of the group the decimal digit of weight
// 10^(9 - c), its power in the term.
struct ManovaTermCode {
  INT4 crossed = 0, all = 0;
  std::vector<INT4> digits;
};

// One MANOVA request: tested terms (none: every term), at most one error term
// (none: the residual), the coefficient flag (the residual named as the error) and
// the coefficients of the error terms, then the residual's.
struct ManovaRequestData {
  std::vector<INT4> tested, error;
  bool coefficientFlag = false;
  std::vector<double> coefficients;
};

struct ManovaInput {
  ManovaCaller kind = ManovaCaller::kBalanced;
  INT4 p = 0;  // responses
  std::vector<INT4> responses, factors, covariates;  // columns, to label the output
  std::vector<ManovaTermCode> terms;
  std::vector<INT4> df;  // per term, the residual's at T + 1
  bool randomFactors = false;
  std::vector<INT4> termOrder, emsError;  // per term (balanced with random factors)
  std::vector<ManovaRequestData> requests;  // at most 10
  bool sscp = false, eigen = false, partial = false, noUnivariate = false;
  std::vector<std::vector<double>> blocks;  // kBalanced, kCovariance: T + 1 packed blocks
  INT4 np = 1;  // kLinearModel: order of the design factor
  std::vector<double> factor, rotated, residualFactor;
};

// Runs every request; prints, stores nothing, and reports failure through the
// command's error state. The linear model's factor is shifted and put back.
void MANOVA(ManovaInput& input, WorkArea& WORK);

// The error of one pass as the headings describe it: its terms with their
// coefficients and, when part of it, the residual ("Error"); `plain` when it is
// the residual alone, unnamed.
struct ManovaErrorTerms {
  std::vector<std::pair<std::string, double>> terms;
  bool residual = true;
  double residualCoefficient = 1.0;
  bool plain = true;
};

// The lines that describe an error: 1 "SSCP Matrix " ... "for Error" (" = " and the
// description unless plain), 2 "These tests use error term = ", 3 "The error
// matrix is ", then the description; the line is ended and an empty line written.
enum class ManovaErrorText { kSscp = 1, kTests, kCollinear };
void MANERRTX(ManovaErrorText form, const ManovaErrorTerms& error, SscpKind kind);

// True when E (packed, order p) is collinear: its Cholesky factorization fails or
// the collinearity screen finds a column with the linear-model tolerances. Then
// the forced line "* ERROR * The error matrix is collinear. MANOVA cannot be done."
// and a forced empty line are written.
bool MANCOLL(const std::vector<double>& E, INT4 p);

// One titled matrix over the responses in blocks of six columns: an error SSCP
// matrix (under MANERRTX's first form), a term's SSCP matrix (under MANHEAD's
// second form) or the partial correlations of the error SSCP matrix (5 decimals).
enum class SscpWhat { kError = 1, kHypothesis, kPartial };
struct SscpTitle {
  SscpKind kind = SscpKind::kPlain;
  std::string term;                          // kHypothesis
  const ManovaErrorTerms* error = nullptr;  // kError
};
void SSCPPRT(SscpWhat what, const SscpTitle& title, const std::vector<double>& packed,
             const std::vector<INT4>& responses, WorkArea& WORK);

// The multivariate tests of one hypothesis term: the eigen analysis of E^-1 H from
// the hypothesis and error SSCP matrices, the table of the four criteria (Wilks',
// Lawley-Hotelling, Pillai's, Roy's) with their F approximations (MANTESTS), the
// printed eigen analysis (MANEIGEN) and the headings that name a term (MANHEAD).
//
// SSCP matrices arrive packed: the upper triangle of the symmetric p x p matrix row
// by row, element (i, j), i <= j, counted from 1, at (i - 1) p - i (i - 1) / 2 + j.
// The term's name is handed over as text; the linear-model commands that call the
// tests form it from their term codes with mManovaTermName.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The eigenvalues of E^-1 H in descending order and the matching eigenvectors, the
// columns of a p x p matrix stored by columns.
struct ManovaEigen {
  std::vector<double> values;
  std::vector<double> vectors;
};

// A term's name as the headings write it: the labels of its own factor columns
// joined by "*", then each covariate column as many times as its power, also joined
// by "*", then, for a nested term, the labels of the factors it is nested in,
// separated by blanks, in parentheses: "A*B", "X*X", "B(A)", "C(A B)".
std::string mManovaTermName(const std::vector<INT4>& factors, const std::vector<std::pair<INT4, INT4>>& covariates,
                            const std::vector<INT4>& nesting, WorkArea& WORK);

// The headings: 1 "MANOVA for " (with s, m and n after column 32), 2 "SSCP Matrix "
// (`adjusted` "(adjusted) ", `sequential` "(sequential) " before "for "), 3 "EIGEN
// Analysis for ", 4 and 5 the notes of a test that cannot be done (no appropriate
// error term; too few error degrees of freedom). The line is ended and an empty
// line written.
enum class ManovaHeading { kTests = 1, kSscp, kEigen, kNoErrorTerm, kTooFewErrorDf };
enum class SscpKind { kPlain, kAdjusted, kSequential };
void MANHEAD(ManovaHeading form, const std::string& term, SscpKind kind = SscpKind::kPlain, INT4 s = 0,
             double m = 0.0, double n = 0.0);

// The eigen analysis of E^-1 H for p responses, H and E packed, q the term's and
// dfE the error's degrees of freedom; with `tests` the criteria table under the
// heading of `term`. False after an error line ("Problem with Cholesky of error
// matrix.", "Problem with SOLVE.", "Calculation of eigenvalues impossible.",
// "Negative eigenvalue.") or error 26 (degrees of freedom too large for their
// fields), the command then failed. H and E are not changed.
bool MANTESTS(INT4 p, const double* H, const double* E, INT4 q, INT4 dfE, bool tests, const std::string& term,
              ManovaEigen& eigen);

// Prints the eigen analysis of `term` in blocks of six roots, the responses
// labelled by their columns; error 27 when every root is 0.
void MANEIGEN(const ManovaEigen& eigen, const std::vector<INT4>& responses, const std::string& term,
              WorkArea& WORK);

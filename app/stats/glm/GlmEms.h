// The general linear model's expected-mean-square coefficients by synthesis: the
// indicator columns of the random terms (GLMRNDIND, GlmRun.h) pass through the
// same fit as the responses, and the sum of squares that term t gives them,
// divided by t's degrees of freedom, is the coefficient of each random term's
// variance component in t's expected mean square.
#pragma once
#include <vector>

#include "stats/glm/GlmRun.h"

// The sums of squares for the tests: sequential or adjusted (each term last).
enum class GlmSsType { kSequential = 1, kAdjusted = 3 };

// C[t][u]: the coefficient of term u's component in term t's expected mean square
// (0 for a fixed u); values within 1e-12 of 0 or 1 become exactly 0 or 1. `run`
// is a finished fit of `data`. false when the fold or a column shift recorded an
// error.
bool GLMEMSCOEF(const GlmRun& run, const GlmData& data, const GlmRandomIndicators& U, GlmSsType type,
                std::vector<std::vector<double>>& C);

// Marks with the missing value the entries C[t1][t2] of fixed terms t1 and t2 whose
// expected mean square holds t2's quadratic form: every factor of t1 (with its
// nesting factors) is one of t2's, and the two carry the same covariates.
void GLMEMSMARK(const GlmRun& run, const std::vector<bool>& random, std::vector<std::vector<double>>& C);

// The variance components and the synthesized denominators of the F tests.
// Terms 0..T-1, the error T. D[t][u]: the weight of u's mean square in the
// denominator of t; per response: components (T + 1, 0 for fixed terms),
// denominators and their Satterthwaite degrees of freedom (T each; the missing
// value where the denominator is not above 1e-12 of the total mean square or the
// degrees of freedom cannot be formed).
struct GlmVarComp {
  std::vector<std::vector<double>> D, components, denominators, df;
};
// ms[k]: response k's mean squares, terms, error and total (T + 2); df: the
// nominal degrees of freedom (T + 2). F[k][t] is replaced by the ratio to the
// denominator, negated when the denominator combines more than one mean square,
// missing with the denominator. false when the coefficients of the random terms
// and the error form a singular matrix ("Calculation is impossible").
bool GLMVARCOMP(const std::vector<bool>& random, const std::vector<std::vector<double>>& ms,
                const std::vector<INT4>& df, const std::vector<std::vector<double>>& C,
                std::vector<std::vector<double>>& F, GlmVarComp& out);

// One TEST request: the tested terms, the error terms with their coefficients and,
// when withError, the error's coefficient (indices: terms 0..T-1, the error T).
// Results per response: the error mean square, its Satterthwaite degrees of
// freedom (0 when the error term cannot be formed: then no F ratio is written) and
// the F ratio of every tested term.
struct GlmUserTest {
  std::vector<size_t> tested, errorTerms;
  std::vector<double> coefficients;
  bool withError = false;
  double errorCoefficient = 0.0;
  std::vector<double> errorMS, df;
  std::vector<std::vector<double>> f;  // [response][tested term], missing when not formed
};
// ms[k] and df as for GLMVARCOMP. The error term counts as formed when it is not
// within 1e-12 of the total mean square of zero.
void GLMUTESTF(const std::vector<std::vector<double>>& ms, const std::vector<INT4>& df, GlmUserTest& test);

// Expected mean squares of a balanced model with random factors (ANOV's RAND and
// EMS): the coefficient of every component in every term's expected mean square
// (restricted or unrestricted model), the variance components, and for every term
// the combination of mean squares whose expectation is the term's expected mean
// square without its own component: the denominator of its F-test, one mean
// square (an exact test) or a synthesis of several with Satterthwaite's degrees of
// freedom. Also the denominators of the user's TEST subcommands, and TRINV, the
// inversion of an upper-triangular matrix.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/BalancedFit.h"

struct AnovEms {
  std::vector<bool> random;  // per term: one of its factors (crossed or nesting) is random
  // C(i, j), terms and the error 1..nt+1, at (i - 1) + (j - 1)(nt + 1): the
  // coefficient of component i in the expected mean square of j; negative: a
  // variance with coefficient |C|, positive: the quadratic form of a fixed term.
  std::vector<INT4> C;
  std::vector<std::vector<double>> components;  // [response][term or error]
  std::vector<double> D;  // D(i, k) at (i - 1)(nt + 1) + (k - 1): weight of MS k in the denominator of i
  std::vector<std::vector<double>> denominatorMS, denominatorDF;  // [response][term]
  bool synthesized = false;
  INT4 Coefficient(INT4 i, INT4 j, INT4 nt) const { return C[static_cast<size_t>((i - 1) + (j - 1) * (nt + 1))]; }
};

// Inverts the upper-triangular matrix T of order n (column-major, leading
// dimension ld) in place; false at a zero pivot (columns before it inverted).
bool TRINV(std::vector<double>& T, INT4 ld, INT4 n);

// The expected mean squares and the tests; random: the RAND terms (crossed codes).
// Replaces the F ratios and denominators of AOVMSF (which must have run).
void AOVEMS(AnovFit& fit, const std::vector<INT4>& randomCrossed, bool restricted, AnovEms& ems);

// One TEST subcommand: per response the denominator mean square, its degrees of
// freedom (0: the test cannot be done) and the F ratio of every tested term.
struct AnovUserTest {
  std::vector<INT4> tested;          // stored term indices (0-based)
  std::vector<INT4> errorTerms;      // stored term indices (0-based)
  std::vector<double> coefficients;  // per error term
  bool withError = false;
  double errorCoefficient = 0.0;
  std::vector<double> denominator;
  std::vector<INT4> df;
  std::vector<std::vector<double>> f;  // [response][tested term]
};
void AOVUTEST(const AnovFit& fit, AnovUserTest& test);

// Small routines of the logistic summaries that the probit and life-data
// commands call too: the goodness-of-fit heading and rows, the deviance residual
// and the leverage of a covariate pattern, and the list of the patterns'
// representative rows that the diagnostic plots identify their points by.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/regress/BinaryCells.h"
#include "stats/regress/LogisticFit.h"

// GOFHEAD: "Goodness-of-Fit Tests", an empty line, "Method                Chi-Square    DF      P".
void GOFHEAD();

// GOFROW: the first n characters of the method's name, then from column 23 chi
// (10 columns, 3 decimals), DF (5 columns) and its upper chi-square tail P (5
// columns, 3 decimals); P is missing when chi is or DF is below 1.
void GOFROW(double chi, INT4 df, std::string_view name, INT4 n);

// DEVRES: the signed deviance residual of a binomial pattern with y successes and
// f failures of n trials at the fitted probabilities p and q: the root of 2|d|, d
// = y ln(y / np) + f ln(f / nq) (a zero count adds nothing), negative when the
// raw residual r is.
double DEVRES(double y, double f, double n, double p, double q, double r);
// The same with the inline logarithm (InlineExpLog.h), for a pass over every
// pattern of a fit.
double mDevianceResidual(double y, double f, double n, double p, double q, double r);

// LOGLEVER: the leverage of pattern m of a binary model, evaluated as v, in the
// weighted fit: the sum over its cells of x'(R'R)^-1 x, x each cell's weighted row
// and R the fit's packed factor, taken as u'u with R'u = the pattern's one row
// (BinaryCells.h: the two cells' rows lie on one line). A zero diagonal in R gives
// the missing value and adds one to failures. row is the room for the row (one
// element a parameter).
double LOGLEVER(const BinaryCells& binary, size_t m, const BinaryCells::Values& v, const std::vector<double>& R,
                std::vector<double>& row, INT4& failures);

// LOGROWSR: when flag is at least 1, the integers at positions first, first + 2,
// ... of list (1-based positions, (last - first + 2) / 2 of them) as reals: the
// grid rows of each pattern's first cell, one worksheet row per pattern. Empty
// when flag is below 1.
std::vector<double> LOGROWSR(INT4 flag, INT4 first, INT4 last, const std::vector<INT4>& list);
// The same reals in n doubles taken from the work area (WRKGET), for the graph
// option that names the rows of the plotted points: the index of the first, 0
// when flag is below 1 or the work area failed (the error recorded).
INT4 LOGROWSR(INT4 flag, INT4 first, INT4 last, INT4 n, const std::vector<INT4>& list, WorkArea& WORK);

// The Hosmer-Lemeshow grouping and statistic (HLTEST). The patterns are ranked by
// fitted probability (ties in pattern order) and taken in that order into groups
// of about N / g trials each, never splitting a pattern; each group adds (o -
// e)^2 / (e (1 - e / t)) for its events o, expected events e and trials t.
struct HosmerLemeshow {
  double statistic = 0.0;
  INT4 df = 0;         // groups - 2, or groups when the coefficients were not estimated
  double p = 0.0;      // the missing value when df is below 1
  INT4 groups = 0;
  std::vector<INT4> order;  // the pattern numbers (1-based) in ranked order
  // Per group, only at level 2 or more: events, expected events, trials.
  std::vector<double> observed, expected, trials;
};
// g: the groups asked for; p, trials, events: per pattern, in pattern order.
HosmerLemeshow HLTEST(INT4 g, const std::vector<double>& p, const std::vector<double>& trials,
                      const std::vector<double>& events, INT4 level, bool notEstimated);
// The same over the cells of a binary fit (trials and events, the first value's
// counts, per pattern) with the patterns already ranked by p (order as
// mRankedPatterns gives it); hl.order is left empty.
HosmerLemeshow HLTEST(INT4 g, std::span<const double> p, const LogisticCells& cells, std::span<const INT4> order,
                      INT4 level, bool notEstimated);

// The patterns ranked by key, ties in pattern order: the pattern numbers
// (1-based) in ranked order.
std::vector<INT4> mRankedPatterns(std::span<const double> keys);
// The same into order (keys.size() places).
void mRankedPatterns(std::span<const double> keys, std::span<INT4> order);

// The two response labels of the table of observed and expected frequencies:
// "Success" and "Failure" for the event/trial forms, otherwise the event's and
// the other value's texts, each `width` characters (the response column's print
// width).
struct FrequencyLabels {
  bool eventTrial = false;
  std::string event, other;
  INT4 width = 0;
};

// HLTABLE: "Table of Observed and Expected Frequencies:" over the Hosmer-Lemeshow
// groups (their arrays filled at level 2 or more), the observed and expected
// counts of both response values per group and the totals: groups as columns
// for at most 10 groups with small counts, otherwise groups as rows. N: the
// trials of the fit; eventTotal and otherTotal: the observations of each value.
void HLTABLE(const HosmerLemeshow& hl, double N, double eventTotal, double otherTotal, const FrequencyLabels& labels);

// The pairs of observations at different response values and the measures of
// association from them (ASSOCMS). gamma is missing when every pair is tied.
struct Association {
  double concordant = 0.0, discordant = 0.0, tied = 0.0, total = 0.0;
  double percentConcordant = 0.0, percentDiscordant = 0.0, percentTied = 0.0;
  double somersD = 0.0, gamma = 0.0, tauA = 0.0;
};
// Per covariate pattern: keys, its fitted probabilities (binary: the event's;
// ordinal: the cumulative probability of each value but the last, in the
// response order), pattern after pattern, and the cells' counts, its
// observations of each value in the response order. One pass per value but the
// last: the patterns ranked by that value's probability form tie groups (keys
// within 0.002 of the group's first); a pair of an observation at the value and
// one at a later value is tied within a group, concordant when the first lies in
// a later group, discordant otherwise.
Association ASSOCMS(const std::vector<double>& keys, const LogisticCells& cells);
// The same for one key per pattern (binary: one pass) with the patterns already
// ranked by key (order as mRankedPatterns gives it).
Association ASSOCMS(std::span<const double> keys, const LogisticCells& cells, std::span<const INT4> order);

// NOCOVNT: the note that a statistic cannot be computed without the
// variance/covariance matrix: "* Note * Statistic " (n below 1) or the first n
// characters of the name and " statistic ", then "cannot be computed when the
// variance/covariance", its second line and an empty line.
void NOCOVNT(std::string_view name, INT4 n);

// Brown's score tests of the logit link against a wider family (BROWNTST), from
// the accumulators of the pass over the patterns: M the 2 x 2 information of the
// two added variables (by columns), V1 and V2 their cross-information with the
// k design columns, u1 and u2 their scores; S the k x k inverse of the
// information (by columns). C = M - [V1 V2]' S [V1 V2]; the general statistic is
// u' C^-1 u (2 DF), the symmetric one ((u1 + u2) / sqrt(C11 + 2 C12 + C22))^2 (1
// DF, missing when that sum is not positive). When C cannot be inverted the
// error counts are set back, the note is printed and false returned.
struct BrownTest {
  double general = 0.0, generalP = 0.0, symmetric = 0.0, symmetricP = 0.0;
};
bool BROWNTST(const double (&M)[4], const std::vector<double>& V1, const std::vector<double>& V2,
              const std::vector<double>& S, double u1, double u2, BrownTest& out);

// ASSOCPRINT: the block "Measures of Association:" with the pair counts, their
// percentages, Somers' D, gamma and tau-a (counts in 15 columns when the total
// passes 9999999999), then an empty line.
void ASSOCPRINT(const Association& a);

// The test that all slopes are zero: "Test that all slopes are zero: G = ", G =
// 2 max(L - L0, 0), " DF = ", the slopes, " P-Value = ", its upper chi-square
// tail ("*" without a slope), then an empty line.
void mLogisticSlopesTest(double loglik, double l0, INT4 slopes);

// "* NOTE * No goodness of fit tests performed. ", "       * The model uses all
// degrees of freedom." and an empty line.
void mNoGoodnessOfFitNote();

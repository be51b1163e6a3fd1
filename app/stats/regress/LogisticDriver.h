// The run of a logistic command after its reader: the data check, the design,
// the response values and their order (REFE, ORDE), the patterns and cells, the
// starting values and their screen, then the fits (LogisticSearch.cpp): the full
// model, LRTE's sub-models or the term selections, with the stored coefficients,
// the printed link, response and coefficient tables, the binary summary, LOGL and
// XPWX, the ordinal and nominal summaries and the tests of multi-coefficient
// terms.
#pragma once
#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/LogisticResponse.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/ModelSetup.h"

// False when the command ended with an error (shown and recorded).
bool mLogisticRun(LogisticState& s, WorkArea& WORK);

// REFE's pairs applied to a run (REFLEVEL): a factor pair makes its level the
// factor's first, the one without a coefficient; a response pair sets the response
// order (order[i]: the value index at position i + 1) and responseSet. values is
// the one-column response's (nullptr for the two-column forms). False after a
// pair failed its checks (shown and recorded).
bool mLogisticReferences(const LogisticState& s, const ResponseValues* values, LinearDesign& design,
                         std::vector<INT4>& order, bool& responseSet, WorkArea& WORK);

// Makes level r (1-based) of an unnested factor its first, the reference
// coding's level without a coefficient; the other levels keep their order.
void mMakeReferenceFirst(FactorLevels& f, INT4 r);
// The level (1-based) of a REFE pair's value among factor `factor`'s levels
// (1-based in the model's factors): a text against the level texts, a number
// against the level values; 0 when it is none of them.
INT4 mReferenceLevelOf(const LinearDesign& design, INT4 factor, const ReferencePair& pair);

// What the fits of a run share once the cells are built: the state, the design,
// the response (values, order, counts), the cells, the sizes, the settings of
// every Newton-Raphson fit, the saved starting values of the full model and L0,
// the log-likelihood at the constants-only starting values.
struct LogisticRun {
  LogisticRun(LogisticState& state, LinearDesign& d) : s(state), design(d) {}
  LogisticState& s;
  LinearDesign& design;
  ResponseValues values;
  std::vector<INT4> order;
  std::vector<double> valueCounts;  // per value index (one response column)
  double total = 0.0, successes = 0.0, trials = 0.0;
  LogisticCells cells;
  // Per pattern, its representative (smallest) row; kept between commands as the
  // cells are.
  ScratchVector<INT4> patternRows;
  INT4 m = 2, p = 0;
  INT4 usedRows = 0;  // the rows in use (the state's list is given up once the cells hold them)
  bool nominal = false, twoColumns = false;
  LogisticFitRun settings;  // link, limits, tolerances, startGiven
  std::vector<double> saved;
  double l0 = 0.0;
  // The screen's packed factor and rotated right-hand side at the saved
  // starting values: a fit of the full model starts from them.
  std::vector<double> startFactor, startRhs;
};

// The fits of a run: one of the full model, or the likelihood-ratio tests of LRTE,
// or the term selection of LRFO, LRBA and LRST, with the stored coefficients, the
// printed link, response and model output, the selection lines, LOGL and XPWX.
// False when the command ended with an error.
bool mLogisticFits(LogisticRun& run, WorkArea& WORK);

// The response value at position `position` (1-based) of the response order,
// formatted by the response column's print format, left-aligned in its print
// width (returned in width): the labels of the table of observed and expected
// frequencies.
std::string mLogisticResponseLabel(const LogisticRun& run, INT4 position, INT4& width);

// LOGSUMB: the summary of a binary fit after its table: at BRIEF 1 or more the
// log-likelihood (after a search its closing line) and the test that all slopes
// are zero; at BRIEF 2 or more the Pearson, deviance and Hosmer-Lemeshow tests
// over the covariate patterns, the table of observed and expected frequencies
// (more patterns than coefficients) and the measures of association; at every
// level the storage of the per-pattern values (EPRO, NOCC, NTRI, PRES, SPRE,
// DRES, HI, DCHI, DDEV, DBET, DSBE) in each pattern's representative row and
// the notes on diagnostics that could not be computed or stored, then the
// requested diagnostic plots when the deltas are defined. active: the columns of
// the fit (empty: every column); notEstimated: the coefficients are given starting values, not fitted.
void LOGSUMB(const LogisticRun& run, const LogisticFitRun& fit, const std::vector<INT4>& active, bool notEstimated,
             WorkArea& WORK);

// LOGSUMOM: the summary of an ordinal or nominal fit after its table: the stored
// EPRO, NOCC, NTRI and CUMP values at each pattern's representative row; at
// BRIEF 1 or more the log-likelihood and the test that all slopes are zero; at
// BRIEF 2 or more the Pearson and deviance tests over the cells and, for ordinal
// models, the measures of association.
void LOGSUMOM(const LogisticRun& run, const LogisticFitRun& fit, const std::vector<INT4>& active, bool notEstimated,
              WorkArea& WORK);

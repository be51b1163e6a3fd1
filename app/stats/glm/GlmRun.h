// The general linear model's run: the data of one fit, its design coding (rows
// used, factor levels within the cells of their nesting factors, design columns
// per term, effect-coded design rows folded into the packed factor) and the fit
// kernels (aliased columns, sequential and adjusted sums of squares,
// coefficients and their standard errors).
//
// The record holds typed arrays; the routines keep the names and the order of
// the command's steps: GLMDATA, GLMFACTRM, GLMLEVELS, GLMDCOLS, then GLMROWADD
// for every row and GLMMEANROW once, then GLMALIAS, GLMSSSEQ and, when no column
// was aliased, GLMSSADJ and GLMCOEF. A routine does nothing once `error` holds a
// message; the caller prints it.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/ModelReader.h"

// The values of the model's columns, as the worksheet holds them.
struct GlmData {
  std::vector<std::vector<double>> responses;
  std::vector<std::vector<double>> factors;     // in factor order
  std::vector<std::vector<double>> covariates;  // in covariate order
  std::vector<double> weights;                  // empty: no weights
  // A text factor is given as its level codes (1, 2, ... in the order the
  // grouping service lists its texts) with the text of each code; a numeric
  // factor has no texts.
  std::vector<std::vector<std::string>> factorTexts;
};

// The levels of one factor: its rows' level numbers (1-based, running on across
// the cells of its nesting factors) and the number of levels in each cell.
struct FactorLevels {
  INT4 cells = 0;
  std::vector<INT4> rowLevels;   // one per row, 0 for a row not used
  std::vector<INT4> levelCount;  // one per cell
  std::vector<double> values;    // the level values, cell after cell
  std::vector<std::string> texts;  // a text factor's levels as texts, cell after cell
  INT4 Total() const {
    INT4 t = 0;
    for (INT4 c : levelCount) t += c;
    return t;
  }
};

// One table of sums of squares for every response: sums of squares and mean
// squares of the terms, the error and the total (T + 2 rows), F ratios of the terms.
struct GlmSumsTable {
  std::vector<std::vector<double>> ss, ms, f;  // [response][row]
};

struct GlmRun {
  // The model and its sizes.
  ModelTerms model;  // a copy: the run outlives the caller's model
  INT4 n = 0, nr = 0, nf = 0, nc = 0, nt = 0, p = 0;
  bool weighted = false;
  std::string error;  // the message that stopped the run
  bool tooLarge = false;  // the packed factor would pass 2147000000 words (message 96)

  // Rows and data summaries (GLMDATA).
  std::vector<bool> used;
  INT4 rowsNotUsed = 0;
  std::vector<double> responseMeans, covariateMeans, covariateSds;
  bool missingPattern = false;  // a row left out for some responses only (MISSPAT)

  // Factor structure (GLMFACTRM): per single-factor term k.
  std::vector<INT4> mainFactorBit, mainTerm, nestBits;
  std::vector<INT4> covNestBits;  // per covariate
  std::vector<FactorLevels> levels;  // per factor, in factor order (GLMLEVELS)

  // Design columns per term (GLMDCOLS): termCols has T + 2 entries (terms, error
  // degrees of freedom, total degrees of freedom); dfEffective is what GLMALIAS
  // leaves of it.
  std::vector<INT4> termCols, dfEffective;

  // The fit: packed factor R of order p, rotated responses Z (p x nr, column by
  // column), residual factor E (packed, order nr), column centres.
  std::vector<double> R, Z, E, centres;
  std::vector<INT4> columnStatus;
  INT4 aliased = 0;

  GlmSumsTable sequential, adjusted;
  // Per term, whether it is random (RANDOM names one of its factors); empty when
  // no factor is random. The tables read it.
  std::vector<bool> randomTerms;
  std::vector<std::vector<double>> coefficients, standardErrors;  // [response][design column]
};

// The tolerances of the column screening (TOLE changes the first and third).
struct GlmTolerances {
  double t1 = 1e-18, t2 = 1e-16, t3 = 2e-21, t4 = 2e-20;
};

void GLMDATA(GlmRun& run, const GlmData& data);
// Whether row `row`, whose first missing response is `first`, would be used for
// some of the responses and not for the others: every other value it needs is
// usable and not every response is missing.
bool MISSPAT(const GlmRun& run, const GlmData& data, INT4 row, INT4 first);
void GLMFACTRM(GlmRun& run);
void GLMLEVELS(GlmRun& run, const GlmData& data);
void GLMDCOLS(GlmRun& run);
// The design row of row `row` (0-based): p values and the nr responses; with
// uncentred (row mode 1) the column centres are added back and no responses made.
// centres: the column centres (0 but for the centred covariate columns).
// How the factors of a design row are coded: effect coding (the general linear
// model) or reference coding (the regression-type commands), with the rows' own
// levels or, from `levels`, a level number per factor and row given by the caller.
struct GlmRowCoding {
  bool reference = false;
  const std::vector<std::vector<INT4>>* levels = nullptr;
};
void GLMXROW(const GlmRun& run, const GlmData& data, INT4 row, bool uncentred, std::vector<double>& x,
             std::vector<double>& y, std::vector<double>& centres, const GlmRowCoding& coding = {});
// A coding vector split into the cells of the factors that built it: the values in
// cell order, ends[i] one past the last value of cell i.
struct GlmCells {
  std::vector<double> values;
  std::vector<size_t> ends;
};
// The room GLMXROW builds a row's coding vectors in; a caller that builds many
// rows keeps one and passes it to every call, so that no row allocates.
struct GlmRowWork {
  GlmCells term, factor, crossed;
  std::vector<double> full, y, centres;  // for callers' own use (LMXROW, GLMROWADD, GLMROWFIT)
  std::vector<double> cosines, sines;    // GLMROWADD's rotations
};
void GLMXROW(const GlmRun& run, const GlmData& data, INT4 row, bool uncentred, std::vector<double>& x,
             std::vector<double>& y, std::vector<double>& centres, const GlmRowCoding& coding, GlmRowWork& work);
// Rotates row `row` into the fit, its design row built in the caller's work.
void GLMROWADD(GlmRun& run, const GlmData& data, INT4 row, GlmRowWork& work);
void GLMMEANROW(GlmRun& run);

// The indicators of the level combinations of the random terms: for every used
// row, one value per combination of each random term's crossed factors (levels
// counted through the cells of their nesting factors, combinations cell pair by
// cell pair), 1 at the row's own times the square root of its weight, else 0;
// the terms' blocks in model order. blockColumns holds each term's count (0 for a
// fixed term); a row not used has no values.
struct GlmRandomIndicators {
  INT4 columns = 0;
  std::vector<INT4> blockColumns;
  std::vector<std::vector<double>> rows;
};
// random[t]: whether model term t is random.
void GLMRNDIND(const GlmRun& run, const GlmData& data, const std::vector<bool>& random, GlmRandomIndicators& U);

// Moves design column `from` to the end of the packed factor (one left circular
// shift of columns from..p), carrying the rotated responses along.
void mGlmShiftToEnd(GlmRun& run, INT4 from);

void GLMALIAS(GlmRun& run, const GlmTolerances& tolerances);
void GLMSSSEQ(GlmRun& run);
void GLMSSADJ(GlmRun& run);
void GLMCOEF(GlmRun& run);

// Everything from the data to the coefficients, in the command's order.
void mGlmFit(GlmRun& run, const ModelTerms& model, const GlmData& data, const GlmTolerances& tolerances = {});

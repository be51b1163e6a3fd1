// The general linear model's tables (see GlmTables.cpp): the width of the Source
// column, term labels, the factor table and the analysis-of-variance table.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/GlmRun.h"

// Pieces of a line written with a running count that may not pass `limit`; a
// piece that would pass it (not the first) ends the line and starts the next after
// `indent` blanks. The expressions and labels of the tables wrap this way.
struct GlmWrappedLine {
  INT4 limit, indent, count = 0;
  void Put(const std::string& piece);
};

// A column's label in the tables: its name, or C and its number, at most 8
// characters, without trailing blanks.
std::string mGlmColumnName(INT4 column);

// The width of the Source column for terms first to last - 1: the longest label on
// one line, between 8 and the output width less 54.
INT4 GLMSRCW(const ModelTerms& model, INT4 first, INT4 last);
// Prints a term's label (factor and covariate names joined by "*", nesting factors
// in parentheses), wrapped within width (continuation lines indented) and filled
// to width.
void GLMTERMLBL(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 indent);
// The length of that label on one line.
INT4 GLMTERMLEN(const ModelTerms& model, const ModelTerm& term);
// The Source column width and the term labels of the balanced commands (kind 1
// ANOVA, 2 ANCOVA: factors only) and of the regression-type commands (kind 3:
// covariates too): wrapped at the left margin, filled to width + 2 (kind 3:
// width + 1).
INT4 AOVSRCW(const ModelTerms& model, INT4 kind);
void AOVTERMLBL(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 kind);
// A balanced term's label on one line (factor names only), and the label wrapped
// within width (continuation lines indented) and filled to width.
std::string mBalancedLabel(const ModelTerms& model, const ModelTerm& term);
void mBalancedTermLabel(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 indent);
// Fills levels[j] (levels counted through all cells) of every factor j that factor
// i is nested in, directly or not, from the cell of i's level `level`.
void mGlmNestingLevels(const GlmRun& run, INT4 i, INT4 level, std::vector<INT4>& levels);
// The factors with their type, number of levels and level values.
void GLMFACTAB(const GlmRun& run, bool withType);
// A term's label on one line (factor and covariate names joined by "*", nesting
// factors in parentheses separated by blanks).
std::string mGlmLabel(const ModelTerms& model, const ModelTerm& term);
// The decimals of the sums of squares and mean squares of response k's tables.
INT4 mGlmTableDecimals(const GlmRun& run, INT4 k, INT4 ssType);
// The analysis-of-variance table of response k; ssType 1 tests with sequential,
// 3 with adjusted sums of squares. With synthesized denominators, df[k][t] holds
// the Satterthwaite degrees of freedom of term t's test (the missing value when
// they cannot be formed); a negative F ratio marks such an approximate test.
// When a test's denominator is zero and comparisons were asked for, they are
// cancelled (*comparisons set to false) with a note.
struct GlmAovExtras {
  const std::vector<std::vector<double>>* df = nullptr;
  bool* comparisons = nullptr;
};
void GLMAOVTAB(const GlmRun& run, INT4 k, INT4 ssType, const GlmAovExtras& extras = {});
// A term's label as the coefficient and means tables lay it out (covariates, the
// nesting factors in parentheses, then the term's own factors, each name
// right-aligned in its factor's value width), and the line that names the levels
// `levels` (per factor, through all cells) under it.
std::string mGlmLevelLabel(const GlmRun& run, const ModelTerm& term);
std::string mGlmLevelLine(const GlmRun& run, const ModelTerm& term, const std::vector<INT4>& levels);
// The coefficients of response k with their standard deviations, T and P, one
// line per design column, each naming the levels of its factors.
void GLMCOEFTAB(const GlmRun& run, INT4 k);

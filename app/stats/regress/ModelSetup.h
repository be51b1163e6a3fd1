// The set-up shared by the commands whose argument line is a model of the form
// responses = terms (the binary, ordinal and nominal logistic regressions and the
// commands of the reliability analysis that read the same line). It reads the
// line through the general linear model's reader (stats/glm/ModelReader.h).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/glm/GlmRun.h"
#include "stats/glm/ModelReader.h"

// The most columns a model line may name as terms of their own or before a
// parenthesis.
inline constexpr INT4 kModelSetupMaxColumns = 59;

// True when v is among list.
bool LISTHAS(std::span<const INT4> list, INT4 v);

// Collects the distinct columns of the model terms, reading at most maxTokens
// tokens from the reader's position (just after "="): in order of first
// appearance the columns that stand as terms of their own, then the columns
// written before a parenthesis. Columns that occur only inside interactions or
// inside parentheses are not listed. A line that would need more than maxColumns
// entries is refused with an error line (and false); false too after an error of
// the reader.
// tokens (when given) receives the number of tokens read.
bool MODELCOL(ModelReader& reader, ModelEnvironment& env, std::vector<INT4>& columns,
              INT4 maxColumns, INT4 maxTokens, INT4* tokens = nullptr);

// Ordered match of two column lists: walks a, and where the next entry of b
// equals a[i], out of that entry becomes c[i] + 1. b must list a subsequence of
// a in a's order; matching stops at the first entry out of that order, and the
// later entries of out are left as they were.
void LMMATCH(std::span<const INT4> a, std::span<const INT4> b, std::span<const INT4> c,
             std::span<INT4> out);

// What MODELRD reads from a model line.
struct ModelLineColumns {
  std::vector<INT4> responses;
  std::vector<INT4> rowCounts;   // of each response
  std::vector<INT4> textWidths;  // of each response, 0 = numeric
  INT4 rows = 0;                 // the common row count (not set when unequal lengths are allowed)
  std::vector<INT4> columns;     // the model's columns (MODELCOL)
  std::vector<std::string> lines;  // the physical lines of the model line, for LMTERMS
};

// Reads a model line "command responses = terms" of the current worksheet: the
// responses, their row counts and text widths, and (unless unequal lengths are
// allowed, when the caller reads responses only) the model's columns, which must
// all have the responses' row count. textAllowed: responses may be text columns.
// False when the command ends; the error has been shown and recorded.
bool MODELRD(ModelReader& reader, ModelEnvironment& env, std::string_view line, bool textAllowed,
             bool unequal, INT4 maxColumns, INT4 maxTokens, ModelLineColumns& out);

// Reads the terms of the model line again, now that the covariates (the model's
// columns that are not factors) are known: `lines` are the physical lines MODELRD
// read; the continuation lines come from them, not from the input. The reader's
// notes are shown. False after an error of the reader (the command ends with
// error 0, severity 4).
bool LMTERMS(ModelEnvironment& env, const std::vector<std::string>& lines, const std::vector<INT4>& covariates,
             ModelTerms& model);

// The design of the used rows of a model-based fit: the factors' levels among the
// used rows (a factor's first level has no coefficient), the design columns of
// each term and the row builder's data. Holds the model it was made for; not to
// be copied (the run points at it).
struct LinearDesign {
  LinearDesign() = default;
  LinearDesign(const LinearDesign&) = delete;
  LinearDesign& operator=(const LinearDesign&) = delete;

  ModelTerms model;
  GlmData data;  // factor and covariate values in the model's factor and covariate order
  GlmRun run;
  // The columns of the fit in order: constants (kind other than 3: constants - 1
  // entries of 1, kind 3: one entry 1), then the design columns of each term, then
  // 1 for an appended constant column.
  std::vector<INT4> columnsPerTerm;
  INT4 designColumns = 0;
  // The rows of the data when `data` holds no column (a model without factors
  // whose covariates are read in place); 0: the length of its first column.
  INT4 rows = 0;
};

// LMDESIGN: kind 3 nominal, other values binary or ordinal; appendConstant: a
// last constant column; constantsPlusOne: the number of constant columns plus
// one; usedRows: the used rows (1-based). `design.model` and `design.data` are
// set by the caller. False when the levels or the columns cannot be made: the
// error line has been shown and recorded.
bool LMDESIGN(INT4 kind, bool appendConstant, INT4 constantsPlusOne, std::span<const INT4> usedRows,
              LinearDesign& design);

// LMFACTVALS: appends factor column c's values over rows 1..rowCount to
// design.data as the row builder reads them: a numeric column's own values, a
// text column's level codes (its distinct texts among the used rows) with the
// text of each code. False after an error (shown and recorded).
bool LMFACTVALS(INT4 c, INT4 rowCount, std::span<const INT4> usedRows, LinearDesign& design, WorkArea& WORK);

// LMXROW: the design columns of the terms for row `row` (1-based), in term
// order; x receives one value per design column of the terms (no constants).
// mode 0 takes the covariates from the model's covariate columns, mode 1 from
// `covariates` (one value per covariate, in covariate order).
void LMXROW(INT4 mode, const std::vector<double>& covariates, INT4 row, const LinearDesign& design,
            std::vector<double>& x);
// The same with the caller's room for the row's coding (see GlmRowWork), for
// callers building a row per data row.
void LMXROW(INT4 mode, const std::vector<double>& covariates, INT4 row, const LinearDesign& design,
            std::vector<double>& x, GlmRowWork& work);

// The design rows of many data rows, each LMXROW's (mode 0) to the last bit. A
// model without factors takes its covariates from `covariates` (one view per
// covariate, in covariate order, indexed by row - 1) and builds each row without
// the row builder's coding; one with factors goes through LMXROW and reads the
// design's data.
class LinearDesignRows {
 public:
  LinearDesignRows(const LinearDesign& design, std::vector<std::span<const double>> covariates);
  // The design columns of the terms (no constants).
  size_t width() const { return width_; }
  // Writes row `row`'s (1-based) width() values to x.
  void row(INT4 row, double* x);

 private:
  // A term without factors: its covariates and their powers, the product of the
  // powers of their means.
  struct Term {
    std::vector<std::pair<size_t, INT4>> powers;
    double meanProduct = 1.0;
  };
  const LinearDesign& design_;
  std::vector<std::span<const double>> covariates_;
  std::vector<Term> terms_;
  bool direct_ = false;
  size_t width_ = 0;
  std::vector<double> x_;
  GlmRowWork work_;
};

// LMXROWLV: the same for given covariate values (covariate order) and factor
// levels (1-based positions among each factor's levels, factor order).
void LMXROWLV(const std::vector<double>& covariates, const std::vector<INT4>& levels, const LinearDesign& design,
              std::vector<double>& x);

// LMROWMIS: row `row` (1-based) is missing when a predictor value is at or
// above the missing value, or a response is missing: a text response's text is
// empty, a numeric one's value not below the missing value.
struct RowValues {
  std::vector<std::span<const double>> predictors;
  std::vector<std::span<const double>> numericResponses;
  std::vector<const std::vector<std::string>*> textResponses;
};
bool LMROWMIS(INT4 row, const RowValues& values);

// LMFINFO: "Factor Information" and the table of the factors, their numbers of
// levels and their values, when the model has factors.
void LMFINFO(const LinearDesign& design);

// A factor value asked for on a subcommand: a number, or a text.
struct RequestedLevel {
  bool isText = false;
  double number = 0.0;
  std::string text;
};

// LMFLEVEL: for each requested combination (one value per factor, in the
// model's factor order) the position (1-based) of each value among its factor's
// levels: a text is compared with the level's text, a numeric level written as
// text by LNUMTXT (trailing blanks do not count); a number is compared exactly
// with a numeric level. The first value that is no level of its factor ends the
// command with the error line "Factor value not in data." (false).
bool LMFLEVEL(const LinearDesign& design, const std::vector<std::vector<RequestedLevel>>& requests,
              std::vector<std::vector<INT4>>& positions);

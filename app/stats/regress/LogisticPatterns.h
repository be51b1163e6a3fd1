// Covariate patterns and response tallies of the logistic fits: the rows in use
// are grouped into patterns (runs of rows with the same factor levels and, within
// a tolerance, the same covariate values) and the rows of each response value are
// counted within each pattern. The fit, and later the summaries, work on these
// cells rather than on the rows.
#pragma once
#include <span>
#include <vector>

#include "qvxtypes.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/ModelSetup.h"

// The predictor values the patterns are formed over (indexed by row - 1) and the
// frequency of each row (empty: every row counts once).
struct PatternData {
  std::vector<std::span<const double>> factors;
  std::vector<std::span<const double>> covariates;
  std::vector<double> scales;  // per covariate: LOGCSCAL
  std::vector<double> frequencies;
};

// LOGCSCAL: the tolerance scale of each covariate, 1e-14 times its largest
// absolute value that is not missing.
std::vector<double> LOGCSCAL(const std::vector<std::span<const double>>& covariates);

// Rows r and s (1-based) lie in one pattern: every factor value equal, every
// covariate value within 1e-12 |x| + its scale.
bool SAMEPATT(const PatternData& d, INT4 r, INT4 s);

// Sorts the rows in use into the order the builders need: the rows of a pattern
// adjacent (ascending factor values, then covariate values, in the model's
// order), and within a pattern the rows of one response value adjacent, in the
// order of the response order (orderOf[v - 1]: the position of value index v in
// the order, 1-based). valueOfRow[r - 1]: the value index of row r. With ends,
// (*ends)[k] tells whether the row at place k of the sorted rows ends its pattern
// (the last row, or the next row not in one pattern with it, as SAMEPATT finds).
void LOGSORTROWS(const PatternData& d, std::span<const INT4> valueOfRow, const std::vector<INT4>& orderOf,
                 std::span<INT4> rows, std::vector<bool>* ends = nullptr);

// The cells of one fit: counts, representative rows (the smallest row of the
// pattern), value indices (1-based position among the response's distinct values)
// and pattern numbers, and the trials of each pattern.
struct PatternCells {
  INT4 patterns = 0;
  std::vector<double> counts;
  std::vector<INT4> rows, values, pattern;
  std::vector<double> trials;
};

// LOGPATT: the compact cells (only the combinations that occur) of a one-column
// response over the sorted rows. False when the running total of the counts passes
// 2147483647 (the error has been shown).
bool LOGPATT(const PatternData& d, std::span<const INT4> valueOfRow, std::span<const INT4> rows,
             PatternCells& compact);

// The cells of the fit straight from the sorted rows and their patterns' ends
// (as LOGSORTROWS gives them), without the compact cells and their grid: the
// same patterns, counts, trials and design rows as LOGPATT, LOGGRID and LOGCELLS
// give (positionOf[v - 1]: the position, 1-based, of value index v in the
// response order of m values), and each pattern's representative row in
// patternRows. False when the running total of the counts passes 2147483647 (the
// error has been shown).
bool mLogisticPatternCells(const PatternData& d, std::span<const INT4> valueOfRow,
                           const std::vector<INT4>& positionOf, std::span<const INT4> rows,
                           const std::vector<bool>& ends, INT4 m, LinearDesignRows& design, LogisticCells& cells,
                           ScratchVector<INT4>& patternRows);

// LOGGRID: the full grid of the compact cells, pattern after pattern and within
// a pattern one cell per response value in the response order (order[j]: the
// value index at position j + 1), count 0 where the combination does not occur.
void LOGGRID(const PatternCells& compact, const std::vector<INT4>& order, PatternCells& grid);

// LOGPATST: the grid of the two-column forms (form 1 ST, 2 SF, 3 FT; a and b the
// first and second response column, values cut toward zero): per pattern a
// success cell (value index 1) and a failure cell (value index 2). False after
// the total error, or when every success or every failure cell is 0 (the error
// has been shown and recorded).
bool LOGPATST(const PatternData& d, INT4 form, const std::vector<double>& a, const std::vector<double>& b,
              std::span<const INT4> rows, PatternCells& grid);

// The cells of the fit from a grid of m cells per pattern: the slope part of the
// design row of each pattern's representative row and its m counts.
LogisticCells LOGCELLS(const PatternCells& grid, INT4 m, const LinearDesign& design);
// The same with the design rows from `design`.
LogisticCells LOGCELLS(const PatternCells& grid, INT4 m, LinearDesignRows& design);

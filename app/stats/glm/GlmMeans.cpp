// Least-squares means (see GlmMeans.h).
#include "stats/glm/GlmMeans.h"

#include <cmath>

#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"

namespace {

// The first factor has the highest bit: with three factors, factor 0 is 4 and factor 2 is 1.
INT4 Bit(const GlmRun& run, INT4 i) { return 1 << (run.nf - 1 - i); }

// The level combinations of the term's crossed factors (the first factor slowest),
// with the levels of their nesting factors filled in; combinations whose nesting
// levels disagree are not cells.
std::vector<std::vector<INT4>> Cells(const GlmRun& run, const ModelTerm& term) {
  // Starts from one cell of zeros, 0 meaning a factor outside the term, and splits every cell by
  // each crossed factor in turn. Crossed factors with 2 and 3 levels give 6 cells, the second
  // changing fastest.
  std::vector<std::vector<INT4>> cells{std::vector<INT4>(static_cast<size_t>(run.nf), 0)};
  for (INT4 i = 0; i < run.nf; ++i) {
    if ((std::abs(term.crossed) & Bit(run, i)) == 0) continue;
    std::vector<std::vector<INT4>> next;
    for (const auto& cell : cells)
      for (INT4 level = 1; level <= run.levels[static_cast<size_t>(i)].Total(); ++level) {
        std::vector<INT4> c = cell, nesting(static_cast<size_t>(run.nf), 0);
        c[static_cast<size_t>(i)] = level;
        mGlmNestingLevels(run, i, level, nesting);
        bool agree = true;
        for (INT4 j = 0; j < run.nf; ++j) {
          const size_t J = static_cast<size_t>(j);
          if (nesting[J] == 0) continue;
          // If level 4 of a nested factor lies in level 2 of its nesting factor, a cell already at
          // level 1 of that factor is dropped, while one still at 0 takes level 2.
          if (c[J] != 0 && c[J] != nesting[J]) agree = false;
          c[J] = nesting[J];
        }
        if (agree) next.push_back(std::move(c));
      }
    cells = std::move(next);
  }
  return cells;
}

}  // namespace

void GLMCELLMN(const GlmRun& run, const std::vector<size_t>& terms,
               const std::vector<std::vector<double>>* denominators, GlmCellMeans& out) {
  out = {};
  const ModelTerms& m = run.model;
  // The design row of a cell: the coding of an observation at the cell's levels,
  // covariates at their means, for a row of its own.
  GlmData at;
  at.covariates.resize(static_cast<size_t>(run.nc));
  std::vector<std::vector<INT4>> levels(static_cast<size_t>(run.nf));
  for (const size_t t : terms) {
    if (m.terms[t].HasCovariates()) continue;
    for (auto& cell : Cells(run, m.terms[t])) {
      out.term.push_back(t);
      out.levels.push_back(std::move(cell));
    }
  }
  const size_t cells = out.term.size();
  for (INT4 c = 0; c < run.nc; ++c) at.covariates[static_cast<size_t>(c)].assign(cells, run.covariateMeans[static_cast<size_t>(c)]);
  if (run.weighted) at.weights.assign(cells, 1.0);
  for (INT4 i = 0; i < run.nf; ++i) {
    auto& l = levels[static_cast<size_t>(i)];
    // A factor outside the cell's term gets level 1 only so that the row can be coded; the columns
    // of terms containing it are zeroed below, and out.levels keeps its 0.
    for (size_t c = 0; c < cells; ++c) l.push_back(std::max<INT4>(out.levels[c][static_cast<size_t>(i)], 1));
  }
  GlmRowCoding coding;
  coding.levels = &levels;
  const INT4 lr = run.p * (run.p + 1) / 2;
  const INT4 dfError = run.termCols[static_cast<size_t>(run.nt)];
  out.means.assign(static_cast<size_t>(run.nr), std::vector<double>(cells, 0.0));
  out.standardErrors = out.means;
  std::vector<double> x, y, centres;
  for (size_t c = 0; c < cells; ++c) {
    GLMXROW(run, at, static_cast<INT4>(c), true, x, y, centres, coding);
    // Columns of terms with a factor outside the cell's term average to 0.
    const INT4 all = m.terms[out.term[c]].all;
    // Column 0 is the constant and is always kept. For a cell of a term with factor bits 4, a term
    // with bits 6 has 6 & ~4 = 2 left over and is zeroed, while one with bits 4, or a covariate
    // without factors, stays.
    size_t column = 1;
    for (size_t u = 0; u < m.terms.size(); ++u) {
      const size_t width = static_cast<size_t>(run.termCols[u]);
      if ((m.terms[u].all & ~all) != 0)
        for (size_t j = column; j < column + width; ++j) x[j] = 0.0;
      column += width;
    }
    // The solve overwrites its argument, so it works on a copy; x is still needed for the means
    // and for out.rows. The sum s2 is x'(R'R)^-1 x, the variance of the mean in units of the error
    // variance.
    std::vector<double> v = x;
    INT4 info = 0;
    const INT4 transposed = 2;
    TRISOL(transposed, run.R.data(), lr, run.p, v.data(), info);
    double s2 = 0.0;
    for (const double e : v) s2 += e * e;
    for (INT4 k = 0; k < run.nr; ++k) {
      const size_t K = static_cast<size_t>(k);
      double mean = 0.0;
      for (INT4 j = 0; j < run.p; ++j) mean += run.coefficients[K][static_cast<size_t>(j)] * x[static_cast<size_t>(j)];
      out.means[K][c] = mean;
      double variance = 0.0;
      if (denominators != nullptr) {
        // The denominator is that of the term the cell belongs to, so cells of different terms can
        // have different error variances within one response.
        const double den = (*denominators)[K][out.term[c]];
        variance = den == kMissingValue ? 0.0 : s2 * den;
      } else if (dfError > 0) {
        double sse = 0.0;
        // Column k + 1 of the packed E gives the error sum of squares, as in the fit. Without
        // error degrees of freedom this branch is not reached and the standard error is 0.
        for (INT4 i = 1; i <= k + 1; ++i) sse += std::pow(run.E[static_cast<size_t>((k + 1) * k / 2 + i - 1)], 2);
        variance = s2 * sse / dfError;
      }
      out.standardErrors[K][c] = std::sqrt(variance);
    }
    out.rows.push_back(x);
  }
}

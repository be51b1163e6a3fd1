// The arithmetic of the balanced commands (see BalancedFit.h).
#include "stats/glm/BalancedFit.h"

#include <algorithm>
#include <cmath>

#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

// Turns the rows of a balanced design into sums of squares and, from those, mean squares, F ratios
// and fitted values, with an AnovFit carrying the state from step to step. mBalancedFit picks the
// usable rows, codes factor values as level numbers, sizes the marginal table of each term and
// fills those tables with totals about the grand means. Degrees of freedom and cross products then
// come from the tables by subtracting, from each term, the earlier terms it contains. Contained
// terms must therefore come first in the model. AOVMSF and AOVFITS work on the finished fit.
constexpr int64_t kSizeLimit = 2147000000;

// k is 0-based and factor 0 takes the highest bit: with three factors the bits are 4, 2 and 1.
INT4 Bit(const AnovFit& fit, INT4 k) { return 1 << (fit.nf - 1 - k); }

// The value of variable v (responses, then covariates) in row i.
double Value(const GlmData& data, INT4 nr, INT4 v, INT4 i) {
  const auto& column = v < nr ? data.responses[static_cast<size_t>(v)] : data.covariates[static_cast<size_t>(v - nr)];
  return column[static_cast<size_t>(i)];
}

// The cell of term t that row i falls in (0-based): the levels of the term's
// factors in mixed radix, the first factor most significant.
INT4 CellOf(const AnovFit& fit, const ModelTerm& t, INT4 i) {
  // Levels are stored 1-based, hence the -1 at each step. With level counts 2 and 3, a row at
  // levels 2 and 3 gives 1, then 1 * 3 + 3 - 1 = 5, the last of six cells. A left-out row has
  // level 0 and would give a wrong index, so callers skip such rows first.
  INT4 cell = 0;
  for (INT4 k = 0; k < fit.nf; ++k) {
    if ((t.all & Bit(fit, k)) == 0) continue;
    const size_t f = static_cast<size_t>(k);
    cell = cell * fit.levels[f] + fit.rowLevel[f][static_cast<size_t>(i)] - 1;
  }
  return cell;
}

// The cell of term u that agrees with cell c of term t (u contained in t).
INT4 SubCell(const AnovFit& fit, const ModelTerm& t, INT4 c, const ModelTerm& u) {
  // Unpacks c from the last factor back, since that one varies fastest, then packs the levels of
  // u's factors again. With A at 2 levels and B at 3, cell 5 of A*B unpacks to B = 2 and A = 1, so
  // its cell in B is 2. Levels are 0-based here, so no 1 is taken off.
  std::vector<INT4> level(static_cast<size_t>(fit.nf), 0);
  for (INT4 k = fit.nf - 1; k >= 0; --k) {
    if ((t.all & Bit(fit, k)) == 0) continue;
    const size_t f = static_cast<size_t>(k);
    level[f] = c % fit.levels[f];
    c /= fit.levels[f];
  }
  INT4 cell = 0;
  for (INT4 k = 0; k < fit.nf; ++k)
    if ((u.all & Bit(fit, k)) != 0) cell = cell * fit.levels[static_cast<size_t>(k)] + level[static_cast<size_t>(k)];
  return cell;
}

}  // namespace

// One missing response, factor or covariate drops the row for all responses, so they share one set
// of counts and degrees of freedom.
void AOVMISS(AnovFit& fit, const GlmData& data) {
  fit.used.assign(static_cast<size_t>(fit.length), true);
  fit.rowsLeftOut = 0;
  fit.missingPattern = false;
  for (INT4 i = 0; i < fit.length; ++i) {
    const size_t row = static_cast<size_t>(i);
    INT4 missing = 0;
    for (const auto& y : data.responses) missing += y[row] == kMissingValue ? 1 : 0;
    bool others = true;  // the factors and covariates of the row are usable
    for (const auto& x : data.factors) others = others && x[row] != kMissingValue;
    for (const auto& x : data.covariates) others = others && x[row] != kMissingValue;
    // With two responses, a row lacking one of them sets the flag; a row lacking both, or also
    // lacking a factor or covariate, does not.
    if (missing > 0 && missing < fit.nr && others) fit.missingPattern = true;
    if (missing > 0 || !others) {
      fit.used[row] = false;
      ++fit.rowsLeftOut;
    }
  }
}

// Codes each factor by the rank of its value among the sorted distinct ones: 10, 20, 20, 35 give
// three levels, and 20 becomes level 2. AOVMISS must have run, because left-out rows are ignored
// here; a value found just in such rows makes no level.
void AOVLEVELS(AnovFit& fit, const GlmData& data) {
  if (fit.Failed()) return;
  fit.levelValues.assign(static_cast<size_t>(fit.nf), {});
  fit.rowLevel.assign(static_cast<size_t>(fit.nf), {});
  fit.levels.assign(static_cast<size_t>(fit.nf), 0);
  for (size_t k = 0; k < static_cast<size_t>(fit.nf); ++k) {
    const std::vector<double>& x = data.factors[k];
    std::vector<double>& values = fit.levelValues[k];
    for (INT4 i = 0; i < fit.length; ++i)
      if (fit.used[static_cast<size_t>(i)]) values.push_back(x[static_cast<size_t>(i)]);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    fit.levels[k] = static_cast<INT4>(values.size());
    if (fit.levels[k] < 2) {
      fit.error = "Must have at least 2 factor levels";
      return;
    }
    std::vector<INT4>& level = fit.rowLevel[k];
    level.assign(static_cast<size_t>(fit.length), 0);
    for (INT4 i = 0; i < fit.length; ++i) {
      const size_t row = static_cast<size_t>(i);
      // The value was collected from this same column, so the search lands exactly on it; rows not
      // used keep level 0.
      if (fit.used[row])
        level[row] = static_cast<INT4>(std::lower_bound(values.begin(), values.end(), x[row]) - values.begin()) + 1;
    }
  }
}

void AOVENOUGH(AnovFit& fit) {
  if (fit.Failed()) return;
  const INT4 n = fit.Used();
  // A quick test before tables are sized: two terms and one covariate need at least 5 rows.
  // Passing it also means n is at least 2, so later divisions by n are defined. AOVDF makes the
  // exact check.
  if (fit.nt + fit.nc + 1 >= n || (fit.nf > 0 && fit.levels[0] >= n)) fit.error = "Not enough data for this model.";
}

// Sizes the tables before anything is allocated for them, counting in 64 bits.
void AOVCELLS(AnovFit& fit) {
  if (fit.Failed()) return;
  fit.cells.assign(static_cast<size_t>(fit.nt), 1);
  int64_t words = 0;
  for (INT4 t = 0; t < fit.nt; ++t) {
    int64_t cells = 1;
    for (INT4 k = 0; k < fit.nf; ++k)
      if ((fit.model->terms[static_cast<size_t>(t)].all & Bit(fit, k)) != 0) {
        cells *= fit.levels[static_cast<size_t>(k)];
        // Stops at the first product over the limit, so further factors cannot push it past 64
        // bits.
        if (cells > kSizeLimit) break;
      }
    // A cell takes p totals, one per variable, and one row count.
    words += cells * (fit.p + 1);
    if (cells > kSizeLimit || words > kSizeLimit) {
      fit.message = msg::kWorksheetTooLarge;
      return;
    }
    fit.cells[static_cast<size_t>(t)] = static_cast<INT4>(cells);
  }
}

// Balance is judged over the crossing of all factors, even if the model has no term for it. A
// strict fit ends here with a message; otherwise a note is set and the later steps still run.
void AOVBAL(AnovFit& fit) {
  if (fit.Failed()) return;
  const auto unbalanced = [&fit]() {
    if (fit.strict) fit.message = msg::kUnbalancedDesign;
    else fit.unbalancedNote = true;
  };
  // K, the number of combinations of the levels of all factors, in 64 bits: more
  // combinations than rows cannot all hold the same positive count.
  const int64_t n = fit.Used();
  int64_t K = 1;
  for (INT4 levels : fit.levels) {
    K *= levels;
    // Leaving here also keeps the count table below from having more entries than there are rows.
    if (K > n) return unbalanced();
  }
  // With 12 rows, levels 2 and 3 allow 2 rows in each of 6 combinations; levels 2 and 5 leave a
  // remainder of 2 and cannot balance.
  if (n % K != 0) return unbalanced();
  std::vector<INT4> count(static_cast<size_t>(K), 0);
  for (INT4 i = 0; i < fit.length; ++i) {
    if (!fit.used[static_cast<size_t>(i)]) continue;
    int64_t cell = 0;
    for (size_t k = 0; k < fit.levels.size(); ++k) cell = cell * fit.levels[k] + fit.rowLevel[k][static_cast<size_t>(i)] - 1;
    ++count[static_cast<size_t>(cell)];
  }
  if (std::any_of(count.begin(), count.end(), [&](INT4 c) { return c != n / K; })) unbalanced();
}

// Totals are taken about the grand mean, so AOVSSCP needs no correction term for the mean and
// large data values lose less precision.
void AOVCELLSUM(AnovFit& fit, const GlmData& data) {
  if (fit.Failed()) return;
  const INT4 n = fit.Used();
  fit.means.assign(static_cast<size_t>(fit.p), 0.0);
  for (INT4 v = 0; v < fit.p; ++v) {
    // The mean, then the mean of the deviations from it added back: data such as
    // 1000000000000.4 lose their last digits in the plain sum.
    double sum = 0.0, deviations = 0.0;
    for (INT4 i = 0; i < fit.length; ++i)
      if (fit.used[static_cast<size_t>(i)]) sum += Value(data, fit.nr, v, i);
    const double mean = sum / n;
    for (INT4 i = 0; i < fit.length; ++i)
      if (fit.used[static_cast<size_t>(i)]) deviations += Value(data, fit.nr, v, i) - mean;
    fit.means[static_cast<size_t>(v)] = mean + deviations / n;
  }
  fit.totals.assign(static_cast<size_t>(fit.nt), {});
  fit.counts.assign(static_cast<size_t>(fit.nt), {});
  for (INT4 t = 0; t < fit.nt; ++t) {
    const size_t cells = static_cast<size_t>(fit.cells[static_cast<size_t>(t)]);
    fit.totals[static_cast<size_t>(t)].assign(cells * static_cast<size_t>(fit.p), 0.0);
    fit.counts[static_cast<size_t>(t)].assign(cells, 0);
  }
  for (INT4 i = 0; i < fit.length; ++i) {
    if (!fit.used[static_cast<size_t>(i)]) continue;
    for (INT4 t = 0; t < fit.nt; ++t) {
      const size_t c = static_cast<size_t>(CellOf(fit, fit.model->terms[static_cast<size_t>(t)], i));
      const size_t cells = fit.counts[static_cast<size_t>(t)].size();
      ++fit.counts[static_cast<size_t>(t)][c];
      // Variables follow one another in blocks of `cells`: with 6 cells, variable 1 in cell 2 is
      // at 8.
      for (INT4 v = 0; v < fit.p; ++v)
        fit.totals[static_cast<size_t>(t)][static_cast<size_t>(v) * cells + c] +=
            Value(data, fit.nr, v, i) - fit.means[static_cast<size_t>(v)];
    }
  }
}

// A term gets its cell count less 1, less the degrees of freedom of the earlier terms it contains.
// For A with 2 levels, B with 3 and A*B: 1, 2 and 6 - 1 - 1 - 2 = 2. If the model has no B term,
// the two-factor term keeps 5 - 1 = 4.
void AOVDF(AnovFit& fit) {
  if (fit.Failed()) return;
  const std::vector<ModelTerm>& terms = fit.model->terms;
  fit.df.assign(static_cast<size_t>(fit.nt + 2), 0);
  INT4 sum = 0;
  for (INT4 t = 0; t < fit.nt; ++t) {
    INT4 df = fit.cells[static_cast<size_t>(t)] - 1;
    for (INT4 u = 0; u < t; ++u)
      if (mTermContains(terms[static_cast<size_t>(t)], terms[static_cast<size_t>(u)])) df -= fit.df[static_cast<size_t>(u)];
    fit.df[static_cast<size_t>(t)] = df;
    sum += df;
  }
  const INT4 total = fit.Used() - 1;
  // The error gets what is left, and each covariate costs it one: 12 rows in the A, B, A*B example
  // leave 11 - 5 = 6 without covariates.
  fit.df[static_cast<size_t>(fit.nt)] = total - sum - fit.nc;
  fit.df[static_cast<size_t>(fit.nt + 1)] = total;
  // One row per cell under a full model leaves the error 0 and is refused here; AOVMSF later
  // divides by these numbers.
  if (std::any_of(fit.df.begin(), fit.df.end(), [](INT4 d) { return d <= 0; }))
    fit.error = "Zero or negative degrees of freedom.";
}

// Builds the total block from the rows, the term blocks from the cell totals and the error block
// by subtraction. Covariates are not adjusted for here; they are simply further variables of the
// matrix.
void AOVSSCP(AnovFit& fit, const GlmData& data) {
  if (fit.Failed()) return;
  const std::vector<ModelTerm>& terms = fit.model->terms;
  const size_t size = static_cast<size_t>(fit.p) * static_cast<size_t>(fit.p + 1) / 2;
  fit.sscp.assign(static_cast<size_t>(fit.nt + 2), std::vector<double>(size, 0.0));
  std::vector<double>& total = fit.sscp[static_cast<size_t>(fit.nt + 1)];
  std::vector<double> d(static_cast<size_t>(fit.p));
  for (INT4 i = 0; i < fit.length; ++i) {
    if (!fit.used[static_cast<size_t>(i)]) continue;
    for (INT4 v = 0; v < fit.p; ++v) d[static_cast<size_t>(v)] = Value(data, fit.nr, v, i) - fit.means[static_cast<size_t>(v)];
    for (INT4 a = 0; a < fit.p; ++a)
      for (INT4 b = a; b < fit.p; ++b) total[fit.At(a, b)] += d[static_cast<size_t>(a)] * d[static_cast<size_t>(b)];
  }
  for (INT4 t = 0; t < fit.nt; ++t) {
    std::vector<double>& block = fit.sscp[static_cast<size_t>(t)];
    const std::vector<double>& tot = fit.totals[static_cast<size_t>(t)];
    const std::vector<INT4>& count = fit.counts[static_cast<size_t>(t)];
    const size_t cells = count.size();
    for (size_t c = 0; c < cells; ++c) {
      // An unbalanced design that was merely noted can have empty cells, which would divide by
      // zero. Otherwise a cell adds total * total / count: totals -3 and 3 over 2 rows each give
      // 4.5 + 4.5 = 9.
      if (count[c] <= 0) continue;
      for (INT4 a = 0; a < fit.p; ++a)
        for (INT4 b = a; b < fit.p; ++b)
          block[fit.At(a, b)] += tot[static_cast<size_t>(a) * cells + c] * tot[static_cast<size_t>(b) * cells + c] / count[c];
    }
    // A term keeps what the terms it contains do not explain.
    for (INT4 u = 0; u < t; ++u)
      if (mTermContains(terms[static_cast<size_t>(t)], terms[static_cast<size_t>(u)]))
        for (size_t e = 0; e < size; ++e) block[e] -= fit.sscp[static_cast<size_t>(u)][e];
  }
  std::vector<double>& error = fit.sscp[static_cast<size_t>(fit.nt)];
  error = total;
  for (INT4 t = 0; t < fit.nt; ++t)
    for (size_t e = 0; e < size; ++e) error[e] -= fit.sscp[static_cast<size_t>(t)][e];
  // Diagonals within rounding of zero become zero; a clearly negative one is an error.
  for (INT4 v = 0; v < fit.p; ++v) {
    const size_t at = fit.At(v, v);
    // The tolerance scales with the variable's total: for a total of 500 it is 5e-10, so -3e-10
    // becomes 0 and -1e-6 is an error. Just diagonals are tested, as cross products may rightly be
    // negative.
    const double tol = 1.0e-12 * total[at];
    for (std::vector<double>& block : fit.sscp) {
      if (std::fabs(block[at]) <= tol) block[at] = 0.0;
      else if (block[at] < -tol) fit.error = "Negative sums of squares.";
    }
  }
}

// Reads the total mean square from fit.ms, so AOVMSF must have filled it for response r. Negative
// values count as zero too.
bool mBalancedZero(const AnovFit& fit, INT4 r, double value) {
  const size_t total = static_cast<size_t>(fit.nt + 1);
  return value <= 1.0e-12 * fit.ms[static_cast<size_t>(r)][total];
}

void AOVMSF(AnovFit& fit) {
  if (fit.Failed()) return;
  const size_t blocks = static_cast<size_t>(fit.nt + 2);
  // Sums already present are kept, so a caller can put adjusted ones in ss and run this again to
  // rebuild the mean squares and ratios.
  if (fit.ss.empty()) {
    fit.ss.assign(static_cast<size_t>(fit.nr), std::vector<double>(blocks, 0.0));
    for (INT4 r = 0; r < fit.nr; ++r)
      for (size_t b = 0; b < blocks; ++b) fit.ss[static_cast<size_t>(r)][b] = fit.sscp[b][fit.At(r, r)];
  }
  fit.ms.assign(static_cast<size_t>(fit.nr), std::vector<double>(blocks, 0.0));
  fit.f.assign(static_cast<size_t>(fit.nr), std::vector<double>(static_cast<size_t>(fit.nt), kMissingValue));
  // Block numbers are 1-based here, so nt + 1 names the error block, which has index nt in ms.
  fit.denominator.assign(static_cast<size_t>(fit.nt), fit.nt + 1);
  for (INT4 r = 0; r < fit.nr; ++r) {
    auto& ms = fit.ms[static_cast<size_t>(r)];
    for (size_t b = 0; b < blocks; ++b) ms[b] = fit.ss[static_cast<size_t>(r)][b] / fit.df[b];
    const double mse = ms[static_cast<size_t>(fit.nt)];
    // A zero error leaves this response's ratios missing and goes on to the next one.
    if (mse <= 0.0 || mBalancedZero(fit, r, mse)) continue;
    for (INT4 t = 0; t < fit.nt; ++t) fit.f[static_cast<size_t>(r)][static_cast<size_t>(t)] = ms[static_cast<size_t>(t)] / mse;
  }
}

// Expects a fresh AnovFit: an old failure would stop the steps, and old sums in ss would be reused
// by AOVMSF. The fit keeps a pointer to the model, which must outlive it. Mean squares are left to
// the caller.
void mBalancedFit(AnovFit& fit, const ModelTerms& model, const GlmData& data, bool strict) {
  fit.model = &model;
  fit.nf = static_cast<INT4>(model.factors.size());
  fit.nt = static_cast<INT4>(model.terms.size());
  fit.nr = static_cast<INT4>(model.responses.size());
  fit.nc = static_cast<INT4>(model.covariates.size());
  fit.p = fit.nr + fit.nc;
  fit.strict = strict;
  fit.length = data.responses.empty() ? 0 : static_cast<INT4>(data.responses[0].size());
  AOVMISS(fit, data);
  AOVLEVELS(fit, data);
  AOVENOUGH(fit);
  AOVCELLS(fit);
  // A single term is exact with unequal cell counts, since each cell total is divided by its own
  // count and no other term is subtracted.
  if (!strict || fit.nt > 1) AOVBAL(fit);
  AOVCELLSUM(fit, data);
  AOVDF(fit);
  AOVSSCP(fit, data);
}

std::vector<double> AOVFITS(const AnovFit& fit, const GlmData& data, INT4 r, const std::vector<double>& b) {
  const std::vector<ModelTerm>& terms = fit.model->terms;
  const ModelTerm& last = terms.back();
  // When the last term holds all factors, the effects add up to its cell mean. If A gives 2, B
  // gives -1 and the cell deviates by 4, A*B gives 3, and 2 - 1 + 3 is 4 again. The effects then
  // need not be computed.
  const bool complete = last.all == (1 << fit.nf) - 1;
  // The effects of every term and variable: mean deviations of the cells less the
  // effects of the terms the term contains.
  const auto effects = [&](INT4 v) {
    std::vector<std::vector<double>> e(static_cast<size_t>(fit.nt));
    for (INT4 t = 0; t < fit.nt; ++t) {
      const size_t cells = fit.counts[static_cast<size_t>(t)].size();
      auto& et = e[static_cast<size_t>(t)];
      et.assign(cells, 0.0);
      for (size_t c = 0; c < cells; ++c) {
        const INT4 n = fit.counts[static_cast<size_t>(t)][c];
        if (n > 0) et[c] = fit.totals[static_cast<size_t>(t)][static_cast<size_t>(v) * cells + c] / n;
        for (INT4 u = 0; u < t; ++u)
          if (mTermContains(terms[static_cast<size_t>(t)], terms[static_cast<size_t>(u)]))
            et[c] -= e[static_cast<size_t>(u)][static_cast<size_t>(
                SubCell(fit, terms[static_cast<size_t>(t)], static_cast<INT4>(c), terms[static_cast<size_t>(u)]))];
      }
    }
    return e;
  };
  // The model's fit of variable v in row i.
  const auto fitOf = [&](INT4 v, const std::vector<std::vector<double>>& e, INT4 i) {
    double value = fit.means[static_cast<size_t>(v)];
    if (complete) {
      const size_t t = static_cast<size_t>(fit.nt - 1);
      const size_t c = static_cast<size_t>(CellOf(fit, last, i));
      const size_t cells = fit.counts[t].size();
      // The count is at least 1, because row i is itself a used row of this cell.
      return value + fit.totals[t][static_cast<size_t>(v) * cells + c] / fit.counts[t][c];
    }
    for (INT4 t = 0; t < fit.nt; ++t)
      value += e[static_cast<size_t>(t)][static_cast<size_t>(CellOf(fit, terms[static_cast<size_t>(t)], i))];
    return value;
  };
  // Effects are worked out for response r and the covariates; the entries of other responses stay
  // empty.
  std::vector<std::vector<std::vector<double>>> e(static_cast<size_t>(fit.p));
  if (!complete)
    for (INT4 v = 0; v < fit.p; ++v)
      if (v == r || v >= fit.nr) e[static_cast<size_t>(v)] = effects(v);
  std::vector<double> fits(static_cast<size_t>(fit.length), kMissingValue);
  for (INT4 i = 0; i < fit.length; ++i) {
    if (!fit.used[static_cast<size_t>(i)]) continue;
    double value = fitOf(r, e[static_cast<size_t>(r)], i);
    for (size_t k = 0; k < b.size(); ++k) {
      const INT4 v = fit.nr + static_cast<INT4>(k);
      // Each covariate moves the fit by its slope times its distance from its own fit under the
      // same model: fit 10, slope 2, value 5 and covariate fit 4 give 12. b may hold at most nc
      // coefficients, in covariate order.
      value += b[k] * (Value(data, fit.nr, v, i) - fitOf(v, e[static_cast<size_t>(v)], i));
    }
    fits[static_cast<size_t>(i)] = value;
  }
  return fits;
}

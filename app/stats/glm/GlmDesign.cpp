// Design-matrix coding of the general linear model: rows used, factor structure,
// levels within nesting cells, columns per term and the effect-coded design rows.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "kernels/PackedFactor.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "stats/glm/GlmRun.h"

namespace {

// Turns the raw data columns and the model into numeric design rows and folds them into a packed
// triangular factor. GlmRun carries the shared state: GLMDATA and GLMFACTRM fill in used rows,
// means and nesting, GLMLEVELS needs both to number the levels, and GLMDCOLS needs those levels to
// size the terms. After that GLMXROW can code one row at a time, GLMROWADD folds it in, and
// GLMMEANROW undoes the centring once the last row is in. The setup steps stop at once when
// run.error is already set, so the first error is the one kept.
constexpr int64_t kColumnLimit = 2147000000;

// The power of covariate c (0-based) in a term.
INT4 Power(const ModelTerm& t, INT4 c) { return t.CovariatePower(static_cast<size_t>(c)); }

// Factor 0 has the highest bit: with 3 factors, bit 4 gives factor 0 and bit 1 gives factor 2. The
// argument must have exactly one bit set.
INT4 FactorOfBit(const GlmRun& run, INT4 bit) { return run.nf - 1 - std::countr_zero(static_cast<UINT4>(bit)); }

INT4 BitOfFactor(const GlmRun& run, INT4 i) { return 1 << (run.nf - 1 - i); }

// The coding vector of a term, split into the cells of the factors that built it
// (GlmCells in GlmRun.h): values in cell order, ends[i] one past cell i's last.
void StartCells(GlmCells& v) {
  // One cell holding a single 1 is the neutral element of CrossInto, so a term without factors
  // still gets one column.
  v.values.assign(1, 1.0);
  v.ends.assign(1, 1);
}

// out = a crossed with b: per cell pair (a's cells outer), the products of their
// elements (a's elements outer); then a takes out's place.
void CrossInto(GlmCells& a, const GlmCells& b, GlmCells& out) {
  // clear keeps the capacity, and the final swap leaves a's old storage in out, so repeated
  // crossings seldom allocate. out must be a different object from a and b.
  out.values.clear();
  out.ends.clear();
  size_t aStart = 0;
  for (const size_t aEnd : a.ends) {
    size_t bStart = 0;
    for (const size_t bEnd : b.ends) {
      for (size_t i = aStart; i < aEnd; ++i)
        for (size_t j = bStart; j < bEnd; ++j) out.values.push_back(a.values[i] * b.values[j]);
      // An end is stored even for an empty product, so cell numbers stay aligned. With a's ends
      // {1, 2} and b's ends {2, 3}, the result has ends {2, 3, 5, 6}.
      out.ends.push_back(out.values.size());
      bStart = bEnd;
    }
    aStart = aEnd;
  }
  std::swap(a, out);
}

// The level of a row within its cell (1-based) and the cell (0-based).
void CellLevel(const FactorLevels& f, INT4 level, INT4& cell, INT4& within) {
  // Levels are numbered on through the cells, so the counts of earlier cells are taken off one by
  // one. With counts {2, 3}, level 4 gives cell 1 and within 2. The walk stops at the last cell
  // whatever is left over.
  cell = 0;
  within = level;
  while (cell + 1 < f.cells && within > f.levelCount[static_cast<size_t>(cell)]) within -= f.levelCount[static_cast<size_t>(cell++)];
}

// The coding of factor f for a row: per cell, one column per level but one.
// Effect coding: level k < L of the cell has 1 in column k, the last level -1 in
// every column. Reference coding: the first level is all 0, level k >= 2 has 1 in
// column k - 1.
void FactorCoding(const FactorLevels& f, INT4 level, bool reference, GlmCells& v) {
  INT4 cell = 0, within = 0;
  CellLevel(f, level, cell, within);
  v.values.clear();
  v.ends.clear();
  for (INT4 c = 0; c < f.cells; ++c) {
    const INT4 count = f.levelCount[static_cast<size_t>(c)];
    const size_t base = v.values.size();
    // A cell with one level or none adds no columns, and the clamp keeps the size from going
    // negative.
    v.values.resize(base + static_cast<size_t>(std::max(count - 1, 0)), 0.0);
    v.ends.push_back(v.values.size());
    // Columns of cells the row does not belong to stay 0.
    if (c != cell) continue;
    if (reference) {
      // Level 1 leaves the zeros in place as the reference; level 3 sets the second column of the
      // cell.
      if (within >= 2) v.values[base + static_cast<size_t>(within - 2)] = 1.0;
    } else if (within < count) {
      v.values[base + static_cast<size_t>(within - 1)] = 1.0;
    } else {
      std::fill(v.values.begin() + static_cast<long>(base), v.values.end(), -1.0);
    }
  }
}

// Indicator columns of every level of every cell.
void Indicators(const FactorLevels& f, INT4 level, GlmCells& v) {
  INT4 cell = 0, within = 0;
  CellLevel(f, level, cell, within);
  v.values.clear();
  v.ends.clear();
  for (INT4 c = 0; c < f.cells; ++c) {
    const size_t base = v.values.size();
    // No level is dropped here, unlike in FactorCoding, so each row has a single 1 in the whole
    // vector. With counts {2, 3}, level 4 sets column 3 (from 0).
    v.values.resize(base + static_cast<size_t>(f.levelCount[static_cast<size_t>(c)]), 0.0);
    v.ends.push_back(v.values.size());
    if (c == cell) v.values[base + static_cast<size_t>(within - 1)] = 1.0;
  }
}

}  // namespace

// Tells whether a row would be usable but for having some, not all, of its responses missing.
// first must be the index of the first missing response.
bool MISSPAT(const GlmRun& run, const GlmData& data, INT4 row, INT4 first) {
  const size_t r = static_cast<size_t>(row);
  // Only when the first response is missing can all of them be, so the others are checked just in
  // that case.
  if (first == 0 && std::all_of(data.responses.begin() + 1, data.responses.end(),
                                [r](const std::vector<double>& y) { return mIsMissingValue(y[r]); }))
    return false;
  for (const auto& x : data.covariates)
    if (mIsMissingValue(x[r])) return false;
  for (const auto& f : data.factors)
    if (mIsMissingValue(f[r])) return false;
  if (run.weighted && (mIsMissingValue(data.weights[r]) || data.weights[r] == 0.0)) return false;
  return true;
}

// Works in two passes: the first picks the rows and sums responses and covariates over them, the
// second takes the squared deviations, which need the finished means. Means and standard
// deviations are unweighted even in a weighted fit.
void GLMDATA(GlmRun& run, const GlmData& data) {
  if (!run.error.empty()) return;
  run.used.assign(static_cast<size_t>(run.n), false);
  run.rowsNotUsed = 0;
  run.missingPattern = false;
  run.responseMeans.assign(static_cast<size_t>(run.nr), 0.0);
  run.covariateMeans.assign(static_cast<size_t>(run.nc), 0.0);
  run.covariateSds.assign(static_cast<size_t>(run.nc), 0.0);
  INT4 used = 0;
  for (INT4 i = 0; i < run.n; ++i) {
    const size_t r = static_cast<size_t>(i);
    bool ok = true;
    for (const auto& y : data.responses) ok = ok && !mIsMissingValue(y[r]);
    // This must come before the covariates and factors are checked: here a false ok can only mean
    // a missing response, which is what ends the search for first. One such row settles the flag,
    // so later rows skip the test.
    if (!ok && run.nr >= 2 && !run.missingPattern) {
      INT4 first = 0;
      while (!mIsMissingValue(data.responses[static_cast<size_t>(first)][r])) ++first;
      run.missingPattern = MISSPAT(run, data, i, first);
    }
    for (const auto& x : data.covariates) ok = ok && !mIsMissingValue(x[r]);
    for (const auto& f : data.factors) ok = ok && !mIsMissingValue(f[r]);
    if (run.weighted) {
      const double w = data.weights[r];
      // A negative weight is an error even in a row already ruled out by a missing value. The
      // missing code is tested separately so that it is not reported as a negative weight.
      if (w < 0.0 && !mIsMissingValue(w)) {
        std::string number = std::to_string(i + 1);
        // Pads the row number to five places, so row 12 prints with three blanks before it; longer
        // numbers are left whole.
        if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
        run.error = " * ERROR * Negative weight in row " + number;
        return;
      }
      // A zero weight drops the row and counts it among the rows not used.
      ok = ok && !mIsMissingValue(w) && w != 0.0;
    }
    if (!ok) {
      ++run.rowsNotUsed;
      continue;
    }
    run.used[r] = true;
    ++used;
    for (INT4 k = 0; k < run.nr; ++k) run.responseMeans[static_cast<size_t>(k)] += data.responses[static_cast<size_t>(k)][r];
    for (INT4 c = 0; c < run.nc; ++c) run.covariateMeans[static_cast<size_t>(c)] += data.covariates[static_cast<size_t>(c)][r];
  }
  // This also keeps the divisors used and used - 1 below above zero.
  if (used < 3) {
    run.error = "Not enough data";
    return;
  }
  for (double& m : run.responseMeans) m /= used;
  for (INT4 c = 0; c < run.nc; ++c) {
    double& mean = run.covariateMeans[static_cast<size_t>(c)];
    mean /= used;
    double sum = 0.0;
    for (INT4 i = 0; i < run.n; ++i)
      if (run.used[static_cast<size_t>(i)]) sum += std::pow(data.covariates[static_cast<size_t>(c)][static_cast<size_t>(i)] - mean, 2);
    run.covariateSds[static_cast<size_t>(c)] = std::sqrt(sum / (used - 1));
  }
}

// Derives the nesting structure from the terms alone. mainFactorBit, mainTerm and nestBits are
// parallel arrays with one entry per main-effect term, so they must grow together.
void GLMFACTRM(GlmRun& run) {
  if (!run.error.empty()) return;
  const auto& terms = run.model.terms;
  run.mainFactorBit.clear();
  run.mainTerm.clear();
  run.nestBits.clear();
  run.covNestBits.assign(static_cast<size_t>(run.nc), 0);
  for (size_t t = 0; t < terms.size(); ++t) {
    // A main effect crosses exactly one factor and has no covariate; the factors in all but not in
    // crossed are the ones it is nested in.
    if (std::popcount(static_cast<UINT4>(terms[t].crossed)) != 1 || terms[t].HasCovariates()) continue;
    run.mainFactorBit.push_back(terms[t].crossed);
    run.mainTerm.push_back(static_cast<INT4>(t + 1));
    run.nestBits.push_back(terms[t].all & ~terms[t].crossed);
  }
  for (const ModelTerm& t : terms) {
    if (t.crossed != 0) continue;
    // Only a term in a single covariate, at whatever power, defines that covariate's nesting;
    // products of covariates are passed over. With no crossed factor, all holds just the nesting
    // factors. A later term in the same covariate overwrites an earlier one.
    INT4 only = -1, nonzero = 0;
    for (INT4 c = 0; c < run.nc; ++c)
      if (Power(t, c) != 0) {
        only = c;
        ++nonzero;
      }
    if (nonzero == 1) run.covNestBits[static_cast<size_t>(only)] = t.all;
  }
  // The immediate nesting factors: drop those that come in through the nesting
  // of another nesting factor.
  const auto nestingOf = [&run](INT4 bit) {
    for (size_t k = 0; k < run.mainFactorBit.size(); ++k)
      if (run.mainFactorBit[k] == bit) return run.nestBits[k];
    // A factor without a main-effect term counts as not nested, so it removes nothing from a set.
    return 0;
  };
  // Example: if C is nested in A and B, and B in A, with A = 4 and B = 2, the set is 6. B's own
  // nesting removes 4, which leaves B alone, since B's levels are already numbered across the
  // levels of A.
  const auto reduce = [&](INT4 set) {
    if (std::popcount(static_cast<UINT4>(set)) <= 1) return set;
    INT4 reduced = set;
    for (INT4 bit = 1; bit <= set; bit <<= 1)
      if ((set & bit) != 0) reduced &= ~nestingOf(bit);
    return reduced;
  };
  // The results go to a separate array because nestingOf reads run.nestBits; the full sets must
  // stay in place until every factor and covariate has been reduced.
  std::vector<INT4> reducedNest(run.nestBits.size());
  for (size_t k = 0; k < run.nestBits.size(); ++k) reducedNest[k] = reduce(run.nestBits[k]);
  for (INT4& c : run.covNestBits) c = reduce(c);
  run.nestBits = reducedNest;
}

// Numbers each factor's levels within the cells formed by its nesting factors. A factor waits for
// a later pass until its nesting factors are done, so the order of terms in the model does not
// matter. A nesting factor needs a main-effect term of its own, since only those factors are ever
// marked done.
void GLMLEVELS(GlmRun& run, const GlmData& data) {
  if (!run.error.empty()) return;
  run.levels.assign(static_cast<size_t>(run.nf), FactorLevels{});
  std::vector<bool> done(static_cast<size_t>(run.nf), false);
  for (bool deferred = true; deferred && run.error.empty();) {
    deferred = false;
    for (size_t k = 0; k < run.mainFactorBit.size(); ++k) {
      const INT4 i = FactorOfBit(run, run.mainFactorBit[k]);
      if (done[static_cast<size_t>(i)]) continue;
      std::vector<INT4> nesting;
      for (INT4 j = 0; j < run.nf; ++j)
        if ((run.nestBits[k] & BitOfFactor(run, j)) != 0) nesting.push_back(j);
      if (std::any_of(nesting.begin(), nesting.end(), [&](INT4 j) { return !done[static_cast<size_t>(j)]; })) {
        deferred = true;
        continue;
      }
      // Mixed radix over the nesting factors' levels, the first the most significant.
      FactorLevels& f = run.levels[static_cast<size_t>(i)];
      // A factor that is not nested keeps this single cell, which holds all the used rows.
      f.cells = 1;
      for (INT4 j : nesting) f.cells *= run.levels[static_cast<size_t>(j)].Total();
      std::vector<INT4> cellOf(static_cast<size_t>(run.n), 0);
      for (INT4 r = 0; r < run.n; ++r) {
        if (!run.used[static_cast<size_t>(r)]) continue;
        INT4 cell = 0;
        for (INT4 j : nesting) {
          const FactorLevels& g = run.levels[static_cast<size_t>(j)];
          // Example: nesting factors with 2 and 3 levels, row at levels 2 and 1: the cell goes
          // from 0 to 1 and then to 1 * 3 + 0 = 3, out of 0 to 5.
          cell = cell * g.Total() + g.rowLevels[static_cast<size_t>(r)] - 1;
        }
        cellOf[static_cast<size_t>(r)] = cell;
      }
      f.rowLevels.assign(static_cast<size_t>(run.n), 0);
      f.levelCount.assign(static_cast<size_t>(f.cells), 0);
      // Levels already given out in earlier cells. The same value in two cells makes two levels:
      // with 10, 20 in cell 0 and 10, 30 in cell 1, the second 10 becomes level 3.
      INT4 before = 0;
      bool twoLevels = false;
      for (INT4 c = 0; c < f.cells; ++c) {
        std::vector<double> values;
        for (INT4 r = 0; r < run.n; ++r)
          if (run.used[static_cast<size_t>(r)] && cellOf[static_cast<size_t>(r)] == c)
            values.push_back(data.factors[static_cast<size_t>(i)][static_cast<size_t>(r)]);
        // Sorting sets the order of the levels, by ascending value, and is needed by both unique
        // and lower_bound.
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        for (INT4 r = 0; r < run.n; ++r) {
          if (!run.used[static_cast<size_t>(r)] || cellOf[static_cast<size_t>(r)] != c) continue;
          const double v = data.factors[static_cast<size_t>(i)][static_cast<size_t>(r)];
          f.rowLevels[static_cast<size_t>(r)] =
              before + 1 + static_cast<INT4>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
        }
        f.levelCount[static_cast<size_t>(c)] = static_cast<INT4>(values.size());
        f.values.insert(f.values.end(), values.begin(), values.end());
        const size_t factor = static_cast<size_t>(i);
        // For a factor with texts the data value is itself a position in the text list, counted
        // from 1. Texts are appended in the same order as values, so both share one index.
        if (factor < data.factorTexts.size() && !data.factorTexts[factor].empty())
          for (double code : values) f.texts.push_back(data.factorTexts[factor][static_cast<size_t>(code) - 1]);
        before += static_cast<INT4>(values.size());
        twoLevels = twoLevels || values.size() >= 2;
      }
      // One cell with two levels is enough; other cells of a nested factor may have a single
      // level.
      if (!twoLevels) {
        run.error = nesting.empty() ? "Must have at least 2 factor levels."
                                    : "A nested factor must have at least 2 levels\n        * at some level of the nesting factor.";
        return;
      }
      done[static_cast<size_t>(i)] = true;
    }
  }
}

// Sizes the design before a row is built. Counting is in 64 bits and checked after each term, so
// that p is within the limit before it is narrowed to INT4.
void GLMDCOLS(GlmRun& run) {
  if (!run.error.empty()) return;
  const auto& terms = run.model.terms;
  run.termCols.assign(static_cast<size_t>(run.nt + 2), 0);
  // The constant takes the first column.
  int64_t p = 1;
  for (INT4 t = 0; t < run.nt; ++t) {
    const ModelTerm& term = terms[static_cast<size_t>(t)];
    int64_t cols = 1;
    for (INT4 i = 0; i < run.nf; ++i) {
      if ((term.crossed & BitOfFactor(run, i)) == 0) continue;
      const FactorLevels& f = run.levels[static_cast<size_t>(i)];
      // One column per level less one for each cell: cells with 2 and 3 levels give 5 - 2 = 3
      // columns.
      cols *= f.Total() - f.cells;
    }
    for (INT4 c = 0; c < run.nc; ++c) {
      if (Power(term, c) == 0) continue;
      for (INT4 i = 0; i < run.nf; ++i)
        if ((run.covNestBits[static_cast<size_t>(c)] & BitOfFactor(run, i)) != 0) cols *= run.levels[static_cast<size_t>(i)].Total();
    }
    p += cols;
    if (p >= kColumnLimit) {
      run.error = "Design matrix has too many columns.";
      return;
    }
    run.termCols[static_cast<size_t>(t)] = static_cast<INT4>(cols);
  }
  run.p = static_cast<INT4>(p);
  const INT4 used = run.n - run.rowsNotUsed;
  // Two entries follow the terms: the error and the total degrees of freedom. With 20 used rows
  // and p = 4 they are 16 and 19.
  run.termCols[static_cast<size_t>(run.nt)] = used - run.p;
  run.termCols[static_cast<size_t>(run.nt + 1)] = used - 1;
}

void GLMXROW(const GlmRun& run, const GlmData& data, INT4 row, bool uncentred, std::vector<double>& x,
             std::vector<double>& y, std::vector<double>& centres, const GlmRowCoding& coding) {
  // For single rows; a loop over many rows should pass its own GlmRowWork to the other overload
  // and reuse the buffers.
  GlmRowWork work;
  GLMXROW(run, data, row, uncentred, x, y, centres, coding, work);
}

// Builds the row from left to right: the constant, then each term's columns in model order, with
// column running on across terms. The order must agree with run.termCols, by which other code
// finds a term's columns.
void GLMXROW(const GlmRun& run, const GlmData& data, INT4 row, bool uncentred, std::vector<double>& x,
             std::vector<double>& y, std::vector<double>& centres, const GlmRowCoding& coding, GlmRowWork& work) {
  // The level of factor i for this row: the row's own, or the caller's table.
  const auto level = [&](INT4 i) {
    const size_t f = static_cast<size_t>(i);
    return coding.levels != nullptr ? (*coding.levels)[f][static_cast<size_t>(row)]
                                    : run.levels[f].rowLevels[static_cast<size_t>(row)];
  };
  const size_t r = static_cast<size_t>(row);
  // Scaling by the root of the weight makes the products of two scaled entries carry the full
  // weight.
  const double s = run.weighted ? std::sqrt(data.weights[r]) : 1.0;
  x.assign(static_cast<size_t>(run.p), 0.0);
  centres.assign(static_cast<size_t>(run.p), 0.0);
  x[0] = s;
  size_t column = 1;
  GlmCells& v = work.term;
  for (const ModelTerm& term : run.model.terms) {
    StartCells(v);
    for (INT4 i = 0; i < run.nf; ++i) {
      if ((term.crossed & BitOfFactor(run, i)) == 0) continue;
      FactorCoding(run.levels[static_cast<size_t>(i)], level(i), coding.reference, work.factor);
      CrossInto(v, work.factor, work.crossed);
    }
    // The centre is the mean raised to the power, not the mean of the powers: for a squared
    // covariate with mean 3 and value 5, the column holds 25 - 9 = 16 and the centre is 9.
    double product = 1.0, meanProduct = 1.0;
    bool nestedCovariate = false;
    for (INT4 c = 0; c < run.nc; ++c) {
      const INT4 power = Power(term, c);
      if (power == 0) continue;
      for (INT4 i = 0; i < run.nf; ++i) {
        if ((run.covNestBits[static_cast<size_t>(c)] & BitOfFactor(run, i)) == 0) continue;
        Indicators(run.levels[static_cast<size_t>(i)], level(i), work.factor);
        CrossInto(v, work.factor, work.crossed);
        nestedCovariate = true;
      }
      product *= std::pow(data.covariates[static_cast<size_t>(c)][r], power);
      meanProduct *= std::pow(run.covariateMeans[static_cast<size_t>(c)], power);
    }
    // Only pure covariate columns are centred, and only without weights. Such a term has the
    // single starting value 1, so e can be left out below.
    const bool centre = term.crossed == 0 && !nestedCovariate && !run.weighted;
    for (const double e : v.values) {  // cell by cell, in order
      x[column] = centre ? product - meanProduct : e * product * s;
      if (centre) centres[column] = meanProduct;
      ++column;
    }
  }
  // Adding the centres back restores the raw columns; columns that were not centred have centre 0.
  // No responses are returned in this mode.
  if (uncentred) {
    for (size_t j = 0; j < x.size(); ++j) x[j] += centres[j];
    y.clear();
    return;
  }
  y.resize(static_cast<size_t>(run.nr));
  for (INT4 k = 0; k < run.nr; ++k) {
    const double v = data.responses[static_cast<size_t>(k)][r];
    y[static_cast<size_t>(k)] = run.weighted ? v * s : v - run.responseMeans[static_cast<size_t>(k)];
  }
}

// Folds one used row into R, Z and E, which must be sized and set to their starting values
// beforehand. The centres land in run.centres for GLMMEANROW; they depend only on the covariate
// means, so every row writes the same ones.
void GLMROWADD(GlmRun& run, const GlmData& data, INT4 row, GlmRowWork& work) {
  if (!run.error.empty() || !run.used[static_cast<size_t>(row)]) return;
  std::vector<double>& x = work.full;
  std::vector<double>& y = work.y;
  GLMXROW(run, data, row, false, x, y, run.centres, GlmRowCoding{}, work);
  const INT4 mode = 2;
  const INT4 lr = run.p * (run.p + 1) / 2;
  const INT4 lt = run.nr * (run.nr + 1) / 2;
  const INT4 lcs = run.p + run.nr;
  // The update sets every rotation before it uses it.
  work.cosines.resize(static_cast<size_t>(lcs));
  work.sines.resize(static_cast<size_t>(lcs));
  CHUPDT(mode, x.data(), run.p, y.data(), run.nr, run.R.data(), lr, run.Z.data(), run.E.data(), lt,
         work.cosines.data(), work.sines.data(), lcs);
}

// Shifting a column by a constant adds a multiple of the constant column, which changes only the
// first row of the factor: with 16 rows and centre 5, element (1, j) grows by 20. Call it once,
// after the last row, because a second call would add the shift again. In a weighted fit the
// centres are 0.
void GLMMEANROW(GlmRun& run) {
  if (!run.error.empty() || run.centres.empty()) return;
  const double root = std::sqrt(static_cast<double>(run.n - run.rowsNotUsed));
  // Element (1, j) of the packed factor sits at j(j-1)/2 + 1.
  for (INT4 j = 1; j <= run.p; ++j) run.R[static_cast<size_t>(j * (j - 1) / 2)] += root * run.centres[static_cast<size_t>(j - 1)];
}

// Gives every random term a full set of indicators: two crossed factors with 2 and 3 levels make 6
// columns. Blocks stand side by side in model order, and a term that is not random has width 0.
// Rows not used stay empty.
void GLMRNDIND(const GlmRun& run, const GlmData& data, const std::vector<bool>& random, GlmRandomIndicators& U) {
  const size_t T = run.model.terms.size();
  U.columns = 0;
  U.blockColumns.assign(T, 0);
  U.rows.assign(static_cast<size_t>(run.n), {});
  GlmRowWork work;
  for (INT4 row = 0; row < run.n; ++row) {
    const size_t r = static_cast<size_t>(row);
    if (!run.used[r]) continue;
    const double s = run.weighted ? std::sqrt(data.weights[r]) : 1.0;
    std::vector<double>& out = U.rows[r];
    for (size_t t = 0; t < T; ++t) {
      if (!random[t]) continue;
      StartCells(work.term);
      for (INT4 i = 0; i < run.nf; ++i) {
        if ((run.model.terms[t].crossed & BitOfFactor(run, i)) == 0) continue;
        Indicators(run.levels[static_cast<size_t>(i)], run.levels[static_cast<size_t>(i)].rowLevels[r], work.factor);
        CrossInto(work.term, work.factor, work.crossed);
      }
      const size_t start = out.size();
      // The same weight scaling as in GLMXROW, so indicators and design rows can be folded
      // together.
      for (const double e : work.term.values) out.push_back(e * s);
      U.blockColumns[t] = static_cast<INT4>(out.size() - start);
    }
    U.columns = static_cast<INT4>(out.size());
  }
}

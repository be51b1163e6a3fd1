// The model rows and fitting passes of the factorial analysis (see FactorialRows.h).
#include "doe/compute/FactorialRows.h"

#include <algorithm>

#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace {

// Positions of a model row's parts: the constant, the covariates, the block
// columns, the terms and the centre-point column.
struct RowLayout {
  // With 2 covariates, 3 blocks, 4 terms and a centre-point column, the constant is column 0, the
  // covariates 1 and 2, the blocks 3 and 4, the terms 5 to 8 and the centre column 9. One block or
  // none gives no block column.
  INT4 covariates, blocks, terms;
  bool fitc;
  explicit RowLayout(const FactorialRuns& d)
      : covariates(static_cast<INT4>(d.covariates.size())), blocks(d.blocks > 1 ? d.blocks - 1 : 0),
        terms(static_cast<INT4>(d.terms->size())), fitc(d.fitc) {}
  INT4 FirstBlock() const { return 1 + covariates; }
  INT4 FirstTerm() const { return 1 + covariates + blocks; }
  // Must agree with FactorialRuns::Columns(), which sizes the fit in FITCUBE, while this count
  // sizes the rows added to it.
  INT4 Columns() const { return FirstTerm() + terms + (fitc ? 1 : 0); }
  // The term-status entry of model column k: the status is kept in the order the
  // checks leave (constant, blocks, terms, covariates, centre-point column).
  INT4 StatusIndex(INT4 k) const {
    // With 2 covariates, 2 block columns and 4 terms, covariate column 1 has its status at 2 + 4 +
    // 1 = 7, and the first block column, 3, has it at 3 - 2 = 1.
    if (k >= 1 && k <= covariates) return blocks + terms + k;
    if (IsBlockOrTerm(k)) return k - covariates;
    return k;  // the constant, the centre-point column
  }
  bool IsBlockOrTerm(INT4 k) const { return k >= FirstBlock() && k < FirstTerm() + terms; }
};

// Rotates a single row into the fit in place. The row must have P values in the column order the
// factor has at that moment.
void AddRow(const double* x, const std::vector<double>& y, FactorialFit& fit) {
  CHUPDT(fit.Mode(), x, fit.P, y.data(), fit.NZ, fit.R.data(), static_cast<INT4>(fit.R.size()), fit.Z.data(),
         fit.T.data(), static_cast<INT4>(fit.T.size()), fit.C.data(), fit.S.data(), static_cast<INT4>(fit.C.size()));
}

// The model row minus its centring row, into row.
void CentredRow(const FactorialRuns& d, INT4 units, bool centre, INT4 i, std::vector<double>& row,
                std::vector<double>& y, FactorialRowWork& work) {
  MODELROW(d, units, centre, i, work.centring, row, y, work);
  // The constant, block and centre-point entries of the centring row are 0, so only covariates and
  // terms are shifted.
  for (size_t k = 0; k < row.size(); ++k) row[k] -= work.centring[k];
}

// Each term's factors (0-based, ascending), found once for the runs' terms.
void FindTermFactors(const FactorialRuns& d, FactorialRowWork& work) {
  // The found factors are reused while the list's address and length stay the same. A list changed
  // in place at equal length needs a fresh work object.
  if (work.terms == d.terms && work.termFactors.size() == d.terms->size()) return;
  const INT4 k = static_cast<INT4>(d.factorValues.size());
  work.terms = d.terms;
  work.termFactors.assign(d.terms->size(), {});
  for (size_t t = 0; t < d.terms->size(); ++t)
    for (INT4 f = 0; f < k; ++f)
      if (FactorialTermHas((*d.terms)[t], f + 1, k)) work.termFactors[t].push_back(static_cast<size_t>(f));
}

}  // namespace

void FactorialFit::Clear(INT4 p, INT4 nz) {
  P = p;
  NZ = nz;
  // R is a packed triangle: 4 columns take 4 * 5 / 2 = 10 entries.
  R.assign(static_cast<size_t>(p) * (p + 1) / 2, 0.0);
  Z.assign(static_cast<size_t>(p) * nz, 0.0);
  // With several responses T is a packed triangle too, 6 entries for 3. Otherwise it keeps at
  // least one entry, because Flush hands on T[0].
  T.assign(nz > 1 ? static_cast<size_t>(nz) * (nz + 1) / 2 : static_cast<size_t>(std::max(nz, 1)), 0.0);
  C.assign(static_cast<size_t>(p + nz), 0.0);
  S.assign(static_cast<size_t>(p + nz), 0.0);
}

double CODEVAL(INT4 mode, const std::pair<double, double>& levels, double x) {
  const auto [low, high] = levels;
  if (low == kMissingValue) return x;
  // For levels 10 and 20, the value 15 becomes (30 - 30) / 10 = 0 and 20 becomes 1; the other
  // direction turns 1 into 5 + 15 = 20. Coding needs two different levels, since their difference
  // is the divisor.
  if (mode == 1) return (2 * x - (low + high)) / (high - low);
  return (high - low) / 2 * x + (low + high) / 2;
}

std::vector<double> FactorialCodedFactors(const FactorialRuns& d, INT4 i) {
  std::vector<double> value;
  FactorialCodedFactors(d, i, value);
  return value;
}

void FactorialCodedFactors(const FactorialRuns& d, INT4 i, std::vector<double>& value) {
  const size_t run = static_cast<size_t>(i);
  value.resize(d.factorValues.size());
  for (size_t f = 0; f < value.size(); ++f)
    value[f] = d.textFactor[f] ? (d.factorGroups[f][run] == 1 ? -1.0 : 1.0)
                               : CODEVAL(1, d.levels[f], d.factorValues[f][run]);
}

void MODELROW(const FactorialRuns& d, INT4 units, bool centre, INT4 i, std::vector<double>& centring,
              std::vector<double>& row, std::vector<double>& y) {
  FactorialRowWork work;
  MODELROW(d, units, centre, i, centring, row, y, work);
}

void MODELROW(const FactorialRuns& d, INT4 units, bool centre, INT4 i, std::vector<double>& centring,
              std::vector<double>& row, std::vector<double>& y, FactorialRowWork& work) {
  const RowLayout at(d);
  FindTermFactors(d, work);
  const size_t run = static_cast<size_t>(i);
  row.assign(static_cast<size_t>(at.Columns()), 0.0);
  // Zeros stay wherever no centre is set below, which leaves those columns unchanged when the
  // centring row is subtracted.
  centring.assign(row.size(), 0.0);
  row[0] = 1.0;
  for (INT4 c = 0; c < at.covariates; ++c) {
    row[static_cast<size_t>(1 + c)] = d.covariates[static_cast<size_t>(c)][run];
    centring[static_cast<size_t>(1 + c)] = d.covariateCentres[static_cast<size_t>(c)];
  }
  // Effect coding of the blocks, the last block the reference.
  for (INT4 j = 1; j <= at.blocks; ++j) {
    const INT4 g = d.blockGroup[run];
    // With 3 blocks there are two columns: a run in block 1 gets (1, 0), in block 2 (0, 1) and in
    // block 3 (-1, -1).
    row[static_cast<size_t>(at.FirstBlock() + j - 1)] = g == d.blocks ? -1.0 : g == j ? 1.0 : 0.0;
  }
  const size_t k = d.factorValues.size();
  std::vector<double>& value = work.value;
  std::vector<double>& centreValue = work.centreValue;
  FactorialCodedFactors(d, i, value);
  centreValue.assign(k, 0.0);
  for (size_t f = 0; f < k; ++f) {
    // For uncoded rows the coded value is taken back through uncodedLevels, and the centre is the
    // midpoint of that pair. Text factors keep -1 and 1 with centre 0, as do all factors in coded
    // units.
    if (units == 1 && !d.textFactor[f]) {
      value[f] = CODEVAL(0, d.uncodedLevels[f], value[f]);
      const auto [low, high] = d.uncodedLevels[f];
      centreValue[f] = low == kMissingValue ? 0.0 : (low + high) / 2;
    }
  }
  // Each term is the product of its factors' values (a main effect its factor's).
  for (INT4 t = 0; t < at.terms; ++t) {
    // The centring entry is the product of the centres. For values 20 and 6 with centres 15 and 4,
    // the row has 120 and the centring row 60, so centring leaves 60, not (20 - 15) * (6 - 4) =
    // 10.
    double v = 1.0, c = 1.0;
    for (const size_t f : work.termFactors[static_cast<size_t>(t)]) {
      v *= value[f];
      c *= centreValue[f];
    }
    row[static_cast<size_t>(at.FirstTerm() + t)] = v;
    centring[static_cast<size_t>(at.FirstTerm() + t)] = c;
  }
  if (at.fitc) row.back() = centre ? 1.0 : 0.0;
  y.resize(d.responses.size());
  for (size_t r = 0; r < y.size(); ++r) y[r] = d.responses[r][run] - d.responseOffsets[r];
}

void FITCUBE(const FactorialRuns& d, INT4 units, FactorialFit& fit) {
  // Starts the fit from zero; FITCENTER does not, and adds to what this pass and the checks have
  // left.
  fit.Clear(d.Columns(), static_cast<INT4>(d.responses.size()));
  std::vector<double> row, y;
  FactorialRowWork work;
  FactorialRowBlock block(fit);
  for (INT4 i = 0; i < d.runs; ++i) {
    // Passes over centre points and also runs of missing status, which are not 0 either.
    if (d.status[static_cast<size_t>(i)] != 0.0) continue;
    CentredRow(d, units, false, i, row, y, work);
    block.Add(row.data(), y);
  }
  // Without this the last rows, fewer than a full block, would never reach the factor.
  block.Flush();
}

FactorialRowBlock::FactorialRowBlock(FactorialFit& fit)
    : fit_(fit), single_(fit.NZ != 1 || fit.P > kRowsSideBySideWidest) {
  if (!single_) {
    rows_.resize(kRows * static_cast<size_t>(fit.P));
    responses_.resize(kRows);
  }
}

void FactorialRowBlock::Add(const double* row, const std::vector<double>& y) {
  if (single_) {
    AddRow(row, y, fit_);
    return;
  }
  // The row is copied, so the caller may build the next one in the same buffer.
  std::copy(row, row + fit_.P, rows_.begin() + static_cast<std::ptrdiff_t>(held_ * static_cast<size_t>(fit_.P)));
  responses_[held_] = y[0];
  if (++held_ == kRows) Flush();
}

void FactorialRowBlock::Flush() {
  // An empty block is left alone, so flushing again after a full block or with no rows added does
  // no harm.
  if (held_ == 0) return;
  mAddRowsWithNorm(fit_.R.data(), fit_.P, static_cast<INT4>(held_), rows_.data(), fit_.Z.data(), responses_.data(),
                   fit_.T[0], fit_.C.data(), fit_.S.data());
  held_ = 0;
}

void FITCENTER(const FactorialRuns& d, INT4 units, const std::vector<INT4>& termStatus, FactorialFit& fit) {
  const RowLayout at(d);
  std::vector<double> row, y;
  FactorialRowWork work;
  for (INT4 i = 0; i < d.runs; ++i) {
    if (d.status[static_cast<size_t>(i)] != -1.0) continue;
    CentredRow(d, units, true, i, row, y, work);
    // The order after the checks: constant, blocks, terms, covariates, centre column.
    std::vector<double> ordered;
    ordered.push_back(row[0]);
    ordered.insert(ordered.end(), row.begin() + at.FirstBlock(), row.begin() + at.FirstTerm() + at.terms);
    ordered.insert(ordered.end(), row.begin() + 1, row.begin() + 1 + at.covariates);
    if (at.fitc) ordered.push_back(row.back());
    // Removed columns go to the end: status 1, 2, ... in turn, then -1. The status
    // follows its column wherever it moves.
    std::vector<INT4> status = termStatus;
    // Columns without a status entry count as 0 and stay in place.
    status.resize(ordered.size(), 0);
    const INT4 most = status.empty() ? 0 : *std::max_element(status.begin(), status.end());
    std::vector<INT4> moves;
    // For columns c, b, t1, t2, t3 with status 0, 1, 0, -1, 2, the pass for 1 gives c, t1, t2, t3,
    // b, the pass for 2 gives c, t1, t2, b, t3, and the last one c, t1, b, t3, t2. Columns of
    // equal status keep their order.
    for (INT4 v = 1; v <= most; ++v) moves.push_back(v);
    moves.push_back(-1);
    for (const INT4 v : moves) {
      std::vector<double> kept, moved;
      std::vector<INT4> keptStatus, movedStatus;
      for (size_t j = 0; j < ordered.size(); ++j) {
        (status[j] == v ? moved : kept).push_back(ordered[j]);
        (status[j] == v ? movedStatus : keptStatus).push_back(status[j]);
      }
      kept.insert(kept.end(), moved.begin(), moved.end());
      keptStatus.insert(keptStatus.end(), movedStatus.begin(), movedStatus.end());
      ordered = std::move(kept);
      status = std::move(keptStatus);
    }
    AddRow(ordered.data(), y, fit);
  }
}

std::vector<std::vector<double>> XMATROWS(const FactorialRuns& d, INT4 units, const std::vector<INT4>& termStatus) {
  const RowLayout at(d);
  std::vector<std::vector<double>> matrix;
  std::vector<double> centring, row, y;
  FactorialRowWork work;
  for (INT4 i = 0; i < d.runs; ++i) {
    const double s = d.status[static_cast<size_t>(i)];
    const bool used = s != kMissingValue;
    // The matrix shows the row as built: the centring row is filled but not subtracted here. A run
    // of missing status is never evaluated.
    if (used) MODELROW(d, units, s == -1.0, i, centring, row, y, work);
    std::vector<double> out;
    for (INT4 k = 0; k < at.Columns(); ++k) {
      const INT4 j = at.StatusIndex(k);
      // The choice depends on the column alone, not on the run, so all rows have the same width. A
      // block or term beyond the end of termStatus is kept.
      if (at.IsBlockOrTerm(k) && j < static_cast<INT4>(termStatus.size()) && termStatus[static_cast<size_t>(j)] != 0) continue;
      out.push_back(used ? row[static_cast<size_t>(k)] : kMissingValue);
    }
    matrix.push_back(std::move(out));
  }
  return matrix;
}

// The least-squares means of the factorial analysis (see FactorialMeans.h).
#include "doe/compute/FactorialMeans.h"

#include <cmath>
#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

// Computes least-squares means and their standard errors by evaluating the fitted model at each
// combination of low and high levels of a term's factors. FFMEANSPREP first notes removed terms
// and checks the total size, then takes the covariate means and calls Cell for each cell of the
// CUBE and MEANS terms. Cell builds a model row in the column order that FitColumn describes, and
// FactorialCellSign fixes the order of the cells. Results are appended per response, so position
// alone ties a value to its term and cell.
constexpr int64_t kSizeLimit = 2147000000;

// Takes a 0-based term and gives factor numbers from 1, in increasing order; that order decides
// which bit of a cell number belongs to which factor.
std::vector<INT4> Factors(const FactorialModel& m, INT4 term) {
  std::vector<INT4> out;
  const INT4 k = static_cast<INT4>(m.factors.size());
  for (INT4 f = 1; f <= k; ++f)
    if (FactorialTermHas(m.terms[static_cast<size_t>(term)], f, k)) out.push_back(f);
  return out;
}

// The fit column (0-based) of a model term, -1 when it was removed.
INT4 FitColumn(const FactorialLayout& l, INT4 term) {
  // Columns run constant, covariates, blocks, terms. With one covariate and two block columns, the
  // second fitted term is in column 1 + 1 + 2 + 1 = 5.
  for (size_t j = 0; j < l.terms.size(); ++j)
    if (l.terms[j] == term) return 1 + l.covariates + static_cast<INT4>(l.blockColumns.size() + j);
  return -1;
}

// The flag is set even when BRIEF suppresses the text, and several removed terms give one note.
void Note(bool& printed, INT4 brief, std::initializer_list<const char*> pieces) {
  if (printed) return;
  printed = true;
  if (brief <= 0) return;
  for (const char* p : pieces) mPutText(p);
  OUTLINE();
  mPutLine("");
}

// The mean and standard error of one cell of a term.
void Cell(const FfacOptions& s, const FactorialLayout& l, const FactorialSolution& fit, const std::vector<INT4>& term,
          INT4 cell, std::vector<double>& mean, std::vector<double>& error, const std::vector<double>& covariateMeans) {
  // The block columns keep their 0 in this row.
  const size_t q = static_cast<size_t>(fit.q);
  std::vector<double> x(q, 0.0);
  x[0] = 1.0;
  for (INT4 c = 0; c < l.covariates; ++c) x[static_cast<size_t>(1 + c)] = covariateMeans[static_cast<size_t>(c)];
  for (size_t j = 0; j < l.terms.size(); ++j) {
    const std::vector<INT4> factors = Factors(s.model, l.terms[j]);
    double v = 1.0;
    for (const INT4 f : factors) {
      size_t at = 0;
      while (at < term.size() && term[at] != f) ++at;
      // A model term with a factor outside the requested term contributes 0, the average of its -1
      // and +1. For factors 1 and 2 in cell 1, factor 1 is +1, factor 2 is -1, their interaction
      // is -1, and anything with factor 3 is 0.
      if (at == term.size()) {
        v = 0.0;
        break;
      }
      v *= FactorialCellSign(cell, at);
    }
    x[static_cast<size_t>(1 + l.covariates) + l.blockColumns.size() + j] = v;
  }
  std::vector<double> z = x;
  INT4 info = 0;
  const INT4 transposed = 2;
  // Solves with the transposed triangle, so that the sum of squares of z is the variance of the
  // mean in units of the error variance.
  TRISOL(transposed, fit.R.data(), static_cast<INT4>(fit.R.size()), fit.q, z.data(), info);
  double zz = 0.0;
  for (const double v : z) zz += v * v;
  const INT4 df = fit.ResidualDF();
  for (size_t r = 0; r < fit.coef.size(); ++r) {
    double m = 0.0;
    for (size_t j = 0; j < q; ++j) m += x[j] * fit.coef[r][j];
    mean[r] = m;
    // Without residual degrees of freedom there is no error variance; the mean is still given.
    error[r] = df > 0 ? std::sqrt(fit.ResidualSS(r) / df * zz) : kMissingValue;
  }
}

}  // namespace

// Bit i of the cell number gives the level of the term's factor i, so the first factor changes
// fastest: cell 0 is all low, cell 2 has just the second factor high.
double FactorialCellSign(INT4 cell, size_t i) { return (cell >> i) & 1 ? 1.0 : -1.0; }

FactorialMeans FFMEANSPREP(const FfacOptions& s, const FactorialLayout& layout, const FactorialSolution& fit) {
  FactorialMeans out;
  const size_t nz = s.model.responses.size();
  out.means.assign(nz, {});
  out.errors.assign(nz, {});
  bool meanNote = false, cubeNote = false;
  for (const INT4 entry : s.CUBET)
    if (entry > 0 && FitColumn(layout, entry - 1) < 0)
      Note(cubeNote, s.BRIEF, {"* NOTE * Some of the terms requested", " in CUBE were removed from the", " analysis."});
  int64_t cells = 0;
  for (const INT4 entry : s.MEANT) {
    // A positive entry is a 1-based term with two levels per factor, so three factors give 8
    // cells. A negative entry states its number of cells directly.
    const INT4 count = entry > 0 ? INT4{1} << Factors(s.model, entry - 1).size() : -entry;
    cells += count;
    if (entry > 0 && FitColumn(layout, entry - 1) < 0)
      Note(meanNote, s.BRIEF, {"* NOTE * Some of the terms ", "requested in MEANS were removed ", "from the analysis."});
  }
  // The first test keeps the product in the second within 64 bits.
  if (cells > kSizeLimit || cells * static_cast<int64_t>(nz) > kSizeLimit) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return out;
  }
  const bool printed = s.BRIEF > 0;
  // Returns early with empty lists when nothing is stored or printed; corners then has no entry
  // per response.
  if (s.ISMEAN.empty() && s.ISSTD.empty() && !(printed && (!s.MEANT.empty() || !s.CUBET.empty()))) return out;
  // Each covariate at its mean: the fit's first coefficient rows hold uncentred values.
  std::vector<double> covariateMeans;
  for (INT4 c = 0; c < layout.covariates; ++c) {
    double sum = 0.0, n = 0.0;
    // Rows left out of the fit are empty and must not enter the mean.
    for (const std::vector<double>& x : fit.X)
      if (!x.empty()) sum += x[static_cast<size_t>(1 + c)], n += 1.0;
    covariateMeans.push_back(sum / n);
  }
  std::vector<double> mean(nz), error(nz);
  out.corners.assign(nz, {});
  for (const INT4 entry : s.CUBET) {
    if (!printed || entry <= 0 || FitColumn(layout, entry - 1) < 0) continue;
    const std::vector<INT4> term = Factors(s.model, entry - 1);
    out.cubeTerms.push_back(term);
    for (INT4 cell = 0; cell < (INT4{1} << term.size()); ++cell) {
      Cell(s, layout, fit, term, cell, mean, error, covariateMeans);
      // Corners of successive cubes follow one another, 2 to the number of factors for each entry
      // of cubeTerms.
      for (size_t r = 0; r < nz; ++r) out.corners[r].push_back(mean[r]);
    }
  }
  for (const INT4 entry : s.MEANT) {
    const bool estimated = entry > 0 && FitColumn(layout, entry - 1) >= 0;
    const std::vector<INT4> term = entry > 0 ? Factors(s.model, entry - 1) : std::vector<INT4>{};
    const INT4 count = entry > 0 ? INT4{1} << term.size() : -entry;
    for (INT4 cell = 0; cell < count; ++cell) {
      if (estimated) {
        Cell(s, layout, fit, term, cell, mean, error, covariateMeans);
      } else {
        // Removed terms and negative entries still fill their cells, with missing values, so later
        // terms keep their positions.
        std::fill(mean.begin(), mean.end(), kMissingValue);
        std::fill(error.begin(), error.end(), kMissingValue);
      }
      for (size_t r = 0; r < nz; ++r) {
        out.means[r].push_back(mean[r]);
        out.errors[r].push_back(error[r]);
      }
    }
  }
  return out;
}

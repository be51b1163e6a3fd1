// Quadratic columns and the common term order (see QuadraticColumn.h).
#include "doe/optimize/QuadraticColumn.h"

#include <algorithm>
#include <cmath>

#include "qvxmessages.h"

namespace {
constexpr size_t kFactorsRow = 0;  // element of row 1
constexpr size_t kBlocksRow = 1;
constexpr size_t kFirstFactorRow = 3;

// Block counts 0 and 1 give the same layout: one row for the constant and no block effects.
INT4 EffectiveBlocks(INT4 b) { return b < 1 ? 1 : b; }

// The position of column c in the ascending list.
INT4 PositionOf(const std::vector<INT4>& common, INT4 c) {
  // Gives the true position only when c is in the list; for an absent c it is the insertion point,
  // which belongs to another factor or lies past the end.
  return static_cast<INT4>(std::lower_bound(common.begin(), common.end(), c) - common.begin());
}
}  // namespace

INT4 mQuadTermCount(INT4 k) { return 1 + 2 * k + k * (k - 1) / 2; }

// p * k - p * (p + 1) / 2 counts the pairs whose first factor comes before p. For k = 3, pair
// (1,2) gives 7 + 3 - 1 + 0 = 9, the last of 10 terms.
INT4 mQuadCrossPosition(INT4 k, INT4 p, INT4 q) { return 2 * k + 1 + p * k - p * (p + 1) / 2 + (q - p - 1); }

INT4 mQuadColumnLength(INT4 f, INT4 b) { return f + 3 + EffectiveBlocks(b) + 2 * f + f * (f - 1) / 2; }

INT4 mQuadColumnCheck(std::span<const double> values) {
  if (values.empty()) return msg::kQuadraticLength;
  const double fv = values[kFactorsRow];
  // Written as a negated range so that NaN, which fails each comparison, is refused too. A
  // fraction such as 9.5 passes and counts as 9.
  if (!(fv >= 1.0 && fv < kQuadMostFactors + 1.0)) return msg::kQuadraticFactors;
  if (values.size() < 2) return msg::kQuadraticLength;
  const double bv = values[kBlocksRow];
  if (!(bv > -1.0 && bv < kQuadMostBlocks + 1.0)) return msg::kQuadraticBlocks;
  const INT4 f = static_cast<INT4>(fv), b = static_cast<INT4>(bv);
  // The exact length must hold before the loop below, which reads f factor rows without further
  // bounds checks.
  if (values.size() != static_cast<size_t>(mQuadColumnLength(f, b))) return msg::kQuadraticLength;
  std::vector<INT4> seen;
  for (INT4 j = 0; j < f; ++j) {
    const double c = values[kFirstFactorRow + static_cast<size_t>(j)];
    if (!(c >= 1.0 && c <= kQuadMostColumn) || c != std::floor(c)) return msg::kNoDataInColumn;
    const INT4 column = static_cast<INT4>(c);
    // Two equal factors would share one position in mQuadCoefficients, and the later coefficient
    // would overwrite the earlier.
    if (std::find(seen.begin(), seen.end(), column) != seen.end()) return msg::kQuadraticFactors;
    seen.push_back(column);
  }
  return 0;
}

std::vector<INT4> mQuadFactors(std::span<const double> values) {
  const INT4 f = static_cast<INT4>(values[kFactorsRow]);
  std::vector<INT4> factors(static_cast<size_t>(f));
  for (INT4 j = 0; j < f; ++j) factors[static_cast<size_t>(j)] = static_cast<INT4>(values[kFirstFactorRow + static_cast<size_t>(j)]);
  return factors;
}

void mQuadJoinFactors(std::span<const double> values, std::vector<INT4>& common) {
  for (INT4 c : mQuadFactors(values))
    if (std::find(common.begin(), common.end(), c) == common.end()) common.push_back(c);
  // PositionOf searches by halves, so the list must be ascending before coefficients are placed.
  std::sort(common.begin(), common.end());
}

std::vector<double> mQuadCoefficients(std::span<const double> values, const std::vector<INT4>& common) {
  const INT4 k = static_cast<INT4>(common.size());
  std::vector<double> coef(static_cast<size_t>(mQuadTermCount(k)), 0.0);
  const std::vector<INT4> factors = mQuadFactors(values);
  const INT4 f = static_cast<INT4>(factors.size());
  const INT4 b = static_cast<INT4>(values[kBlocksRow]);
  std::vector<INT4> pos(factors.size());
  for (INT4 j = 0; j < f; ++j) pos[j] = PositionOf(common, factors[j]);
  size_t row = kFirstFactorRow + static_cast<size_t>(f);  // the constant
  coef[0] = values[row];
  // Steps over the constant and the block effects together: 1 row for b = 0 or 1, 3 rows for b =
  // 3.
  row += static_cast<size_t>(EffectiveBlocks(b));
  for (INT4 j = 0; j < f; ++j) coef[static_cast<size_t>(1 + pos[j])] = values[row++];
  for (INT4 j = 0; j < f; ++j) coef[static_cast<size_t>(1 + k + pos[j])] = values[row++];
  for (INT4 j = 0; j < f; ++j)
    for (INT4 l = j + 1; l < f; ++l) {
      // The model's own order may run against the common one, while mQuadCrossPosition needs p <
      // q. Factors 7, 3 over common 3, 7 have positions 1, 0, swapped here to reach term 5.
      const INT4 pa = std::min(pos[j], pos[l]), pc = std::max(pos[j], pos[l]);
      coef[static_cast<size_t>(mQuadCrossPosition(k, pa, pc))] = values[row++];
    }
  return coef;
}

// The caller provides room for mQuadTermCount(k) terms. The order matches mQuadCoefficients, so
// the sum of products of the two lists is the prediction.
void mQuadTerms(std::span<const double> x, std::span<double> terms) {
  const INT4 k = static_cast<INT4>(x.size());
  terms[0] = 1.0;
  for (INT4 p = 0; p < k; ++p) {
    terms[static_cast<size_t>(1 + p)] = x[p];
    terms[static_cast<size_t>(1 + k + p)] = x[p] * x[p];
  }
  size_t t = static_cast<size_t>(2 * k + 1);
  for (INT4 p = 0; p < k; ++p)
    for (INT4 q = p + 1; q < k; ++q) terms[t++] = x[p] * x[q];
}

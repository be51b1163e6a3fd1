// The row loops of LET's commonest operations, two rows at a time in SSE2 registers
// with no branch per row: the missing-value count of written rows, +, -, * and
// ABSO, SQRT and negation. Each gives, bit for bit, what the plain loop gives,
// and raises no floating-point flag that loop does not: where an operand is
// missing, the arithmetic runs on a neutral value (0 for + and -, 1 for *, 0 for
// SQRT) and the result is then replaced by the missing value.
#pragma once
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "datacmd/LetLanguage.h"

namespace letrows {

// Rows are written in blocks of this many and each block counted while it is still
// in the fastest cache.
constexpr INT4 kBlock = 1024;

inline __m128d Select(__m128d mask, __m128d yes, __m128d no) {
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// Adds the missing values among r[0..n) to the count, and whether any lies beyond
// the big-value limit.
inline void CountRows(LetMissingCount& count, const double* r, INT4 n) {
  const __m128d m = _mm_set1_pd(kMissingValue), big = _mm_set1_pd(count.big);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX));
  __m128i found = _mm_setzero_si128();
  __m128d far = _mm_setzero_pd();
  INT4 i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128d v = _mm_loadu_pd(r + i);
    const __m128d missing = _mm_cmpeq_pd(v, m);
    found = _mm_sub_epi64(found, _mm_castpd_si128(missing));
    far = _mm_or_pd(far, _mm_andnot_pd(missing, _mm_cmpgt_pd(_mm_and_pd(v, magnitude), big)));
  }
  alignas(16) int64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
  count.missing += static_cast<INT4>(lanes[0] + lanes[1]);
  count.beyond = count.beyond || _mm_movemask_pd(far) != 0;
  for (; i < n; ++i) count.Add(r[i]);
}

// r[i] = x op y, or the missing value when either is, for op 1 (+), 2 (-) or 3 (*);
// a step of 0 repeats an operand's one value.
template <int Op>
void ArithmeticRows(const double* a, INT4 sa, const double* b, INT4 sb, double* r, INT4 n) {
  const __m128d m = _mm_set1_pd(kMissingValue);
  const __m128d neutral = _mm_set1_pd(Op == 3 ? 1.0 : 0.0);
  auto rows = [&](__m128d x, __m128d y) {
    const __m128d mx = _mm_cmpeq_pd(x, m), my = _mm_cmpeq_pd(y, m);
    x = Select(mx, neutral, x);
    y = Select(my, neutral, y);
    const __m128d value = Op == 1 ? _mm_add_pd(x, y) : Op == 2 ? _mm_sub_pd(x, y) : _mm_mul_pd(x, y);
    return Select(_mm_or_pd(mx, my), m, value);
  };
  INT4 i = 0;
  if (sa == 1 && sb == 1) {
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(r + i, rows(_mm_loadu_pd(a + i), _mm_loadu_pd(b + i)));
  } else if (sa == 1) {
    const __m128d y = _mm_set1_pd(b[0]);
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(r + i, rows(_mm_loadu_pd(a + i), y));
  } else if (sb == 1) {
    const __m128d x = _mm_set1_pd(a[0]);
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(r + i, rows(x, _mm_loadu_pd(b + i)));
  }
  for (; i < n; ++i) _mm_store_sd(r + i, rows(_mm_set_sd(a[i * sa]), _mm_set_sd(b[i * sb])));
}

// r[i] = |x|, -x (negate) or the missing value when x is missing (x >= the missing value).
inline void SignRows(const double* x, INT4 step, INT4 n, double* r, bool negate) {
  const __m128d m = _mm_set1_pd(kMissingValue);
  const __m128d bits = _mm_castsi128_pd(_mm_set1_epi64x(negate ? INT64_MIN : INT64_MAX));
  auto rows = [&](__m128d v) {
    const __m128d value = negate ? _mm_xor_pd(v, bits) : _mm_and_pd(v, bits);
    return Select(_mm_cmpge_pd(v, m), m, value);
  };
  INT4 i = 0;
  if (step == 1)
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(r + i, rows(_mm_loadu_pd(x + i)));
  for (; i < n; ++i) _mm_store_sd(r + i, rows(_mm_set_sd(x[i * step])));
}

// r[i] = the square root of x, the missing value when x is missing or negative; the
// negative values (warning 8) are counted.
inline void SquareRootRows(const double* x, INT4 step, INT4 n, double* r, INT4& negative) {
  const __m128d m = _mm_set1_pd(kMissingValue), zero = _mm_setzero_pd();
  __m128i below = _mm_setzero_si128();
  auto rows = [&](__m128d v) {
    const __m128d missing = _mm_cmpge_pd(v, m), minus = _mm_cmplt_pd(v, zero);
    below = _mm_sub_epi64(below, _mm_castpd_si128(minus));
    const __m128d root = _mm_sqrt_pd(Select(minus, zero, v));
    return Select(_mm_or_pd(missing, minus), m, root);
  };
  INT4 i = 0;
  if (step == 1)
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(r + i, rows(_mm_loadu_pd(x + i)));
  for (; i < n; ++i) {
    // One row alone: the other lane holds 0, which counts as nothing.
    _mm_store_sd(r + i, rows(_mm_set_sd(x[i * step])));
  }
  alignas(16) int64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), below);
  negative += static_cast<INT4>(lanes[0] + lanes[1]);
}

// Runs fill(first, last) over the rows in blocks and counts each block's results
// when the count is wanted.
template <class Fill>
void InBlocks(double* r, INT4 n, LetMissingCount& count, Fill fill) {
  for (INT4 first = 0; first < n; first += kBlock) {
    const INT4 last = std::min(n, first + kBlock);
    fill(first, last);
    if (count.wanted) CountRows(count, r + first, last - first);
  }
}

}  // namespace letrows

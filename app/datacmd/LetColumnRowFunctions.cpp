// The LET column functions (one number from all rows), the row functions (one
// number per row from several arguments) and the rounding functions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <functional>
#include <optional>
#include <vector>

#include "compute/NumericUtils.h"
#include "kernels/SortKernels.h"
#include "compute/VariableAccess.h"
#include "datacmd/LetLanguage.h"
#include "stats/basic/columns/ColumnDataKind.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "worksheet/VariableRef.h"

namespace {

LetState& St() { return mLetState(); }

constexpr double kLargestStart = -1.234E+30;
constexpr double kSmallestStart = 1.234E+30;
constexpr double kRoundLimit = 2147000000.0;
constexpr INT4 kMaxDecimals = 9;

double* Out(LetView& result, WorkArea& WORK) { return result.first == 0 ? &result.scalar : WORK.Words(result.first); }

bool BlankRow(const LetView& view, INT4 i, const WorkArea& WORK) {
  const char* text = view.TextRow(WORK, i);
  for (INT4 k = 0; k < view.width; ++k)
    if (text[k] != ' ') return false;
  return true;
}

// DTYP: the kind of data of its argument.
double DataType(const LetView& operand, INT4 argumentKind, INT4 argumentNumber, WorkArea& WORK) {
  if (argumentKind == 1) return 0.0;  // a text literal
  if (argumentKind == VT_CONST && mIsConstText(argumentNumber)) return 0.0;
  if (argumentKind == VT_CONST || argumentKind == VT_COL) return CSARGKIND(argumentKind, argumentNumber, WORK);
  if (operand.IsText()) return 0.0;
  const double m = LetMissing();
  const double* x = operand.Numbers(WORK);
  for (INT4 i = 0; i < operand.length; ++i) {
    const double v = x[i * operand.step];
    if (v != m && std::fabs(v - LetRound(v)) > 0.01) return 1.0;
  }
  return 2.0;
}

// The rounding functions: ROUND, CEIL and FLOOR of the values to d decimals.
void LETROUND(INT4 v, LetView* args, INT4 count, LetView& result, WorkArea& WORK) {
  double d = 0.0;
  if (count > 2) {
    LETERR(14, sev::kSevere);
    return;
  }
  if (count == 2) {
    if (args[1].length != 1) {
      LETERR(14, sev::kSevere);
      return;
    }
    d = args[1].Numbers(WORK)[0];
    if (!(d < kMaxDecimals) || std::fabs(d - LetRound(d)) > 0.01) {
      LETERR(40, sev::kSevere);
      return;
    }
    d = LetRound(d);
  }
  const LetView& values = args[0];
  if (!LetTakeResult(args, count, values.length, 0, false, result, WORK)) return;
  INT4 warning = 0;
  const double scale = LETPOWER(10.0, d, warning);
  const double m = LetMissing();
  const double* x = values.Numbers(WORK);
  double* r = Out(result, WORK);
  INT4 bounds = 0;
  for (INT4 i = 0; i < result.length; ++i) {
    const double value = x[i * values.step];
    if (value >= m) {
      r[i] = m;
      continue;
    }
    if (scale == 0.0) {  // so many negative decimals that the scale is 0: the division fails
      ++bounds;
      r[i] = m;
      continue;
    }
    const double y = value * scale;
    if (!(std::fabs(y) <= kRoundLimit)) {
      r[i] = m;
      continue;
    }
    double whole = 0.0;
    if (v == 12) whole = LetRound(y);
    else if (v == 13) whole = ICEIL(y);
    else whole = IFLOOR(y);
    r[i] = whole / scale;
  }
  LETERRN(15, sev::kNote, bounds);
}

// RCOUNT to RSSQ: for each row the values of the arguments that reach it.
void LETROWFN(INT4 v, LetView* args, INT4 count, LetView& result, WorkArea& WORK) {
  INT4 n = 0;
  for (INT4 k = 0; k < count; ++k) n = std::max(n, args[k].length);
  if (!LetTakeResult(args, count, n, 0, false, result, WORK)) return;
  const double m = LetMissing();
  std::vector<const double*> data(static_cast<size_t>(count));
  for (INT4 k = 0; k < count; ++k) data[static_cast<size_t>(k)] = args[k].Numbers(WORK);
  std::vector<double> present;
  double* r = Out(result, WORK);
  for (INT4 i = 0; i < n; ++i) {
    present.clear();
    INT4 contributing = 0;
    for (INT4 k = 0; k < count; ++k) {
      const LetView& arg = args[k];
      if (arg.length != 1 && arg.length <= i) continue;
      ++contributing;
      const double x = data[static_cast<size_t>(k)][arg.length == 1 ? 0 : i * arg.step];
      if (x < m) present.push_back(x);
    }
    const INT4 np = static_cast<INT4>(present.size());
    double sum = 0.0, ssq = 0.0;
    double smallest = kSmallestStart, largest = kLargestStart;
    for (double x : present) {
      sum += x;
      ssq += x * x;
      smallest = std::min(smallest, x);
      largest = std::max(largest, x);
    }
    double value = m;
    switch (v) {
      case 1: value = contributing; break;
      case 2: value = np; break;
      case 3: value = contributing - np; break;
      case 4: value = np > 0 ? sum : m; break;
      case 5: value = np > 0 ? sum / np : m; break;
      case 6:
        if (np > 1) {
          const double mean = sum / np;
          double squares = 0.0;
          for (double x : present) squares += (x - mean) * (x - mean);
          value = std::sqrt(squares / (np - 1));
        }
        break;
      case 7: value = np == 0 ? m : np == 1 ? present[0] : colcmd::mMedianBySelection(present.data(), np); break;
      case 8: value = np > 0 ? smallest : m; break;
      case 9: value = np > 0 ? largest : m; break;
      case 10: value = np >= 2 ? largest - smallest : m; break;
      case 11: value = np > 0 ? ssq : m; break;
      default: LetCheck("420500"); return;
    }
    r[i] = value;
  }
}

}  // namespace

double LETCOLFN(const INT4& function, const LetView& operand, const INT4& argumentKind, const INT4& argumentNumber,
                WorkArea& WORK) {
  const double m = LetMissing();
  const INT4 rows = operand.length;
  if (function == 41) return DataType(operand, argumentKind, argumentNumber, WORK);
  if (function == 31) return rows;
  if (operand.IsText()) {
    // A text column counts its nonblank rows; no other statistic has a value.
    INT4 n = 0;
    for (INT4 i = 1; i <= rows; ++i)
      if (!BlankRow(operand, i, WORK)) ++n;
    switch (function) {
      case 32: case 38: return 0.0;
      case 39: return n;
      case 40: return rows - n;
      case 33: case 34: case 35: case 36: case 37: return m;
      default: LetCheck("401100"); return m;
    }
  }
  // Each function makes only the passes it needs over the present values; sums run
  // in row order, as they always have.
  const double* x = operand.Numbers(WORK);
  const INT4 step = operand.step;
  auto count = [&] {
    INT4 n = 0;
    for (INT4 i = 0; i < rows; ++i) n += x[i * step] != m ? 1 : 0;
    return n;
  };
  auto sum = [&](INT4& n) {
    double total = 0.0;
    n = 0;
    for (INT4 i = 0; i < rows; ++i) {
      const double v = x[i * step];
      if (v == m) continue;
      ++n;
      total += v;
    }
    return total;
  };
  // MAX and MIN: the largest or smallest present value, missing when none is. A
  // column is read two rows at a time into sixteen independent running extremes
  // (eight pairs: with four, each comparison still waited on the one before it in
  // its pair), and no branch depends on the data; a missing value enters as the
  // start value, which never replaces an extreme. `pairwise` is beyond on both
  // halves of a pair, with the same answer for a NaN (the extreme kept). Equal
  // extremes that differ (0 and -0), and an extreme that is the start value itself,
  // are settled by the plain pass in row order.
  auto extreme = [&](auto beyond, auto pairwise, double start) {
    auto take = [&](double best, double v) { return beyond(v, best) ? v : best; };
    auto ordered = [&] {
      double best = start;
      INT4 n = 0;
      for (INT4 i = 0; i < rows; ++i) {
        const double v = x[i * step];
        const bool present = v != m;
        n += present ? 1 : 0;
        best = present ? take(best, v) : best;
      }
      return n > 0 ? best : m;
    };
    if (step != 1) return ordered();
    constexpr INT4 kPairs = 8;
    const __m128d missing = _mm_set1_pd(m), startPair = _mm_set1_pd(start);
    __m128d lane[kPairs];
    for (__m128d& pair : lane) pair = startPair;
    INT4 i = 0;
    for (; i + 2 * kPairs <= rows; i += 2 * kPairs)
      for (INT4 k = 0; k < kPairs; ++k) {
        const __m128d v = _mm_loadu_pd(x + i + 2 * k);
        const __m128d present = _mm_cmpneq_pd(v, missing);
        lane[k] = pairwise(_mm_or_pd(_mm_and_pd(present, v), _mm_andnot_pd(present, startPair)), lane[k]);
      }
    double best = start;
    for (const __m128d pair : lane) {
      double two[2];
      _mm_storeu_pd(two, pair);
      best = take(take(best, two[0]), two[1]);
    }
    for (; i < rows; ++i) best = take(best, x[i] != m ? x[i] : start);
    return best == 0.0 || best == start ? ordered() : best;
  };
  // _mm_max_pd(v, best) is v > best ? v : best on each half, as std::greater takes it.
  auto largestPair = [](__m128d v, __m128d best) { return _mm_max_pd(v, best); };
  auto smallestPair = [](__m128d v, __m128d best) { return _mm_min_pd(v, best); };
  switch (function) {
    case 32: {
      INT4 n = 0;
      return sum(n);
    }
    case 33: {
      INT4 n = 0;
      const double total = sum(n);
      return n > 0 ? total / n : m;
    }
    case 34: {
      INT4 n = 0;
      const double total = sum(n);
      if (n < 2) return m;
      const double mean = total / n;
      double squares = 0.0;
      for (INT4 i = 0; i < rows; ++i) {
        const double v = x[i * step];
        if (v != m) squares += (v - mean) * (v - mean);
      }
      return std::sqrt(squares / (n - 1));
    }
    case 35: {
      // The values are gathered above the top of the work area, whose pages are kept
      // committed between commands, when it has the room: fresh heap pages cost far
      // more to touch than the selection itself. Otherwise they go to the heap.
      std::optional<colcmd::Scratch> scratch;
      if (WRKFRE(WORK) > rows + 2) scratch.emplace(rows, kWorkDoubles, WORK);
      std::vector<double> heap;
      double* values = nullptr;
      if (scratch && scratch->ok()) {
        values = scratch->doubles();
      } else {
        heap.resize(static_cast<size_t>(rows));
        values = heap.data();
      }
      size_t n = 0;
      for (INT4 i = 0; i < rows; ++i)
        if (x[i * step] != m) values[n++] = x[i * step];
      return n == 0 ? m : colcmd::mMedianBySelection(values, static_cast<INT4>(n));
    }
    case 36: return extreme(std::greater<>(), largestPair, kLargestStart);
    case 37: return extreme(std::less<>(), smallestPair, kSmallestStart);
    case 38: {
      double ssq = 0.0;
      for (INT4 i = 0; i < rows; ++i) {
        const double v = x[i * step];
        if (v != m) ssq += v * v;
      }
      return ssq;
    }
    case 39: return count();
    case 40: return rows - count();
    default:
      LetCheck("401100");
      return m;
  }
}

void LETROWAR(const INT4& function, LetOperandStack& stack, WorkArea& WORK) {
  INT4 mark = stack.count - 1;
  while (mark >= 0 && stack.entries[mark].kind != kOperandArgMark) --mark;
  const INT4 count = stack.count - mark - 1;
  if (mark < 0 || count < 1) {
    LetCheck("410300");
    return;
  }
  std::vector<LetView> args(static_cast<size_t>(count));
  for (INT4 k = 0; k < count; ++k)
    if (!LETOPND(stack.entries[mark + 1 + k], false, args[static_cast<size_t>(k)], WORK)) return;
  for (const LetView& arg : args) {
    if (arg.length > 0 && arg.IsText()) {
      LETERR(37, sev::kSevere);
      return;
    }
    if (arg.length < 1) {
      LETERRAT(9, sev::kSevere, arg.position, arg.line);
      return;
    }
  }
  LetView result;
  if (function >= 12 && function <= 14) LETROUND(function, args.data(), count, result, WORK);
  else LETROWFN(function, args.data(), count, result, WORK);
  if (St().fatalErrors > 0) return;
  LetFinishOperands(args.data(), count, WORK);
  LetReplaceOperands(stack, count + 1, result, St().position, St().line);
  St().lastOperation = 0;
}

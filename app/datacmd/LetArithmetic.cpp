// The LET operators: arithmetic, MOD and IGAM, the guarded power, the numeric
// logical operators and comparisons, and the comparisons of texts.
//
// Each kernel reads row i of its operands and writes row i of the result; a
// one-row operand (step 0) stands for every row. The result may occupy the storage
// of an operand read in step with it, so a row is always read before it is written.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "kernels/SpecialFunctions.h"
#include "datacmd/LetLanguage.h"
#include "datacmd/LetRowKernels.h"
#include "compute/TextCompare.h"

namespace {

constexpr INT4 kCompareLength = 121;  // texts are compared padded to this length

double* Out(LetView& result, WorkArea& WORK) { return result.first == 0 ? &result.scalar : WORK.Words(result.first); }

// r[i] = f(a[i], b[i]) for the n rows, with the one-row cases unrolled so that the
// common loops run over consecutive words.
template <class F>
void ApplyRows(const double* a, INT4 sa, const double* b, INT4 sb, double* r, INT4 n, F f) {
  if (sa == 1 && sb == 1) {
    for (INT4 i = 0; i < n; ++i) r[i] = f(a[i], b[i]);
  } else if (sa == 1) {
    const double y = b[0];
    for (INT4 i = 0; i < n; ++i) r[i] = f(a[i], y);
  } else if (sb == 1) {
    const double x = a[0];
    for (INT4 i = 0; i < n; ++i) r[i] = f(x, b[i]);
  } else {
    const double value = f(a[0], b[0]);
    for (INT4 i = 0; i < n; ++i) r[i] = value;
  }
}

// ApplyRows in blocks, the results' missing values counted.
template <class F>
void Apply(const double* a, INT4 sa, const double* b, INT4 sb, double* r, INT4 n, LetMissingCount& count, F f) {
  letrows::InBlocks(r, n, count, [&](INT4 first, INT4 last) {
    ApplyRows(a + first * sa, sa, b + first * sb, sb, r + first, last - first, f);
  });
}

// +, - or * (op 1 to 3) over the rows in blocks, the results' missing values counted.
template <int Op>
void Arithmetic(const double* a, INT4 sa, const double* b, INT4 sb, double* r, INT4 n, LetMissingCount& count) {
  letrows::InBlocks(r, n, count, [&](INT4 first, INT4 last) {
    letrows::ArithmeticRows<Op>(a + first * sa, sa, b + first * sb, sb, r + first, last - first);
  });
}

// The largest magnitude of the non-missing values of a view.
double LargestMagnitude(const LetView& view, const WorkArea& WORK) {
  const double missing = LetMissing();
  const double* v = view.Numbers(WORK);
  const INT4 n = view.step == 0 ? 1 : view.length;
  double largest = 0.0;
  for (INT4 i = 0; i < n; ++i)
    if (v[i] != missing) largest = std::max(largest, std::fabs(v[i]));
  return largest;
}

bool IsFalse(double v, double largest) { return std::fabs(v) <= (kLetShare * largest + std::fabs(v)) * kLetTolerance; }

}  // namespace

double LETPOWER(const double& a, const double& b, INT4& warning) {
  warning = 0;
  if (b == 0.0) return 1.0;
  if (a == 0.0) {
    if (b > 0.0) return 0.0;
    warning = 15;
    return LetMissing();
  }
  const double t = b * std::log(std::fabs(a));
  if (t >= kLetExpLimit) {
    warning = 15;
    return LetMissing();
  }
  if (t < -kLetExpLimit) return 0.0;
  if (a > 0.0) return std::pow(a, b);  // e to the t, formed without the rounding of the logarithm
  const double r = LetRound(b);
  if (std::fabs(b - r) <= kLetTolerance) return std::pow(a, r);
  warning = 8;
  return LetMissing();
}

void LETBINOP(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK) {
  const double m = LetMissing();
  const double* a = left.Numbers(WORK);
  const double* b = right.Numbers(WORK);
  const INT4 sa = left.step;
  const INT4 sb = right.step;
  double* r = Out(result, WORK);
  const INT4 n = result.length;
  INT4 bounds = 0;    // warning 15
  INT4 negative = 0;  // warning 8
  LetMissingCount count = LetCountedResult();
  bool counted = true;  // MOD's own loop counts nothing
  switch (operation) {
    case 1: Arithmetic<1>(a, sa, b, sb, r, n, count); break;  // x + y, missing when either is
    case 2: Arithmetic<2>(a, sa, b, sb, r, n, count); break;  // x - y
    case 3: Arithmetic<3>(a, sa, b, sb, r, n, count); break;  // x * y
    case 4:
      Apply(a, sa, b, sb, r, n, count, [m, &bounds](double x, double y) {
        if (x == m || y == m) return m;
        if (y == 0.0) {
          ++bounds;
          return m;
        }
        return x / y;
      });
      break;
    case 5:
      Apply(a, sa, b, sb, r, n, count, [m, &bounds, &negative](double x, double y) {
        if (x == m || y == m) return m;
        INT4 warning = 0;
        const double value = LETPOWER(x, y, warning);
        if (warning == 15) ++bounds;
        if (warning == 8) ++negative;
        return value;
      });
      break;
    case 6: {
      // MOD: both arguments must be whole numbers; the first that is not stops the
      // statement.
      counted = false;
      for (INT4 i = 0; i < n; ++i) {
        const double x = a[i * sa];
        const double y = b[i * sb];
        if (x == m || y == m) {
          r[i] = m;
          continue;
        }
        const double rx = LetRound(x);
        const double ry = LetRound(y);
        if (std::fabs(x - rx) > kLetTolerance || std::fabs(y - ry) > kLetTolerance) {
          LETERR(27, sev::kSevere);
          return;
        }
        if (ry == 0.0) {
          ++bounds;
          r[i] = m;
          continue;
        }
        r[i] = std::fmod(rx, ry) + 0.0;  // the sign of the first argument; no negative zero
      }
      break;
    }
    case 7:
      Apply(a, sa, b, sb, r, n, count, [m](double x, double p) {
        if (x == m || p == m) return m;
        if (x == 0.0 && p > 0.0) return 0.0;
        INT4 fault = 0;
        if (p <= 0.0 || x < 0.0) return m;
        const double value = GAMINC(x, p, fault);
        return fault != 0 ? m : value;
      });
      break;
    default:
      LetCheck("201500");
      return;
  }
  if (counted) LetNoteMissing(result, count);
  LETERRN(15, sev::kNote, bounds);
  LETERRN(8, sev::kNote, negative);
}

void LETLOGIC(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK) {
  const double m = LetMissing();
  const double largestA = LargestMagnitude(left, WORK);
  const double largestB = LargestMagnitude(right, WORK);
  const double share = kLetShare * std::max(largestA, largestB);
  const double* a = left.Numbers(WORK);
  const double* b = right.Numbers(WORK);
  double* r = Out(result, WORK);
  auto tolerance = [share](double x, double y) { return (std::max(std::fabs(x), std::fabs(y)) + share) * kLetTolerance; };
  LetMissingCount count = LetCountedResult();
  switch (operation) {
    case 1:  // OR
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x != m && y != m) return IsFalse(x, largestA) && IsFalse(y, largestB) ? 0.0 : 1.0;
        if (x == m && y != m && !IsFalse(y, largestB)) return 1.0;
        if (y == m && x != m && !IsFalse(x, largestA)) return 1.0;
        return m;
      });
      break;
    case 2:  // AND
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x != m && y != m) return IsFalse(x, largestA) || IsFalse(y, largestB) ? 0.0 : 1.0;
        if (x == m && y != m && IsFalse(y, largestB)) return 0.0;
        if (y == m && x != m && IsFalse(x, largestA)) return 0.0;
        return m;
      });
      break;
    case 3:  // EQ
      Apply(a, left.step, b, right.step, r, result.length, count,
            [=](double x, double y) { return std::fabs(x - y) <= tolerance(x, y) ? 1.0 : 0.0; });
      break;
    case 4:  // NE
      Apply(a, left.step, b, right.step, r, result.length, count,
            [=](double x, double y) { return std::fabs(x - y) <= tolerance(x, y) ? 0.0 : 1.0; });
      break;
    case 5:  // GE
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x == m || y == m) return m;
        return x < y && std::fabs(x - y) > tolerance(x, y) ? 0.0 : 1.0;
      });
      break;
    case 6:  // GT
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x == m || y == m) return m;
        return x <= y + tolerance(x, y) ? 0.0 : 1.0;
      });
      break;
    case 7:  // LE
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x == m || y == m) return m;
        return y < x && std::fabs(x - y) > tolerance(x, y) ? 0.0 : 1.0;
      });
      break;
    case 8:  // LT
      Apply(a, left.step, b, right.step, r, result.length, count, [=](double x, double y) {
        if (x == m || y == m) return m;
        return x >= y - tolerance(x, y) ? 0.0 : 1.0;
      });
      break;
    default:
      LetCheck("214400");
      return;
  }
  LetNoteMissing(result, count);
}

void LETTXCMP(const INT4& operation, const LetView& left, const LetView& right, LetView& result, WorkArea& WORK) {
  double* r = Out(result, WORK);
  char first[kCompareLength];
  char second[kCompareLength];
  for (INT4 i = 1; i <= result.length; ++i) {
    std::memset(first, ' ', sizeof first);
    std::memset(second, ' ', sizeof second);
    std::memcpy(first, left.TextRow(WORK, i), static_cast<size_t>(std::min(left.width, kCompareLength)));
    std::memcpy(second, right.TextRow(WORK, i), static_cast<size_t>(std::min(right.width, kCompareLength)));
    const INT4 order = mCompareBlankPaddedText(first, kCompareLength, second, kCompareLength);
    bool holds = false;
    switch (operation) {
      case 3: holds = order == 0; break;
      case 4: holds = order != 0; break;
      case 5: holds = order >= 0; break;
      case 6: holds = order > 0; break;
      case 7: holds = order <= 0; break;
      case 8: holds = order < 0; break;
      default:
        LetCheck("220100");
        return;
    }
    r[i - 1] = holds ? 1.0 : 0.0;
  }
}

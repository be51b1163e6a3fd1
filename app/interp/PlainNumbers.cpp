// Plain numbers of a data line (see PlainNumbers.h).
#include "interp/PlainNumbers.h"

#include <array>
#include <cmath>

namespace {

// Digits a plain number may have: far below the free grammar's limit of digits
// and its bounds on the decimal scale, so that none of its checks can apply.
constexpr INT4 kMostDigits = 30;

// 10^k computed as the free grammar computes it, so that division by an entry
// gives the bits the free grammar's division gives.
const std::array<double, kMostDigits + 1> kPowersOfTen = [] {
  std::array<double, kMostDigits + 1> p{};
  for (INT4 k = 0; k <= kMostDigits; ++k) p[static_cast<size_t>(k)] = std::pow(10.0, static_cast<double>(k));
  return p;
}();

bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool mScanPlainNumbers(const char* line, INT4 n, std::span<double> values, INT4& count) {
  count = 0;
  INT4 p = 0;
  while (p < n) {
    if (IsSeparator(line[p])) {
      ++p;
      continue;
    }
    double sign = 1.0;
    if (line[p] == '-') {
      sign = -1.0;
      ++p;
    }
    double value = 0.0;
    INT4 digits = 0;
    INT4 decimals = 0;
    bool point = false;
    for (; p < n && !IsSeparator(line[p]); ++p) {
      const char c = line[p];
      if (IsDigit(c)) {
        if (++digits > kMostDigits) return false;
        value = value * 10.0 + (c - '0');
        if (point) ++decimals;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        return false;
      }
    }
    if (digits == 0 || static_cast<size_t>(count) >= values.size()) return false;
    // A number with a point is scaled by its decimals (none: by 10^0); zero is not.
    if (point && value != 0.0 && decimals > 0) value /= kPowersOfTen[static_cast<size_t>(decimals)];
    values[static_cast<size_t>(count++)] = value * sign;
  }
  return true;
}

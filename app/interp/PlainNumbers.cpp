// Plain numbers of a data line (see PlainNumbers.h).
#include "interp/PlainNumbers.h"

#include <string_view>

#include "qvxdecimal.h"

namespace {

// Digits a plain number may have: far below the free grammar's limit of digits
// and its bounds on the decimal scale, so that none of its checks can apply.
constexpr INT4 kMostDigits = 30;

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
    const INT4 start = p;
    if (line[p] == '-') ++p;
    INT4 digits = 0;
    bool point = false;
    for (; p < n && !IsSeparator(line[p]); ++p) {
      const char c = line[p];
      if (IsDigit(c)) {
        if (++digits > kMostDigits) return false;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        return false;
      }
    }
    if (digits == 0 || static_cast<size_t>(count) >= values.size()) return false;
    double value = 0.0;
    if (!mDecimalValue(std::string_view(line + start, static_cast<size_t>(p - start)), value)) return false;
    values[static_cast<size_t>(count++)] = value;
  }
  return true;
}

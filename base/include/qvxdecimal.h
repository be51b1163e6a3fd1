// The value of a decimal number: the one conversion from decimal digits to a double
// that every number reader of the program ends in (typed numbers, data lines, the
// cells of data files), so that one text gives one value wherever it is read.
//
// The readers keep their own forms (signs, decimal characters, exponent letters,
// missing-value marks, bounds) and hand the number over in the plain form below;
// the value is the double nearest to the decimal number, ties to the even one,
// as the language's own conversion gives it. Header only: the data file library and
// the program use it without an export of the base library.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// The value of the most common numbers at once: an optional "-" and at most 19
// digits with at most one "." and no exponent, whose digits form an integer m up
// to 2^53 with k <= 22 of them after the point. m and 10^k are then both doubles
// exactly, and one division, rounded as every operation is to the nearest double
// (ties to the even one), gives the double nearest to m / 10^k: the value the full
// conversion gives. False, with value unchanged, for any other text.
inline bool mDecimalValueExact(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kMostDigits = 19;  // 10^19 - 1 still fits in 64 bits
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  const bool negative = !text.empty() && text[0] == '-';
  std::uint64_t m = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > kMostDigits) return false;
      m = m * 10 + static_cast<std::uint64_t>(c - '0');
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0 || m > kExactLimit || decimals >= static_cast<int>(std::size(kPowers))) return false;
  const double v = static_cast<double>(m) / kPowers[decimals];
  value = negative ? -v : v;
  return true;
}

// text: an optional "-", digits with at most one ".", at least one digit, then
// optionally "e", an optional sign and digits; nothing else (no blanks, no "+" in
// front, no words for infinity). True with the nearest double in value; a number
// below the smallest subnormal double is a zero of its sign. False, with value
// unchanged, for any other text and for a number beyond the largest double.
inline bool mDecimalValue(std::string_view text, double& value) {
  if (mDecimalValueExact(text, value)) return true;
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != '.' && c != 'e' && c != '-' && c != '+') return false;
  }
  if (text.empty() || text[0] == '+') return false;
  const char* first = text.data();
  const char* last = first + text.size();
  double result = 0.0;
  const auto [end, error] = std::from_chars(first, last, result, std::chars_format::general);
  if (end != last) return false;
  if (error == std::errc()) {
    value = result;
    return true;
  }
  if (error != std::errc::result_out_of_range) return false;
  // Out of range: too large or too small. The order of magnitude of the leading
  // significant digit tells which (the two lie some 600 orders apart).
  const bool negative = text[0] == '-';
  const std::string_view number = text.substr(negative ? 1 : 0);
  const size_t letter = number.find('e');
  const std::string_view mantissa = number.substr(0, letter);
  long long exponent = 0;
  if (letter != std::string_view::npos) {
    std::string_view digits = number.substr(letter + 1);
    const bool down = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    for (const char c : digits) exponent = exponent < 100000000 ? exponent * 10 + (c - '0') : exponent;
    if (down) exponent = -exponent;
  }
  const size_t point = mantissa.find('.');
  const size_t lead = mantissa.find_first_of("123456789");
  if (lead == std::string_view::npos) return false;  // zero is never out of range
  const long long integerDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
  const long long order = (point == std::string_view::npos || lead < point)
                              ? integerDigits - static_cast<long long>(lead)
                              : integerDigits - static_cast<long long>(lead) + 1;
  if (order + exponent > 0) return false;
  value = std::copysign(0.0, negative ? -1.0 : 1.0);
  return true;
}

// The nearest double to the decimal digits (at least one, nothing else) times 10 to
// the exponent; 0 for digits that are no number (which the callers never give).
inline double mDecimalDigitsValue(std::string_view digits, long exponent) {
  char text[24];
  const auto written = std::to_chars(text, text + sizeof text, exponent);
  std::string plain(digits);
  plain.push_back('e');
  plain.append(text, written.ptr);
  double value = 0.0;
  return mDecimalValue(plain, value) ? value : 0.0;
}

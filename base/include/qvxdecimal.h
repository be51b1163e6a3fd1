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
#include <string>
#include <string_view>
#include <system_error>

// text: an optional "-", digits with at most one ".", at least one digit, then
// optionally "e", an optional sign and digits; nothing else (no blanks, no "+" in
// front, no words for infinity). True with the nearest double in value; a number
// below the smallest subnormal double is a zero of its sign. False, with value
// unchanged, for any other text and for a number beyond the largest double.
inline bool mDecimalValue(std::string_view text, double& value) {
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

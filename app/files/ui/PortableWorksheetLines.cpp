// The lines of the portable worksheet (see PortableWorksheetLines.h).
#include "files/ui/PortableWorksheetLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvxconsts.h"

namespace {

// Writes the text into the line from column `at` (0-based), cut at column 80.
void Place(std::string& line, size_t at, std::string_view text) {
  if (at >= line.size()) return;
  const size_t n = std::min(text.size(), line.size() - at);
  line.replace(at, n, text.substr(0, n));
}

void PlaceRight(std::string& line, size_t at, size_t width, std::string_view text) {
  if (text.size() > width) text = text.substr(text.size() - width);
  Place(line, at + width - text.size(), text);
}

std::string Integer(INT4 n) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
  return text;
}

// Whether the n characters read back as a finite double.
bool ReadsBack(const char* text, size_t n) {
  char buffer[64];
  if (n >= sizeof buffer) return false;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return std::isfinite(std::strtod(buffer, nullptr));
}

// x in exponent form with `digits` significant digits cut toward zero: a value
// at the top of the double range, rounded to the nearest, can lie past it
// (1.7976931348623157E308 becomes 1.797693135E+308), and no reader takes that
// back.
size_t CutTowardZero(double x, int digits, char* out, size_t size) {
  char full[64];
  const std::to_chars_result r = std::to_chars(full, full + sizeof full, x, std::chars_format::scientific, 16);
  if (r.ec != std::errc()) return 0;
  const std::string_view text(full, static_cast<size_t>(r.ptr - full));
  const size_t e = text.find('e');
  if (e == std::string_view::npos) return 0;
  const size_t sign = x < 0 ? 1 : 0;
  // The sign, the first digit, the point and digits - 1 more.
  std::string_view mantissa = text.substr(0, std::min(e, sign + 2 + static_cast<size_t>(std::max(digits - 1, 0))));
  while (mantissa.size() > sign + 1 && (mantissa.back() == '0' || mantissa.back() == '.'))
    mantissa.remove_suffix(1);
  const std::string_view exponent = text.substr(e + 1);
  if (mantissa.size() + 1 + exponent.size() > size) return 0;
  size_t n = 0;
  for (const char c : mantissa) out[n++] = c;
  out[n++] = 'E';
  for (const char c : exponent) out[n++] = c;
  return n;
}

// The general form of x with at most `digits` significant digits in at most width
// characters: fewer digits are taken until it fits. The form always reads back as
// a finite number.
size_t General(double x, int digits, size_t width, char* out, size_t size) {
  // The printf "%.*G" form, made without the C library's formatted output, which
  // took most of the time of writing a large worksheet.
  for (int d = digits; d >= 1; --d) {
    const std::to_chars_result r = std::to_chars(out, out + size, x, std::chars_format::general, d);
    if (r.ec != std::errc()) continue;
    size_t n = static_cast<size_t>(r.ptr - out);
    if (std::fabs(x) >= 1e308 && !ReadsBack(out, n)) n = CutTowardZero(x, d, out, size);
    if (n == 0) continue;
    if (n > width) continue;
    for (size_t i = 0; i < n; ++i)
      if (out[i] == 'e') out[i] = 'E';
    return n;
  }
  return 0;
}

}  // namespace

std::string mPortableBlankLine() {
  std::string line(kPortableLineWidth, ' ');
  line.back() = '.';
  return line;
}

std::string mPortableHeaderLine(INT4 year, INT4 month, INT4 day) {
  std::string line = mPortableBlankLine();
  Place(line, 0, "Quorvex Portable Worksheet P1.1");
  PlaceRight(line, 44, 4, Integer(year));
  PlaceRight(line, 48, 2, Integer(month));
  PlaceRight(line, 50, 2, Integer(day));
  Place(line, 53, "Release 9.1");
  return line;
}

std::string mPortableObjectLine(INT4 type, INT4 number, INT4 count, INT4 fourth, std::string_view name) {
  std::string line = mPortableBlankLine();
  line[0] = '%';
  const INT4 fields[] = {type, number, count, fourth};
  for (size_t i = 0; i < 4; ++i) PlaceRight(line, 1 + 7 * i, 7, Integer(fields[i]));
  Place(line, 30, name.substr(0, 31));
  return line;
}

void mPutPortableValue(std::string& line, size_t at, double value) {
  if (value == kMissingValue) {
    PlaceRight(line, at, 16, "*");
    return;
  }
  char text[64];
  const size_t n = General(value, 10, 16, text, sizeof text);
  PlaceRight(line, at, 16, std::string_view(text, n));
}

std::string mPortableFullValueLine(double value) {
  std::string line = mPortableBlankLine();
  if (value == kMissingValue) {
    PlaceRight(line, 0, 32, "*");
    return line;
  }
  char text[64];
  const size_t n = General(value, 17, 32, text, sizeof text);
  PlaceRight(line, 0, 32, std::string_view(text, n));
  return line;
}

bool mReadPortableNumber(std::string_view line, size_t start, size_t width, double& value) {
  // Read from the line itself and a buffer on the stack: no allocation per value.
  const std::string_view field = start < line.size() ? line.substr(start, width) : std::string_view();
  const size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t last = field.find_last_not_of(' ');
  const std::string_view text = field.substr(first, last - first + 1);
  if (text == "*") {
    value = kMissingValue;
    return true;
  }
  char buffer[kPortableLineWidth + 1];
  if (text.size() >= sizeof buffer) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buffer, &end);
  if (end == buffer || *end != '\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

INT4 mPortableTextsPerLine(INT4 width) { return std::max<INT4>(1, 80 / (width + 1)); }

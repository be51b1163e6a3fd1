/*
 * Reads a level count and checks or splits the level-values text of a factor. The check walks the
 * text value by value, counts the values and notes whether any of them is not a number, which
 * makes the factor a text factor. The two splitters walk the same kind of text again and write
 * numbers or terminated texts into the caller's storage. They report no faulty quotes and read an
 * unclosed one to the end of the text, so mDOECheckLevelValues is the place where a typed entry is
 * refused. Nothing is kept between calls.
 */
#include "doe/dialogs/LevelValuesEntry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qvxconsts.h"
#include "resources/ProgramStrings.h"

namespace {

// The result is a view into the argument's characters and is valid only as long as they are.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsEnder(char c, char separator) { return c == ' ' || c == separator; }

// The whole value read as a number (blanks around it allowed).
std::optional<double> Number(std::string_view value) {
  // strtod needs a terminated string, which a view does not promise, hence the copy.
  const std::string text(Trim(value));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  // The end test refuses "3x", and isfinite refuses "inf", "nan" and overflowing input such as
  // 1e999.
  if (end != text.c_str() + text.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

// Past the blanks, one list separator and the blanks after it.
size_t SkipSeparator(std::string_view text, size_t i, char separator) {
  while (i < text.size() && text[i] == ' ') ++i;
  // Only one separator is taken, so in "1,,2" the second comma starts a pass of its own with an
  // empty value, which is not counted.
  if (i < text.size() && text[i] == separator) ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

DOELevelCheck Refused(std::string message) { return {false, std::move(message), false}; }

}  // namespace

std::optional<UINT4> mDOEReadLevelCount(std::string_view text) {
  const std::optional<double> x = Number(text);
  if (!x) return std::nullopt;
  // The fraction goes before the range test, so 10.9 is read as 10 and 1.9 is refused as 1. The
  // range test also makes the cast below well defined.
  const double whole = std::trunc(*x);
  if (whole < 2 || whole > kDOEMostLevels) return std::nullopt;
  return static_cast<UINT4>(whole);
}

DOELevelCheck mDOECheckLevelValues(std::string_view entry, UINT4 levels, char separator) {
  const std::string_view text = Trim(entry);
  const std::string embedded = mProgramString(IDS_DOE_EMBEDDED_QUOTE);
  DOELevelCheck result;
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return Refused("Missing end quote for level.");
      end = close + 1;
      while (end < text.size() && !IsEnder(text[end], separator)) ++end;
      // Anything stuck to the closing quote, as in "a"b, moves end past close + 1.
      if (end != close + 1) return Refused(embedded);
      if (text.substr(i, end - i).find_first_not_of("\" ") == std::string_view::npos)
        return Refused("Text levels may not be empty.");
      // Quotes alone make the factor a text factor, even around a number such as "5".
      result.text = true;
    } else {
      while (end < text.size() && !IsEnder(text[end], separator)) ++end;
      const std::string_view value = text.substr(i, end - i);
      if (value.find('"') != std::string_view::npos) return Refused(embedded);
      if (!value.empty() && !Number(value)) result.text = true;
    }
    if (end > i) ++count;
    i = SkipSeparator(text, end, separator);
  }
  // The count is compared last, so a quote error is reported before a wrong number of values.
  if (count != levels) return Refused("Number of values entered does not equal the number of levels specified.");
  return result;
}

std::optional<size_t> mDOEParseLevelNumbers(std::string_view entry, std::span<double> values, char separator) {
  const std::string_view text = Trim(entry);
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      end = close == std::string_view::npos ? text.size() : close + 1;
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != separator) ++end;
    }
    if (end > i) {
      // Tested before the write, so values is never overrun.
      if (count == values.size()) return std::nullopt;
      // A quoted value keeps its quotes here, so even "5" cannot be read as a number and becomes
      // the missing value.
      values[count++] = Number(text.substr(i, end - i)).value_or(kMissingValue);
    }
    // A comma ends a number as the list separator does.
    i = SkipSeparator(text, end, end < text.size() && text[end] == ',' ? ',' : separator);
  }
  return count;
}

std::optional<size_t> mDOEParseLevelTexts(std::string_view entry, std::span<DOELevelText> texts, char separator) {
  const std::string_view text = Trim(entry);
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    std::string_view value;
    bool take = true;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t stop = close == std::string_view::npos ? text.size() : close;
      value = text.substr(i + 1, stop - i - 1);
      // i stops just behind the closing quote. In "a b",c the comma then gives an empty unquoted
      // value, which is dropped, and c follows as the second text.
      i = stop == text.size() ? stop : stop + 1;
    } else {
      size_t end = i;
      while (end < text.size() && !IsEnder(text[end], separator)) ++end;
      value = text.substr(i, end - i);
      // Only unquoted empty values are dropped; a quoted empty one is stored and counted.
      take = !value.empty();
      i = end < text.size() ? end + 1 : end;
    }
    if (!take) continue;
    if (count == texts.size() || value.size() > kDOELevelTextCapacity) return std::nullopt;
    DOELevelText& out = texts[count++];
    // The array is one longer than the capacity, so after the zero fill even a value of 512
    // characters stays terminated.
    out.fill('\0');
    std::memcpy(out.data(), value.data(), value.size());
  }
  return count;
}

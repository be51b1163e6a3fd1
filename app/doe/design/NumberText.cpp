// Numbers and texts as the design records print them (see NumberText.h).
#include "doe/design/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Prints numbers with no more decimals than a set of values needs, and splits level texts into
// items. The decimals are found by printing each value with 15 and dropping the trailing zeros;
// mDOEFormatNumber then prints a value in the resulting format. mDOELevelValueWords skips
// separators and lets mDOEItemEnd find where each item stops.
std::string mDOENumberFormat(const std::vector<double>& values) {
  size_t decimals = 0;
  for (double value : values) {
    char printed[400];
    snprintf(printed, sizeof printed, "% 15.15f", value);
    std::string text(printed);
    const size_t point = text.find('.');
    // Infinity and NaN print without a point and ask for no decimals.
    if (point == std::string::npos) continue;
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
    // 2.5 is cut to "2.5" and needs 1 decimal; 10 is cut to "10." and needs 0, as the trimming
    // stops at the point.
    decimals = std::max(decimals, text.size() - point - 1);
  }
  return "% 15." + std::to_string(decimals) + "f";
}

std::string mDOEFormatNumber(double value, const std::vector<double>& over) {
  char printed[400];
  snprintf(printed, sizeof printed, mDOENumberFormat(over).c_str(), value);
  std::string text(printed);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string mDOETrimmed(const char* text, size_t capacity) {
  std::string s(text, strnlen(text, capacity));
  // For an all-blank text the search finds nothing, and the minimum turns that into erasing the
  // whole string.
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}


size_t mDOEItemEnd(std::string_view text, size_t i, char quote, std::string_view separators) {
  if (i < text.size() && text[i] == quote) {
    // A quote that is never closed takes the rest of the text as one item.
    const size_t close = text.find(quote, i + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  size_t end = i;
  while (end < text.size() && separators.find(text[end]) == std::string_view::npos) ++end;
  return end;
}

std::vector<std::string> mDOELevelValueWords(std::string_view text) {
  std::vector<std::string> values;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    if (i >= text.size()) break;
    // The item starts on a non-separator, so end is past i and the loop moves on.
    const size_t end = mDOEItemEnd(text, i, '"', " ,");
    values.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return values;
}

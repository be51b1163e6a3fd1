// Generated command text of the design dialogs (see GeneratedText.h).
#include "doe/dialogs/GeneratedText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

size_t DOECommandText::LineLength() const {
  const size_t lastBreak = text_.rfind('\n');
  return lastBreak == std::string::npos ? text_.size() : text_.size() - lastBreak - 1;
}

void DOECommandText::Piece(std::string_view piece) {
  const size_t line = LineLength();
  if (line > 0 && line + piece.size() > kLineLimit) {
    TrimTrailingBlanks();
    text_ += " &\n";
  }
  text_ += piece;
}

void DOECommandText::TrimTrailingBlanks() {
  while (!text_.empty() && text_.back() == ' ') text_.pop_back();
}

void DOECommandText::EndSubcommand() {
  TrimTrailingBlanks();
  text_ += ";\n";
}

void DOECommandText::SubcommandInt(std::string_view text, long long n) {
  text_ += text;
  text_ += ' ';
  text_ += std::to_string(n);
  text_ += ";\n";
}

void DOECommandText::Finish() {
  const size_t semicolon = text_.rfind(';');
  if (semicolon == std::string::npos) return;
  text_.resize(semicolon);
  text_ += ".\n";
}

std::string mDOENumberFormat(const std::vector<double>& values) {
  size_t decimals = 0;
  for (double value : values) {
    char printed[400];
    snprintf(printed, sizeof printed, "% 15.15f", value);
    std::string text(printed);
    const size_t point = text.find('.');
    if (point == std::string::npos) continue;
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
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
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

size_t mDOEItemEnd(std::string_view text, size_t i, char quote, std::string_view separators) {
  if (i < text.size() && text[i] == quote) {
    const size_t close = text.find(quote, i + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  size_t end = i;
  while (end < text.size() && separators.find(text[end]) == std::string_view::npos) ++end;
  return end;
}

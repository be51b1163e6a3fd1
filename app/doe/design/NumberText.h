// Numbers and texts as the design records print them in command text and
// messages.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The print format that shows every value with the decimals it needs (at most
// 15): "% 15.Df" with D the most decimals any value has.
std::string mDOENumberFormat(const std::vector<double>& values);
// The value printed with the format of the given values, leading blanks stripped.
std::string mDOEFormatNumber(double value, const std::vector<double>& over);
// A terminated text of at most capacity characters, outer blanks trimmed.
std::string mDOETrimmed(const char* text, size_t capacity);
// The end of the item that starts at i: after its closing quote when it starts
// with the quote character, else at the first separator.
size_t mDOEItemEnd(std::string_view text, size_t i, char quote, std::string_view separators);
// The values of a general factorial factor's level-values text: separated by
// blanks or commas; a value in double quotes keeps them and may hold blanks.
std::vector<std::string> mDOELevelValueWords(std::string_view text);

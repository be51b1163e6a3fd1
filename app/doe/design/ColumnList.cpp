// Column lists (see ColumnList.h).
#include "doe/design/ColumnList.h"

#include <algorithm>
#include <cstdlib>

#include "compute/VariableLabels.h"

namespace {
// Reads a text list of columns from left to right into column numbers, with a dash joining two
// tokens into a range. The one-argument form supplies a lookup among the worksheet's variables and
// leaves the parsing to the other. The limit keeps a huge range from filling memory.
constexpr size_t kMostColumns = 1000;
}  // namespace

std::vector<INT4> mDOEReadColumnList(std::string_view text, const std::function<INT4(const std::string&)>& lookup) {
  std::vector<INT4> columns;
  bool rangeOpen = false;
  size_t i = 0;
  while (i < text.size() && columns.size() < kMostColumns) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (text[i] == '-') {
      // A dash before any column has no start for a range and is ignored.
      rangeOpen = !columns.empty();
      ++i;
      continue;
    }
    size_t end = i;
    std::string token;
    if (text[i] == '\'') {
      // A quote that is never closed takes the rest of the text as its name.
      end = std::min(text.find('\'', i + 1), text.size());
      token = std::string(text.substr(i + 1, end - i - 1));
      end = std::min(end + 1, text.size());
    } else {
      while (end < text.size() && text[end] != ' ' && text[end] != '-') ++end;
      token = std::string(text.substr(i, end - i));
    }
    i = end;
    INT4 number = lookup(token);
    // "C12" gives 12 when no variable has that name; a token without digits there gives 0, which
    // is still listed.
    if (number == 0 && token.size() > 1) number = static_cast<INT4>(strtol(token.c_str() + 1, nullptr, 10));
    if (rangeOpen) {
      // The start was already listed, so it is taken back first: for "C3-C1" the 3 is removed and
      // 1, 2, 3 are added.
      const INT4 from = columns.back();
      columns.pop_back();
      for (INT4 c = std::min(from, number); c <= std::max(from, number) && columns.size() < kMostColumns; ++c)
        columns.push_back(c);
      rangeOpen = false;
    } else {
      columns.push_back(number);
    }
  }
  return columns;
}

std::vector<INT4> mDOEReadColumnList(std::string_view text) {
  return mDOEReadColumnList(text, [](const std::string& name) {
    INT4 kind = 0, number = 0;
    return mFindVarByName(name.c_str(), kind, number) ? number : 0;
  });
}

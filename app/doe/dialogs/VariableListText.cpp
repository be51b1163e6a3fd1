// The variable list's item and insertion texts (see VariableListText.h).
#include "doe/dialogs/VariableListText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/NameQuotes.h"
#include "qvxbase.h"

namespace {

constexpr INT4 kColumns = 3;  // the column kind of the variable queries

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The column number an item starts with ("C12   Yield" gives 12).
INT4 ItemColumn(std::string_view item) {
  // An item too short to hold a number gives 0. Otherwise strtol stops at the first blank, so
  // digits in the column's name cannot change the result.
  if (item.size() < 2) return 0;
  return static_cast<INT4>(std::strtol(std::string(item.substr(1)).c_str(), nullptr, 10));
}

}  // namespace

std::string mDOEVarListItemText(INT4 column, const std::string& name) {
  char number[32];
  std::snprintf(number, sizeof number, "C%-5lu", static_cast<unsigned long>(column));
  return number + name;
}

std::string mDOEVarListColumnText(INT4 column) {
  char name[40] = {};
  mGetRCNameBufC(kColumns, column, 31, name, 2, FMT_LEFT);
  return mDOEVarListItemText(column, TrimmedRight(name));
}

std::vector<DOEVarListItem> mDOEVarListItems(UINT4 flags, INT4 requiredLength, INT4 firstColumn) {
  std::vector<DOEVarListItem> items;
  const INT4 inUse = mCountVarsInUse(kColumns);
  INT4 seen = 0;
  // The scan ends once every column in use has been seen. Columns are counted before the filter,
  // so rejected ones bring that end nearer too.
  for (INT4 c = mGetFirstVarID(kColumns); c <= mGetLastVarID(kColumns) && seen < inUse; ++c) {
    if (!mIsRCInUse(kColumns, c)) continue;
    ++seen;
    INT4 code = 0;
    if (!mDOECheckColumn(c, flags, requiredLength, firstColumn, code)) continue;
    items.push_back({c, mDOEVarListColumnText(c)});
  }
  return items;
}

std::string mDOEVarListReference(std::string_view item) {
  // The first blank ends the number part: in "C12   My name" it is at 3 and the name starts at 6.
  // Blanks inside the name stay in it.
  const size_t blank = item.find(' ');
  std::string name;
  if (blank != std::string_view::npos) {
    const size_t start = item.find_first_not_of(' ', blank);
    if (start != std::string_view::npos) name = TrimmedRight(std::string(item.substr(start)));
  }
  if (name.empty()) return std::string(item.substr(0, blank));
  return mNameNeedsQuotes(name.c_str()) ? "'" + name + "'" : name;
}

std::string mDOESelectionText(const std::vector<DOESelectedItem>& selected, bool multiple) {
  std::string text = " ";
  // An empty single selection gives an empty text, while an empty multiple selection gives one
  // blank.
  if (!multiple) return selected.empty() ? std::string() : text + mDOEVarListReference(selected.front().text);
  for (size_t i = 0; i < selected.size();) {
    // A run needs neighbours both in the list and by column number, because the filter may have
    // dropped a column between two items. Unnamed C1, C2, C3 and C5 at positions 0 to 3 give "
    // C1-C3 C5 ".
    size_t last = i;
    while (last + 1 < selected.size() && selected[last + 1].index == selected[last].index + 1 &&
           ItemColumn(selected[last + 1].text) == ItemColumn(selected[last].text) + 1)
      ++last;
    text += mDOEVarListReference(selected[i].text) + " ";
    if (last > i) text = TrimmedRight(text) + "-" + mDOEVarListReference(selected[last].text) + " ";
    i = last + 1;
  }
  return text;
}

std::string mDOEFitInsertion(std::string_view field, size_t start, size_t end, std::string text) {
  // Both ends are brought inside the field, with end not before start, so that field[start - 1]
  // and field[end] below can be read. Inserting " C2 " at 3 in "C1 C5" drops the leading blank and
  // keeps the trailing one, giving "C1 C2 C5".
  start = std::min(start, field.size());
  end = std::min(std::max(end, start), field.size());
  if (!text.empty() && text.front() == ' ' && (field.empty() || start == 0 || field[start - 1] == ' ')) text.erase(0, 1);
  if (field.empty() || end == field.size() || field[end] == ' ') text = TrimmedRight(std::move(text));
  return text;
}

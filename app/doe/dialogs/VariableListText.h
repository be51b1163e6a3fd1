// The texts of the design dialogs' variable list, window-free: the list's items
// (the worksheet's columns that pass a column filter) and the text the Select
// button puts into a column field for the items chosen.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// An item: "C" and the column number left-justified in five places, then the
// column's name, which so starts in the seventh character.
std::string mDOEVarListItemText(INT4 column, const std::string& name);
// The item of a worksheet column of the current worksheet, by its name.
std::string mDOEVarListColumnText(INT4 column);

struct DOEVarListItem {
  INT4 column = 0;
  std::string text;
};
// The columns of the current worksheet that pass the filter, lowest first.
std::vector<DOEVarListItem> mDOEVarListItems(UINT4 flags, INT4 requiredLength, INT4 firstColumn);

// How an item is written in a column field: its name, between single quotes when
// the name needs them, or "Cn" for a column without a name.
std::string mDOEVarListReference(std::string_view item);

struct DOESelectedItem {
  INT4 index = 0;  // position in the list
  std::string text;
};
// The text for the selected items, in list order. A multiple-selection list joins
// neighbouring items of consecutive columns into a range "C1-C3"; the text starts
// with a blank and, for a multiple selection, ends with one.
std::string mDOESelectionText(const std::vector<DOESelectedItem>& selected, bool multiple);

// The selection text fitted into a field holding field with start..end selected:
// the leading blank goes where the field is empty, the selection starts the text
// or follows a blank; trailing blanks go where the field is empty, the selection
// ends the text or a blank follows it.
std::string mDOEFitInsertion(std::string_view field, size_t start, size_t end, std::string text);

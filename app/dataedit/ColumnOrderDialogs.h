// The Data window's column description dialog and its value-order dialog
// ("Column Ordering"), both for the selected columns, and the reading of an order
// typed one value per line.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// "Column Description" (command 2041) for the selected columns.
void mDEColumnDescriptionDialog();
// "Column Ordering" (command 2044): columns without a format type become text
// columns first; when a selected column is not a text column the box "You can
// choose a value order only for text columns." shows instead of the dialog.
void mDEValueOrderDialog();

// An order typed one value per line: the distinct values in line order (empty lines
// skipped, quotes keeping text together and double quotes removed, a line of only
// blanks one blank) and their joined text. message is the string number that
// refuses it (values together over 250 characters, or none), else 0.
struct TypedOrder {
  std::vector<std::string> values;
  std::string joined;
  UINT4 message = 0;
};
TypedOrder mDEParseOrderText(const std::string& text);

// Validation of a whole dialog before its command is generated: every enabled edit
// box parsed into the item table, the rules between boxes, and blocks of free
// variable numbers reserved for new names and stored results.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TextBoxItems.h"
#include "qvxtypes.h"

// Where each parsed box's items lie in the item table.
struct ClgParsedBox {
  INT4 box = 0, first = 0, count = 0;
};
struct ClgValidation {
  std::vector<ClgParsedBox> parsed;  // at most 40
  INT4 newNames[3] = {};             // new columns, constants, matrices
  std::vector<std::string> stems;    // at most 40
  INT4 largestStore = 0;
};
ClgValidation& mClgValidation();

// 0 when the dialog may generate; else non-zero after the warning, with the dialog
// and box to show again and the characters to select.
INT4 mClgValidateDialog(INT4& dialog, INT4& box, INT4& start, INT4& length);
// The item count of a parsed box and the position of its first item (0 and 0 for
// a box not parsed).
INT4 mClgBoxItems(INT4 box, INT4& first);
// 0 or a rule's code 48 to 56, with the two boxes to name.
INT4 mClgCheckBoxRules(INT4& first, INT4& second, INT4& ruleText);
// 0, -1 (no common suffix for the stored names) or -2 (no block of free numbers).
INT4 mClgReserveStorage();
// The store count of a store check box (its words e[3] to e[12]): 0 to 1000, 0 for
// a count outside them.
INT4 mClgStoreCount(INT4 box);
// A block of count free numbers up to highest: 1 and its start, or 0.
INT4 mClgFindFreeBlock(INT4 count, INT4 highest, const std::vector<char>& used, INT4& start);
// A block of count unused numbers of a kind (2 constants up to 997, 3 columns up to
// 1000, 4 matrices up to 100) in the open context: 1 and its start, or 0.
INT4 mClgFindFreeVariables(INT4 count, INT4 kind, INT4& start);

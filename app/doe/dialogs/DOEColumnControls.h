// The design dialogs' column controls: the variable list of worksheet columns
// (7075) with its Select button (7017), and the column fields (7190 to 7193) that
// take column names, Cn references and ranges such as C1-C5.
#pragma once
#include <string>
#include <vector>

#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/DOEControls.h"

class DOEColumnEdit;

// The list of the worksheet's columns that pass a column filter.
class DOEVariableList : public DOEListBox {
 public:
  DOEVariableList(MHWND dialog, UINT4 flags, INT4 requiredLength, INT4 firstColumn);
  // Empties the list and lists the columns that pass the filter.
  void Fill(UINT4 flags, INT4 requiredLength, INT4 firstColumn);
  // Enables or disables a list that has items, its selection cleared.
  void EnableList(bool on);
  // Puts the chosen columns into the field (the Select button or a double click).
  void InsertSelection(const DOEColumnEdit& field);
  UINT4 u4Count = 0;
};

class DOESelectButton : public DOEButton {
 public:
  explicit DOESelectButton(MHWND dialog);
};

class DOEColumnEdit : public DOEEdit {
 public:
  DOEColumnEdit(MHWND dialog, int id);  // 500 characters
  // Checks the field's column list. A refusal is shown (through WM_DOESHOWMESSAGE
  // when deferred, else at once), its text selected in the field and the dialog's
  // variable list enabled; false then.
  bool Validate(UINT4 flags, INT4 requiredLength, INT4 firstColumn, INT4 maxColumns, bool deferred) const;
  // The field's columns, ranges expanded; none for an empty field.
  std::vector<INT4> Read() const;
};

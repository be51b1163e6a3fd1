// The design dialogs' column controls: the variable list of worksheet columns
// (7075) with its Select button (7017), and the column fields (7190 to 7193) that
// take column names, Cn references and ranges such as C1-C5.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/DOEControls.h"

class DOEColumnEdit;
class DOEDialog;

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

// A dialog's variable list, Select button and column fields with each field's
// filter, and the field the Select button fills (the last to have the focus).
struct DOEColumnFieldSet {
  DOEVariableList* list = nullptr;
  DOESelectButton* select = nullptr;
  std::vector<std::pair<DOEColumnEdit*, DOEColumnFilter>> fields;
  DOEColumnEdit* current = nullptr;
};
// The standard handling of these controls in a dialog's Command: while the dialog
// closes nothing happens; a field taking the focus becomes current and enables a
// disabled list; the list taking the focus enables Select when it has items;
// Select or a double click in the list puts the chosen columns into the current
// field; a field losing the focus (unless Cancel is pending) is checked, its
// refusal shown through WM_DOESHOWMESSAGE. True when the notification was one of
// these controls'.
bool mDOEColumnFieldsCommand(DOEDialog& dialog, DOEColumnFieldSet& set, UINT4 id, UINT4 notification);

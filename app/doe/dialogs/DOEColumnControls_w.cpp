// The variable list, Select button and column fields (see DOEColumnControls.h).
#include "doe/dialogs/DOEColumnControls.h"

#include <windows.h>

#include <algorithm>

#include "doe/design/ColumnList.h"
#include "doe/dialogs/DOEDialog.h"
#include "doe/dialogs/VariableListText.h"

namespace {

// Fills the variable list, carries the columns chosen in it into a column field, and checks or
// reads that field's text. The parsing and text building are done by the column list and variable
// list helpers; the code here moves text, selection and focus between them and the controls. A
// refused field leaves its message in the shared dialog state before anything is shown.
HWND H(MHWND window) { return static_cast<HWND>(window); }

}  // namespace

DOEVariableList::DOEVariableList(MHWND dialog, UINT4 flags, INT4 requiredLength, INT4 firstColumn)
    : DOEListBox(dialog, kDOEVariableList) {
  Fill(flags, requiredLength, firstColumn);
}

void DOEVariableList::Fill(UINT4 flags, INT4 requiredLength, INT4 firstColumn) {
  Reset();
  for (const DOEVarListItem& item : mDOEVarListItems(flags, requiredLength, firstColumn)) AddString(item.text);
  // GetCount gives -1 when the list box fails, which would turn into a huge unsigned count.
  u4Count = static_cast<UINT4>(std::max(GetCount(), INT4{0}));
}

void DOEVariableList::EnableList(bool on) {
  if (u4Count == 0) return;
  Enable(on);
  SetSel(false, -1);
}

void DOEVariableList::InsertSelection(const DOEColumnEdit& field) {
  // The one insertion serves both kinds of list; a selection count of -1 marks a single-selection
  // one.
  const bool multiple = GetSelCount() != -1;
  std::vector<DOESelectedItem> selected;
  if (multiple) {
    for (const INT4 index : GetSelItems()) selected.push_back({index, GetText(index)});
  } else if (const INT4 index = GetCurSel(); index >= 0) {
    selected.push_back({index, GetText(index)});
  }
  if (selected.empty()) return;
  size_t start = 0, end = 0;
  field.GetSel(start, end);
  // The insertion replaces what is selected in the field, or goes in at the caret when start
  // equals end.
  field.ReplaceSel(mDOEFitInsertion(field.GetText(), start, end, mDOESelectionText(selected, multiple)));
  if (multiple) {
    for (const DOESelectedItem& item : selected) SetSel(false, item.index);
    // Passing false only moves the focus to the field, so the inserted text is not selected and
    // the next keystroke does not overwrite it.
    field.SelectAll(false);
  } else {
    SetCurSel(-1);
    // After a single choice the focus moves on to the control that follows the field in tab order.
    if (const HWND next = GetNextDlgTabItem(H(field.hDlg), H(field.hEdit), FALSE)) ::SetFocus(next);
  }
}

DOESelectButton::DOESelectButton(MHWND dialog) : DOEButton(dialog, kDOESelectButton) {}

DOEColumnEdit::DOEColumnEdit(MHWND dialog, int id) : DOEEdit(dialog, id) { LimitText(500); }

bool DOEColumnEdit::Validate(UINT4 flags, INT4 requiredLength, INT4 firstColumn, INT4 maxColumns, bool deferred) const {
  const DOEColumnListResult result = mDOEValidateColumnList(GetText(), {flags, requiredLength, firstColumn, maxColumns});
  if (result.ok) return true;
  // Must be set before either way of showing it, since neither call below is given the text.
  mDOEDialogState().szDOEMessage = result.message;
  if (deferred)
    SendMessageA(H(hDlg), WM_DOESHOWMESSAGE, 0, reinterpret_cast<LPARAM>(this));
  else
    mDOEShowMessage(hDlg);
  // Comes after the message so that the focus ends in the field with the refused part selected.
  SetSel(result.selStart, result.selEnd);
  if (const HWND list = GetDlgItem(H(hDlg), kDOEVariableList)) EnableWindow(list, TRUE);
  return false;
}

std::vector<INT4> DOEColumnEdit::Read() const {
  const std::string text = GetText();
  // A field of blanks counts as empty and never reaches the column list reader.
  if (text.find_first_not_of(" \t") == std::string::npos) return {};
  return mDOEReadColumnList(text);
}

// The Subset Worksheet's column picker SUBSETROWS (see SubsetDialogs.h).
#include <cstring>
#include <memory>

#include "datacmd/dialogs/SubsetDialogs.h"
#include "dialogs/ListWidget.h"
#include "dialogs/WindowFrameCalls.h"
#include "qvxbase.h"
#include "resources/CalcDialogIds.h"

namespace {

// The help message and the picker's Help button both pass this number, so they open the same
// topic.
constexpr UINT4 kHelpPicker = 10152;

// The picker's state while it is up: the list widget over the column items, and the
// caller's text that receives the picked list.
struct Picker {
  // Must be complete before its data pointer goes to the widget, since another push_back could
  // move the array.
  std::vector<ListWidgetItem> items;
  ListWidget widget;
  // Set before the window opens; Accept dereferences it without a check.
  std::string* columns = nullptr;
};

void Init(HWND dialog, Picker& p) {
  p.widget.Init(dialog, IDC_SUBSET_AVAILABLE, IDC_SUBSET_CHOSEN, IDC_SUBSET_ADD, IDC_SUBSET_ADD_ALL, IDC_SUBSET_REMOVE,
                IDC_SUBSET_REMOVE_ALL);
  // A fixed-pitch font lines up the blank-padded number, name and row count. A stock font is not
  // deleted.
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
  for (int id : {IDC_SUBSET_AVAILABLE, IDC_SUBSET_CHOSEN}) SendDlgItemMessageA(dialog, id, WM_SETFONT, font, FALSE);
  for (const std::string& line : mSubsetPickerLines()) {
    ListWidgetItem item{};
    // The item starts zeroed and the copy stops one short of its size, so even a cut line ends in
    // a null.
    strncpy(item.text, line.c_str(), sizeof item.text - 1);
    p.items.push_back(item);
  }
  p.widget.Fill(static_cast<INT4>(p.items.size()), p.items.data());
}

// OK: the chosen items, in the chosen list's order, make the picked list.
bool Accept(HWND dialog, Picker& p) {
  const HWND chosen = GetDlgItem(dialog, IDC_SUBSET_CHOSEN);
  std::vector<std::string> lines;
  const LRESULT n = SendMessageA(chosen, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[64] = {};
    // LB_GETTEXT takes no buffer size, so the length is asked first. It leaves out the closing
    // null: 63 characters still fit, 64 do not.
    if (SendMessageA(chosen, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
      SendMessageA(chosen, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  const INT4 refusal = mSubsetPickedColumns(lines, *p.columns);
  if (refusal == 0) return true;
  mMessageBox(refusal == 1 ? "No columns selected." : "Selected columns are of unequal length.", nullptr,
              MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, IDC_SUBSET_AVAILABLE));
  return false;
}

}  // namespace

// The Picker arrives as WM_INITDIALOG's lParam and is kept in DWLP_USER. Messages that come
// earlier find null there, hence the check under WM_COMMAND.
INT_PTR CALLBACK mSubsetRowsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* p = reinterpret_cast<Picker*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      mWinCenterWindow(dialog, 0);
      // Takes lParam, because p was read before the pointer was stored and is still null here.
      Init(dialog, *reinterpret_cast<Picker*>(lParam));
      return TRUE;
    case WM_HELP:
      mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpPicker);
      return TRUE;
    case WM_COMMAND: {
      if (!p) return FALSE;
      const WORD id = LOWORD(wParam), note = HIWORD(wParam);
      switch (id) {
        case IDOK:
          // A refused choice skips EndDialog, so the user can mend it in the same window.
          if (Accept(dialog, *p)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case IDC_SUBSET_ADD: p->widget.MoveSelectedForward(); return TRUE;
        case IDC_SUBSET_ADD_ALL: p->widget.MoveAllForward(); return TRUE;
        case IDC_SUBSET_REMOVE:
          p->widget.MoveSelectedBack();
          // While chosen lines remain, the focus goes back to Remove so that it can be pressed
          // again.
          if (SendDlgItemMessageA(dialog, IDC_SUBSET_CHOSEN, LB_GETCOUNT, 0, 0) > 0)
            SetFocus(GetDlgItem(dialog, IDC_SUBSET_REMOVE));
          return TRUE;
        case IDC_SUBSET_REMOVE_ALL: p->widget.MoveAllBack(); return TRUE;
        case IDC_SUBSET_AVAILABLE:
          if (note == LBN_DBLCLK) p->widget.MoveSelectedForward();
          if (note == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_SUBSET_ADD), TRUE);
          return TRUE;
        case IDC_SUBSET_CHOSEN:
          if (note == LBN_DBLCLK) p->widget.MoveSelectedBack();
          if (note == LBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_SUBSET_REMOVE), TRUE);
          return TRUE;
        case IDC_SUBSET_PICKER_HELP: mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpPicker); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

// The Picker can live on this stack frame because DialogBoxParamA returns only after the window
// has closed.
INT_PTR mSubsetRowsDlg(HWND parent, std::string& columns) {
  Picker picker;
  picker.columns = &columns;
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "SUBSETROWS", parent, mSubsetRowsDlgProc,
                                         reinterpret_cast<LPARAM>(&picker));
  picker.widget.Free();
  // Cancel (0) and a window that could not be created (-1) both become 0.
  return result == 1 ? 1 : 0;
}

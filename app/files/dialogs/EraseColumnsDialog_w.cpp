// The Erase Columns dialog (see EraseColumnsDialog.h).
#include "files/dialogs/EraseColumnsDialog.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Lets the user pick columns until the rest fit the merge limit, then erases them. FillColumns
// lists the columns that have rows and keeps each column's number as its list item's data, which
// CellsLeft and EraseChosen read back. The caller's total is reached through DWLP_USER; selecting
// only recomputes the line from it, and OK replaces it with a new count.
constexpr int kTotal = 10008, kColumns = 10009;  // 10007: the note above them

// The cells left when the chosen columns are erased.
INT4 CellsLeft(HWND dialog, INT4 total) {
  const HWND list = GetDlgItem(dialog, kColumns);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // LB_GETSEL is positive for a selected item. With a total of 6200 and chosen columns of 900 and
  // 500 rows, 4800 cells are left.
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      total -= mGetRCRowCt(VT_COL, static_cast<INT4>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  return total;
}

// The total line, and OK only while the columns left fit.
void ShowCellsLeft(HWND dialog, INT4 total) {
  const INT4 left = CellsLeft(dialog, total);
  char text[96];
  std::snprintf(text, sizeof text, "Cells after erasing: %ld of at most %ld.", static_cast<long>(left),
                static_cast<long>(kMergeCellLimit));
  SetDlgItemTextA(dialog, kTotal, text);
  // Exactly 5000 cells still fit; at 5001 OK is greyed.
  EnableWindow(GetDlgItem(dialog, IDOK), left <= kMergeCellLimit);
}

void FillColumns(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kColumns);
  const INT4 last = mGetLastVarID(VT_COL);
  // Columns count from 1, even if the first id reported is lower.
  for (INT4 c = std::max<INT4>(1, mGetFirstVarID(VT_COL)); c <= last; ++c) {
    const INT4 rows = mGetRCRowCt(VT_COL, c);
    if (rows <= 0) continue;
    char text[80];
    std::snprintf(text, sizeof text, "C%-5ld %-31s %ld", static_cast<long>(c), mGetRCName(VT_COL, c),
                  static_cast<long>(rows));
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The number is attached at the index LB_ADDSTRING returned, since a sorting list need not put
    // the new line last.
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c));
  }
}

// Erases the chosen columns.
void EraseChosen(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kColumns);
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  // The list itself is not changed while columns are erased, so its indexes and selection stay
  // valid throughout the loop.
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      mEraseVariable(VT_COL, static_cast<INT4>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
}

INT_PTR CALLBACK EraseColumnsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* total = reinterpret_cast<INT4*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      total = reinterpret_cast<INT4*>(lParam);
      FillColumns(dialog);
      ShowCellsLeft(dialog, *total);
      return TRUE;
    case WM_COMMAND:
      // The pointer is null until WM_INITDIALOG has stored it, and a command that comes earlier is
      // left unhandled.
      if (!total) return FALSE;
      if (LOWORD(wParam) == kColumns && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowCellsLeft(dialog, *total);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        // Checked again so that erasing does not depend on the button's state alone; the dialog
        // stays open.
        if (CellsLeft(dialog, *total) > kMergeCellLimit) return TRUE;
        EraseChosen(dialog);
        *total = mCountUsedCells();
        // The result follows the fresh count of the worksheet, not the figure last shown.
        EndDialog(dialog, *total <= kMergeCellLimit ? 1 : 0);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

// A negative row count adds nothing to the sum.
INT4 mCountUsedCells() {
  INT4 cells = 0;
  const INT4 last = mGetLastVarID(VT_COL);
  for (INT4 c = std::max<INT4>(1, mGetFirstVarID(VT_COL)); c <= last; ++c) cells += std::max<INT4>(0, mGetRCRowCt(VT_COL, c));
  return cells;
}

INT4 mEraseColumnsDialog(INT4& total, MHWND owner) {
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "ERASECOLUMNS", static_cast<HWND>(owner),
                                         EraseColumnsProc, reinterpret_cast<LPARAM>(&total));
  return result == 1 ? 1 : 0;
}

// The Editor menu's dialogs: Go To, Clipboard Settings and Move Columns (see
// EditorDialogs.h).
#define QVX_MODULE "EditorDialogs"

#include "dataedit/EditorDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/EditorMenu.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Runs three modal dialogs over the shared DE record: one moves the active cell, one sets the
// clipboard's missing-value text, and one chooses where the selected columns go. Each procedure
// fills its controls from DE and writes back only when OK is pressed. Moving columns has two
// halves: the command works out the allowed targets before the dialog opens, then carries out the
// stored choice after it closes with 1. Centring and running a dialog are shared helpers.
constexpr int kGoToColumn = 13005, kGoToRow = 13006;
constexpr int kClipMissingEdit = 13044, kClipReset = 13045, kClipHelp = 13046;
constexpr int kMoveHelp = 13000, kMoveBeforeFirst = 13001, kMoveAfterLast = 13002, kMoveBeforeColumn = 13003,
              kMoveList = 13004;
constexpr INT4 kRowNumber = 3;
constexpr UINT4 kClipHelpContext = 5113, kMoveHelpContext = 2324;
constexpr INT4 kClipMissingChars = 20;

// The buffer has one place more than the limit for the closing null, and the result is then cut to
// the length actually read.
std::string ItemText(HWND dialog, int id, int limit) {
  std::string text(static_cast<size_t>(limit) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), limit + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Go To's OK: true when the dialog may close (the active cell moved).
bool GoTo(HWND dialog) {
  const std::string row = ItemText(dialog, kGoToRow, 8);
  const std::string column = ItemText(dialog, kGoToColumn, 31);
  INT4 c = 0;
  if (!mDEParseColumnRef(column.c_str(), c)) return false;
  // This check must come before std::stoll, which throws on text that is not a number. At most 8
  // characters were read, so the value cannot overflow. Row 0 passes here and in the upper limit
  // test.
  if (!mDEIsNonNegativeInteger(row.c_str())) return false;
  const long long r = std::stoll(row);
  if (r > kDEMaxRows) {
    mDEShowNotValid(row.c_str(), kRowNumber);
    return false;
  }
  EndDialog(dialog, 1);
  // The flag is set before the move, so that it is already in force when mDEGoToCell runs.
  mCurrentDE()->bCollapseOnMove = MTRUE;
  mDEGoToCell(c, static_cast<INT4>(r));
  return true;
}

INT_PTR CALLBACK GoToProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      mDECentreDialog(dialog, MTRUE);
      const DE& de = mReadCurrentDE();
      char text[16];
      SendDlgItemMessageA(dialog, kGoToColumn, EM_LIMITTEXT, 31, 0);
      SendDlgItemMessageA(dialog, kGoToRow, EM_LIMITTEXT, 8, 0);
      mDEFormatLong(de.bIsCellActive ? de.i4ActiveRow : 1, text);
      SetDlgItemTextA(dialog, kGoToRow, text);
      mDEFormatLong(de.bIsCellActive ? de.i4ActiveCol : 1, text);
      SetDlgItemTextA(dialog, kGoToColumn, text);
      SetFocus(GetDlgItem(dialog, kGoToColumn));
      SendDlgItemMessageA(dialog, kGoToColumn, EM_SETSEL, 0, -1);
      // FALSE tells Windows that the focus has been set here; TRUE would let it move the focus to
      // the default control.
      return FALSE;
    }
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        GoTo(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ClipSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mDECentreDialog(dialog, MTRUE);
      SendDlgItemMessageA(dialog, kClipMissingEdit, WM_SETFONT,
                          reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
      SendDlgItemMessageA(dialog, kClipMissingEdit, EM_LIMITTEXT, kClipMissingChars, 0);
      SetDlgItemTextA(dialog, kClipMissingEdit, mReadCurrentDE().szClipMissing);
      SetFocus(GetDlgItem(dialog, kClipMissingEdit));
      SendDlgItemMessageA(dialog, kClipMissingEdit, EM_SETSEL, 0, -1);
      return FALSE;
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kClipReset:
          // Reset changes only the field. The stored text stays as it was until OK, so Cancel
          // still undoes a reset.
          SetDlgItemTextA(dialog, kClipMissingEdit, "*");
          SetFocus(GetDlgItem(dialog, kClipMissingEdit));
          SendDlgItemMessageA(dialog, kClipMissingEdit, EM_SETSEL, 0, -1);
          return TRUE;
        case kClipHelp:
          mDataWindowFrame().helpContext(kClipHelpContext);
          return TRUE;
        case IDOK: {
          const std::string text = ItemText(dialog, kClipMissingEdit, kClipMissingChars);
          // The typed text is passed as an argument, not as the format, so a percent sign in it is
          // kept as it is.
          std::snprintf(mCurrentDE()->szClipMissing, sizeof mCurrentDE()->szClipMissing, "%s", text.c_str());
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

void FillMoveList(HWND dialog) {
  const DE& de = mReadCurrentDE();
  const INT4 last = mGetLastUsedVarID(VT_COL);
  const auto add = [&](INT4 c) {
    char line[64];
    // TakeMoveChoice reads the number back from this text, so the line must go on starting with C
    // and the column number. A long name is cut to fit the 64 bytes.
    std::snprintf(line, sizeof line, "C%-4d  %s", static_cast<int>(c), mGetRCName(VT_COL, c));
    SendDlgItemMessageA(dialog, kMoveList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  };
  // The columns being moved are left out as targets. With 6 columns used and 3 to 4 selected, the
  // list holds 1, 2, 5 and 6.
  for (INT4 c = 1; c < de.i4MoveFirstCol; ++c) add(c);
  for (INT4 c = de.i4MoveLastCol + 1; c <= last; ++c) add(c);
}

// Move Columns' OK: the choice stored; false (with the box) without a column chosen.
bool TakeMoveChoice(HWND dialog) {
  DE* de = mCurrentDE();
  // Both flags are cleared first, so at most one is set afterwards. With neither set,
  // i4MoveBeforeCol is the target.
  de->bMoveBeforeFirst = de->bMoveAfterLast = MFALSE;
  if (IsDlgButtonChecked(dialog, kMoveBeforeFirst) == BST_CHECKED) {
    de->bMoveBeforeFirst = MTRUE;
    return true;
  }
  if (IsDlgButtonChecked(dialog, kMoveAfterLast) == BST_CHECKED) {
    de->bMoveAfterLast = MTRUE;
    return true;
  }
  const LRESULT chosen = SendDlgItemMessageA(dialog, kMoveList, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR) {
    mMessageBox("Choose a column.", mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  char line[64] = {};
  SendDlgItemMessageA(dialog, kMoveList, LB_GETTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(line));
  long column = 0;
  // The column is taken from the line's text, not its index, because the gap left by the moved
  // columns makes the two differ: with 3 to 4 left out, index 2 is column 5.
  std::sscanf(line, "C%ld", &column);
  mCurrentDE()->i4MoveBeforeCol = static_cast<INT4>(column);
  return true;
}

INT_PTR CALLBACK MoveColumnsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const DE& de = mReadCurrentDE();
      EnableWindow(GetDlgItem(dialog, kMoveBeforeFirst), de.bMoveBeforeFirstOff ? FALSE : TRUE);
      EnableWindow(GetDlgItem(dialog, kMoveAfterLast), de.bMoveAfterLastOff ? FALSE : TRUE);
      // The flags outlive the dialog, so it opens with the previous choice unless the command has
      // just ruled that choice out.
      const int chosen = de.bMoveBeforeFirst ? kMoveBeforeFirst : de.bMoveAfterLast ? kMoveAfterLast : kMoveBeforeColumn;
      CheckRadioButton(dialog, kMoveBeforeFirst, kMoveBeforeColumn, chosen);
      // A fixed-width font keeps the names aligned behind the padded column numbers.
      SendDlgItemMessageA(dialog, kMoveList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)),
                          0);
      FillMoveList(dialog);
      mDECentreDialog(dialog, MFALSE);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kMoveList:
          // Picking a line in the list also selects its radio button; otherwise OK would follow
          // the button chosen before and ignore the list.
          if (HIWORD(wParam) == LBN_SELCHANGE) CheckRadioButton(dialog, kMoveBeforeFirst, kMoveBeforeColumn, kMoveBeforeColumn);
          return TRUE;
        case kMoveHelp:
          mDataWindowFrame().helpContext(kMoveHelpContext);
          return TRUE;
        case IDOK:
          if (TakeMoveChoice(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

// Centres over the frame's client area if asked and available, otherwise over the owner window,
// and failing that over the desktop's work area.
void mDECentreDialog(HWND dialog, MBOOL overFrame) {
  RECT box{}, over{};
  GetWindowRect(dialog, &box);
  HWND frame = overFrame ? mDataWindowFrame().frameWindow() : nullptr;
  if (frame) {
    GetClientRect(frame, &over);
    // GetClientRect answers in the frame's own coordinates, while the dialog is placed in screen
    // coordinates.
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&over), 2);
  } else if (HWND owner = GetWindow(dialog, GW_OWNER)) {
    GetWindowRect(owner, &over);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
  }
  const int width = box.right - box.left, height = box.bottom - box.top;
  // An area from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350. A negative
  // result becomes 0, so the title bar of a large dialog stays reachable.
  const int x = std::max<int>(0, over.left + (over.right - over.left - width) / 2);
  const int y = std::max<int>(0, over.top + (over.bottom - over.top - height) / 2);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns the value given to EndDialog, or -1 when the dialog could not be created.
INT_PTR mDERunDialog(const char* name, DLGPROC procedure, LPARAM parameter) {
  return DialogBoxParamA(GetModuleHandleA(nullptr), name, mDEWindow(), procedure, parameter);
}

void mDEGoToDialog() { mDERunDialog("DEGoToDlg", GoToProc); }
void mDEClipSettingsDialog() { mDERunDialog("DEClipSetDlg", ClipSettingsProc); }

void mDEMoveColumnsCommand() {
  DE* de = mCurrentDE();
  if (!de) return;
  const INT4 last = mGetLastUsedVarID(VT_COL);
  // The anchor may lie on either side of the corner, depending on the direction of the selection,
  // so the two are put in order.
  de->i4MoveFirstCol = std::min(de->i4AnchorCol, de->i4CornerCol);
  de->i4MoveLastCol = std::max(de->i4AnchorCol, de->i4CornerCol);
  de->bMoveBeforeFirstOff = de->i4MoveFirstCol == 1 ? MTRUE : MFALSE;
  if (de->bMoveBeforeFirstOff) de->bMoveBeforeFirst = MFALSE;
  // With 6 columns used, a block at 9 can still move up to 7, while a block that reaches 6 or
  // starts at 7 is already at the end. Switching a target off also clears its flag, so the dialog
  // does not open on a disabled button.
  if (de->i4MoveFirstCol > last + 1) {
    de->bMoveAfterLastOff = MFALSE;
  } else if (de->i4MoveLastCol >= last) {
    de->bMoveAfterLastOff = MTRUE;
    de->bMoveAfterLast = MFALSE;
  } else {
    de->bMoveAfterLastOff = MFALSE;
  }
  // Testing for 1 treats both Cancel and a dialog that failed to open as no move.
  if (mDERunDialog("MoveColumns", MoveColumnsProc) != 1) return;
  de = mCurrentDE();
  // Each choice becomes the column to insert before, so the end of the data is last + 1.
  const INT4 before = de->bMoveBeforeFirst ? 1 : de->bMoveAfterLast ? last + 1 : de->i4MoveBeforeCol;
  mDEMoveColumns(de->i4MoveFirstCol, de->i4MoveLastCol, before);
}

// The worksheet preview and merge preview dialogs ("PREVIEWDLG", "MERGEPREVIEWDLG"):
// four columns of the previewed file at a time, their names, types and target
// columns edited into the column entries (files/ui/PreviewSteps.h).
#include "files/dialogs/PreviewDialog.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/WindowFrameCalls.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/TransferColumns.h"
#include "files/ui/PreviewSteps.h"

namespace {

// Shows four neighbouring columns of a previewed file at a time and takes the user's names, labels
// and types into the column entries. The shared preview record holds the first visible column, the
// column count and the data-rows switch, and must exist before the dialog runs. ColumnAt turns a
// place on screen into a file column; Fill, FillTypes and FillData redraw from the entries, and
// TakeEdits carries the fields back into them. Edits therefore have to be taken before the first
// visible column moves. Accept ends the dialog or brings the refused column into view.
constexpr int kNames = 10000, kTypes = 10004, kData = 10008, kLabels = 10012, kRows = 10016;
constexpr int kColumnsBar = 10017, kRowsBar = 10018, kDataRowsOnly = 10027;
constexpr int kOk = 10023, kCancel = 10024, kHelp = 9999;
// A place, counted from 0, is added to a base id to reach its control: place 2 has the name field
// 10002, type list 10006, data list 10010 and label field 10014. The bases lie four apart, so a
// fifth place would run into the next group.
constexpr int kPlaces = static_cast<int>(kPreviewPlaces);
// A page of three columns keeps one in sight: after columns 0 to 3 come 3 to 6.
constexpr int kColumnPage = 3, kRowPage = 11;

_PREVIEWINFO& Preview() { return *mEFileRecords().preview; }

std::string ItemText(HWND dialog, int id) {
  // Longer text is cut to 127 characters and the terminator.
  char text[128] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The file column shown in a place; -1 past the file's last column.
int ColumnAt(int place) {
  // With first visible column 5 in a file of 7 columns, place 1 is column 6 and place 2 gives -1.
  const UINT4 column = Preview().u4FirstVisibleColumn + static_cast<UINT4>(place);
  return column < Preview().u4Cols ? static_cast<int>(column) : -1;
}

void FillData(HWND dialog) {
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));
  SendDlgItemMessageA(dialog, kRows, LB_RESETCONTENT, 0, 0);
  for (int place = 0; place < kPlaces; ++place) {
    const HWND list = GetDlgItem(dialog, kData + place);
    // Drawing is off while the strings are added, so the list is painted once at the end and not
    // after each line.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    // Emptied before the column is looked up, so a place past the last column shows nothing
    // instead of its former cells.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const int column = ColumnAt(place);
    if (column >= 0) {
      const PreviewColumnLines lines = mPreviewColumnLines(static_cast<UINT4>(column));
      for (const std::string& cell : lines.cells)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cell.c_str()));
      // The row labels are taken from the first place alone; adding them for the other places
      // would list them again.
      if (place == 0)
        for (const std::string& row : lines.rows)
          SendDlgItemMessageA(dialog, kRows, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(lines.selected), 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }
  // The names row is the row list's selection; nothing when it is not listed.
  const std::string names = mPreviewNamesRowLabel();
  const LRESULT found = names.empty() ? LB_ERR
                                      : SendDlgItemMessageA(dialog, kRows, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(names.c_str()));
  // LB_SETCURSEL with -1 clears the selection.
  SendDlgItemMessageA(dialog, kRows, LB_SETCURSEL, found == LB_ERR ? static_cast<WPARAM>(-1) : found, 0);
  const LRESULT rows = SendDlgItemMessageA(dialog, kRows, LB_GETCOUNT, 0, 0);
  // Positions run from 0 to the last row: 40 rows give 0 to 39, an empty list 0 to 0.
  SetScrollRange(GetDlgItem(dialog, kRowsBar), SB_CTL, 0, rows > 0 ? static_cast<int>(rows - 1) : 0, TRUE);
  SetScrollPos(GetDlgItem(dialog, kRowsBar), SB_CTL, 0, TRUE);
  SetCursor(cursor);
}

void FillTypes(HWND dialog) {
  for (int place = 0; place < kPlaces; ++place) {
    const HWND types = GetDlgItem(dialog, kTypes + place);
    SendMessageA(types, CB_RESETCONTENT, 0, 0);
    const int column = ColumnAt(place);
    if (column < 0) continue;
    COLUMNINFO* entry = nullptr;
    mEFileGetColumnInfo(static_cast<UINT4>(column), &entry);
    for (const std::string& name : mPreviewTypeNames())
      SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    const std::string shown = mPreviewTypeName(entry->u4Type);
    // Selecting by message sends no CBN_SELCHANGE, so a refill does not come back to PreviewProc
    // as an edit.
    SendMessageA(types, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.c_str()));
  }
}

void Fill(HWND dialog) {
  const bool editable = mPreviewEditable();
  for (int place = 0; place < kPlaces; ++place) {
    const int column = ColumnAt(place);
    COLUMNINFO* entry = nullptr;
    if (column >= 0) mEFileGetColumnInfo(static_cast<UINT4>(column), &entry);
    // strnlen stops at the end of the array, so a name that fills tName without a terminator is
    // read correctly.
    std::string name = entry ? std::string(entry->tName, strnlen(entry->tName, sizeof entry->tName)) : "";
    // When there is nothing but spaces no first character is found and the whole name is erased; "
    // Age " ends up as "Age" after the loop below.
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    SetDlgItemTextA(dialog, kNames + place, name.c_str());
    SetDlgItemTextA(dialog, kLabels + place, entry ? entry->tLabel : "");
    // Name, type and label of a place are enabled together. TakeEdits relies on this when it asks
    // the name field alone whether the place may be edited.
    for (int id : {kNames, kTypes, kLabels}) EnableWindow(GetDlgItem(dialog, id + place), entry && editable);
    SendDlgItemMessageA(dialog, kNames + place, EM_LIMITTEXT, kPreviewNameLimit, 0);
    SendDlgItemMessageA(dialog, kLabels + place, EM_LIMITTEXT, kPreviewLabelLimit, 0);
  }
  FillTypes(dialog);
  FillData(dialog);
  CheckDlgButton(dialog, kDataRowsOnly, Preview().i4DataRowsOnly ? BST_CHECKED : BST_UNCHECKED);
}

// The edits of the four places taken into their column entries; true when a type changed.
bool TakeEdits(HWND dialog) {
  bool typeChanged = false;
  for (int place = 0; place < kPlaces; ++place) {
    const int column = ColumnAt(place);
    if (column < 0 || !IsWindowEnabled(GetDlgItem(dialog, kNames + place))) continue;
    mPreviewTakeName(static_cast<UINT4>(column), ItemText(dialog, kNames + place));
    mPreviewTakeLabel(static_cast<UINT4>(column), ItemText(dialog, kLabels + place));
    const std::string type = ItemText(dialog, kTypes + place);
    // The call must stand to the left of ||: on the right it would be skipped once an earlier
    // place had changed, and that place's type would be lost. An empty text means no type is
    // selected.
    if (!type.empty()) typeChanged = mPreviewTakeType(static_cast<UINT4>(column), GetTypeFromTypeName(type.c_str())) ||
                                     typeChanged;
  }
  return typeChanged;
}

// The bar's position after a scroll request (lines move by 1, pages by page, the
// thumb where it is dragged), held within its range; false for other requests.
// The line and page codes of both bars are the same numbers.
bool ScrolledPosition(HWND bar, int code, int thumb, int page, int& position) {
  int low = 0, high = 0;
  GetScrollRange(bar, SB_CTL, &low, &high);
  position = GetScrollPos(bar, SB_CTL);
  switch (code) {
    case SB_LINEUP: --position; break;
    case SB_LINEDOWN: ++position; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    // Codes such as SB_ENDSCROLL end here, and the callers then change nothing.
    default: return false;
  }
  // In a range of 0 to 6, a page of 3 down from position 5 gives 8, which is held at 6.
  position = std::max(low, std::min(high, position));
  return true;
}

void ScrollColumns(HWND dialog, int code, int thumb) {
  const HWND bar = GetDlgItem(dialog, kColumnsBar);
  int position = 0;
  if (!ScrolledPosition(bar, code, thumb, kColumnPage, position)) return;
  // Stops files with fewer columns than places: with 3 columns, 0 + 4 exceeds 3. With 10 columns
  // the last position, 6, still passes because 6 + 4 is 10.
  if (static_cast<UINT4>(position) + kPreviewPlaces > Preview().u4Cols) return;
  // Taken while u4FirstVisibleColumn still has its old value; after the change ColumnAt would
  // assign the fields' text to other columns. The types are refilled here because Fill below is
  // skipped when the position stays the same, as at the end of the bar.
  if (TakeEdits(dialog)) FillTypes(dialog);
  SetScrollPos(bar, SB_CTL, position, TRUE);
  if (static_cast<UINT4>(position) != Preview().u4FirstVisibleColumn) {
    Preview().u4FirstVisibleColumn = static_cast<UINT4>(position);
    Fill(dialog);
  }
}

void ScrollRows(HWND dialog, int code, int thumb) {
  const HWND bar = GetDlgItem(dialog, kRowsBar);
  int position = 0;
  if (!ScrolledPosition(bar, code, thumb, kRowPage, position)) return;
  SetScrollPos(bar, SB_CTL, position, TRUE);
  // The row labels and the four data lists get the same top line, which keeps each label beside
  // its cells.
  for (int id : {kRows, kData, kData + 1, kData + 2, kData + 3})
    SendDlgItemMessageA(dialog, id, LB_SETTOPINDEX, static_cast<WPARAM>(position), 0);
}

void Accept(HWND dialog) {
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));
  // Brings in text that is still in the fields alone, so that mPreviewAccept works on current
  // entries.
  TakeEdits(dialog);
  const PreviewRefusal refused = mPreviewAccept(dialog);
  SetCursor(cursor);
  // A negative column means that nothing was refused.
  if (refused.column < 0) {
    EndDialog(dialog, 1);
    return;
  }
  // The failing column is brought into view and its field selected.
  const UINT4 first = mPreviewFirstVisibleFor(static_cast<UINT4>(refused.column), Preview().u4Cols);
  Preview().u4FirstVisibleColumn = first;
  SetScrollPos(GetDlgItem(dialog, kColumnsBar), SB_CTL, static_cast<int>(first), TRUE);
  Fill(dialog);
  // The first visible column must lie at most three before the refused one, or the id would belong
  // to another group. Refused column 5 with first column 3 is place 2, name field 10002.
  const int place = refused.column - static_cast<int>(first);
  const HWND field = GetDlgItem(dialog, (refused.name ? kNames : kLabels) + place);
  // The entries keep what the user typed: the field shows it again, selected.
  SendMessageA(field, EM_SETSEL, 0, -1);
  SetFocus(field);
}

INT_PTR CALLBACK PreviewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);
      for (int id : {kRows, kData, kData + 1, kData + 2, kData + 3})
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      char title[128] = {};
      GetWindowTextA(dialog, title, sizeof title);
      SetWindowTextA(dialog, (std::string(title) + " - " + Preview().tSizedFile).c_str());
      // Reset before Fill, which reads it through ColumnAt for each place.
      Preview().u4FirstVisibleColumn = 0;
      mWindowFrameCalls().centerWindow(dialog, 0);
      Fill(dialog);
      const UINT4 columns = Preview().u4Cols;
      // The last position leaves the final four columns in view: 10 columns give 0 to 6. Four or
      // fewer give 0 to 0, so the bar has nowhere to go.
      SetScrollRange(GetDlgItem(dialog, kColumnsBar), SB_CTL, 0,
                     columns > kPreviewPlaces ? static_cast<int>(columns - kPreviewPlaces) : 0, TRUE);
      SetScrollPos(GetDlgItem(dialog, kColumnsBar), SB_CTL, 0, TRUE);
      return TRUE;
    }
    case WM_HSCROLL:
      ScrollColumns(dialog, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return TRUE;
    case WM_VSCROLL:
      ScrollRows(dialog, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kOk) {
        Accept(dialog);
        return TRUE;
      }
      // Edits already taken into the entries are not undone here; the caller learns of Cancel by
      // the result 0.
      if (id == kCancel || id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id == kHelp) {
        mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, kHelpPreview);
        return TRUE;
      }
      if (id == kDataRowsOnly && code == BN_CLICKED) {
        Preview().i4DataRowsOnly = IsDlgButtonChecked(dialog, kDataRowsOnly) == BST_CHECKED ? 1 : 0;
        FillData(dialog);
        return TRUE;
      }
      if (id >= kTypes && id < kTypes + kPlaces && code == CBN_SELCHANGE) {
        const int column = ColumnAt(id - kTypes);
        const std::string type = ItemText(dialog, id);
        // The lists are refilled only if the type really changed; choosing the same one again
        // costs nothing more.
        if (column >= 0 && mPreviewTakeType(static_cast<UINT4>(column), GetTypeFromTypeName(type.c_str()))) {
          FillTypes(dialog);
          FillData(dialog);
        }
        return TRUE;
      }
      // The refill sets its selections by message, which sends no LBN_SELCHANGE, so this does not
      // set itself off again.
      if (((id >= kData && id < kData + kPlaces) || id == kRows) && code == LBN_SELCHANGE) {
        // The lists only show the data: the selection goes back where it was.
        FillData(dialog);
        return TRUE;
      }
      if (((id >= kNames && id < kNames + kPlaces) || (id >= kLabels && id < kLabels + kPlaces)) &&
          code == EN_KILLFOCUS) {
        // The label ids lie above the name ids, so one comparison tells them apart: 10013 is not
        // below 10004, hence the label of place 1.
        const bool name = id < kNames + kPlaces;
        const int column = ColumnAt(id - (name ? kNames : kLabels));
        // For a control's notification lParam is its window. A disabled field is not taken, the
        // same rule as in TakeEdits.
        if (column >= 0 && IsWindowEnabled(reinterpret_cast<HWND>(lParam))) {
          if (name)
            mPreviewTakeName(static_cast<UINT4>(column), ItemText(dialog, id));
          else
            mPreviewTakeLabel(static_cast<UINT4>(column), ItemText(dialog, id));
        }
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunPreviewDialog(HWND owner, INT4 merge) {
  // Both templates share PreviewProc, so both must use the same control ids.
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), merge ? "MERGEPREVIEWDLG" : "PREVIEWDLG", owner,
                                         PreviewProc, 0);
  // A dialog that could not be created gives -1, which is reported as Cancel.
  return result == 1 ? 1 : 0;
}

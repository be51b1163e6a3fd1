// The "Date/Time Column Format" dialog (see ColumnFormatDialogs.h): the column
// width fields and a date/time format chosen from, or added to, the program's known
// formats. The list itself is the frame's (DataWindowFrame).
#define QVX_MODULE "DateTimeFormatDialog"

#include <algorithm>
#include <string>

#include "compute/WorksheetServices.h"
#include "dataedit/ColumnFormatDialogs.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/EditorDialogs.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs a modal dialog that gives the selected columns a width and a date/time format. The column
// range and a changed flag live in one state record on the caller's stack, which the dialog
// reaches through its user data. Opening loads the active column's format; OK checks the fields
// against the active column and then applies them to the whole range. Changes to the list of known
// formats are separate from the columns and are saved on Cancel as well as on OK.
constexpr int kFormatText = 12086, kFormatList = 12087, kExample = 12088, kDelete = 12063, kHelp = 9999;
constexpr int kAutoWiden = 13037, kFixedWidth = 13038, kWidthEdit = 13028;
constexpr INT4 kTypeDateTime = 3, kDateTimeHelp = 2329, kFormatChars = 38;

struct DateTimeDialog {
  INT4 first = 0, last = 0, active = 0;
  bool formatsChanged = false;
};

// Null until WM_INITDIALOG has stored the pointer, so messages that arrive earlier must not use
// the result.
DateTimeDialog* State(HWND dialog) {
  return reinterpret_cast<DateTimeDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Takes the typed format for the column: false (after the message) when it is none.
bool TakeFormat(HWND dialog, DateTimeDialog& state, INT4 column) {
  INT4 added = 0;
  if (!mDataWindowFrame().addTimeFormat(dialog, column, &added)) return false;
  // The flag is only ever raised here, never cleared, so one new format among several columns is
  // enough to have the preferences saved.
  if (added) state.formatsChanged = true;
  return true;
}

std::string FormatText(HWND dialog) {
  char text[kFormatChars + 1] = {};
  GetDlgItemTextA(dialog, kFormatText, text, sizeof text);
  return text;
}

void Open(HWND dialog, DateTimeDialog& state) {
  state.formatsChanged = false;
  mDEInitFormatDialog(dialog, state.active);
  // The limit matches the buffer in FormatText, which holds 38 characters and the closing null.
  SendDlgItemMessageA(dialog, kFormatText, EM_LIMITTEXT, kFormatChars, 0);
  mDataWindowFrame().fillTimeFormatList(dialog);
  if (mGetRCFormatType(VT_COL, state.active) == kTypeDateTime) {
    TimeFormatRecord record{};
    mGetRCDateFmt(VT_COL, state.active, &record);
    mTimeCls* formats = mTimeProgramObject();
    mTimeFmtUnpack(formats, &record);
    char text[kTimeTextMax + 1] = {};
    INT4 width = 0, hasDate = 0, hasTime = 0;
    mTimeFmtGetLayout(formats, text, &width, &hasDate, &hasTime);
    SetDlgItemTextA(dialog, kFormatText, text);
    // The column's own format goes through the same path as a typed one, so a format that was not
    // yet known is added and raises the flag even if the user changes nothing.
    TakeFormat(dialog, state, state.active);
  }
  mColumnHeadingChanged(state.active);
}

// Deletes the line equal to the typed format (case ignored) from the list and from
// the program's added formats.
void DeleteFormat(HWND dialog, DateTimeDialog& state) {
  const std::string text = FormatText(dialog);
  const HWND list = GetDlgItem(dialog, kFormatList);
  // Starting at -1 searches the whole list. An empty field counts as not found, so nothing is
  // deleted, though the list is still refilled and both texts are cleared.
  const LRESULT found = text.empty() ? LB_ERR : SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(text.c_str()));
  if (found != LB_ERR) {
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(found), 0);
    state.formatsChanged = true;
    std::string entry = text;
    mTimeFmtRemove(mTimeProgramObject(), entry.data(), 1);
  }
  mDataWindowFrame().fillTimeFormatList(dialog);
  SetDlgItemTextA(dialog, kFormatText, "");
  SetDlgItemTextA(dialog, kExample, "");
}

void Apply(HWND dialog, DateTimeDialog& state) {
  MBOOL widened = 0, widthChanged = 0;
  // Width and format are tried on the active column first. If either is refused, the dialog stays
  // open and the loop over the range does not start.
  if (!mDEApplyColumnWidthFields(dialog, state.active, widened, widthChanged)) return;
  if (!TakeFormat(dialog, state, state.active)) return;
  for (INT4 column = state.first; column <= state.last; ++column) {
    // The fields are read again for each column, so that widthChanged belongs to the column passed
    // to mDEEndFormatDialog. The results are not tested, since the same entries have just been
    // accepted.
    mDEApplyColumnWidthFields(dialog, column, widened, widthChanged);
    TakeFormat(dialog, state, column);
    mSetRCAutomatic(VT_COL, column, MFALSE);
    mSetRCFormatType(VT_COL, column, kTypeDateTime);
    mDEEndFormatDialog(dialog, column, MTRUE, widthChanged);
  }
  mMarkWorksheetChanged();
}

void SaveWhenChanged(const DateTimeDialog& state) {
  if (state.formatsChanged) mDataWindowFrame().saveDateTimePreferences();
}

INT_PTR CALLBACK DateTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DateTimeDialog* state = State(dialog);
  switch (message) {
    case WM_INITDIALOG:
      // The pointer comes from lParam here, because the state read at the top is still null during
      // this message.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      Open(dialog, *reinterpret_cast<DateTimeDialog*>(lParam));
      return TRUE;
    case WM_CLOSE:
      // Closing is turned into Cancel, so that it passes the same saving step.
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kAutoWiden:
        case kFixedWidth:
          CheckRadioButton(dialog, kAutoWiden, kFixedWidth, LOWORD(wParam));
          EnableWindow(GetDlgItem(dialog, kWidthEdit), LOWORD(wParam) == kFixedWidth);
          return TRUE;
        case kFormatList: mDataWindowFrame().timeFormatSelChanged(dialog, HIWORD(wParam)); return TRUE;
        case kDelete: DeleteFormat(dialog, *state); return TRUE;
        case kHelp: mDataWindowFrame().helpContext(kDateTimeHelp); return TRUE;
        case IDOK:
          Apply(dialog, *state);
          SaveWhenChanged(*state);
          return TRUE;
        case IDCANCEL:
          // Cancel does not undo formats added or deleted while the dialog was open; they are
          // saved here.
          SaveWhenChanged(*state);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

void mDEDateTimeFormatDialog() {
  const DEColumnSelection s = mDESelectedColumns();
  // The record can live on the stack because the dialog is modal: mDERunDialog returns only after
  // it has closed.
  DateTimeDialog state{s.first, s.last, s.active};
  const DEHelpKeyScope hook;
  mDERunDialog("DETimeFmtDlg", DateTimeProc, reinterpret_cast<LPARAM>(&state));
}

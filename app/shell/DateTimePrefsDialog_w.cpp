// The list-editing steps of the date/time format list and the Date/Time page's
// dialog "DATETIMEPREFDLG" (see DateTimePrefs.h).
#include <windows.h>

#include <string>
#include <vector>

#include "qvxbase.h"
#include "resources/DataPreferenceIds.h"
#include "shell/DateTimePrefs.h"
#include "shell/PreferencePageDialog.h"
#include "shell/ResourceText.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariable.h"

namespace {

// Bounds what the user can type into the format text. EM_LIMITTEXT does not cut text set by the
// program, so a format copied from the list appears in full.
constexpr WPARAM kFormatTextMax = 38;

// Element i of the result is list box entry i. The callers use selection and match indexes on it,
// so an entry whose text cannot be read is still pushed, as an empty string.
std::vector<std::string> ListedFormats(HWND list) {
  std::vector<std::string> listed;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes; that null lands on the
    // string's own terminator.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    listed.push_back(text);
  }
  return listed;
}

// Makes the text the current format and shows its example.
void ShowExample(HWND dialog, const char* text) {
  mTimeCls* formats = mTimeProgramObject();
  // mTimeFormatNow is given no format and works from the object's current one, so the format has
  // to be set first. It stays current after the example is shown.
  mTimeFormatSet(formats, text);
  char example[kTimeTextMax + 1] = {};
  mTimeFormatNow(formats, example);
  SetDlgItemTextA(dialog, IDC_TIMEFORMAT_EXAMPLE, example);
}

// Cut at kTimeTextMax characters; an empty control gives an empty string, which OK treats as
// nothing to add.
std::string FormatText(HWND dialog) {
  char text[kTimeTextMax + 1] = {};
  GetDlgItemTextA(dialog, IDC_TIMEFORMAT_TEXT, text, sizeof text);
  return text;
}

INT_PTR CALLBACK DateTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mWinCenterWindow(dialog, 0);
      SendDlgItemMessageA(dialog, IDC_TIMEFORMAT_TEXT, EM_LIMITTEXT, kFormatTextMax, 0);
      mFillTimeFormatList(dialog);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_TIMEFORMAT_LIST: mTimeFormatSelChanged(dialog, HIWORD(wParam)); return TRUE;
        case IDOK: {
          INT4 added = 0;
          // An empty text closes the dialog without adding anything. A text that is no format
          // makes mAddTimeFormat show its message and return 0, which keeps the dialog open for
          // correction.
          if (FormatText(dialog).empty() || mAddTimeFormat(dialog, nullptr, &added)) EndDialog(dialog, 1);
          return TRUE;
        }
        // This dialog adds formats only at OK, so Cancel has no list change to undo.
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void mFillTimeFormatList(MHWND window) {
  const HWND dialog = static_cast<HWND>(window);
  const HWND list = GetDlgItem(dialog, IDC_TIMEFORMAT_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  mTimeCls* formats = mTimeProgramObject();
  for (INT4 kind = 0; kind < 3; ++kind) {
    // Each kind has its own enumeration, which must be restarted or the loop below could begin
    // partway through. The final argument 1 there selects the edited list.
    mTimeFmtResetEnum(formats, kind);
    char text[kTimeTextMax + 1] = {};
    while (mTimeFmtNext(formats, kind, text, 1)) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // Because the focus is set here, WM_INITDIALOG must return FALSE, or Windows would move it to
  // the default control.
  SetFocus(GetDlgItem(dialog, IDC_TIMEFORMAT_TEXT));
}

void mTimeFormatSelChanged(MHWND window, UINT4 notification) {
  if (notification != LBN_SELCHANGE) return;
  const HWND dialog = static_cast<HWND>(window);
  const HWND list = GetDlgItem(dialog, IDC_TIMEFORMAT_LIST);
  const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  const std::vector<std::string> listed = ListedFormats(list);
  if (static_cast<size_t>(selected) >= listed.size()) return;
  const std::string& text = listed[static_cast<size_t>(selected)];
  SetDlgItemTextA(dialog, IDC_TIMEFORMAT_TEXT, text.c_str());
  ShowExample(dialog, text.c_str());
}

INT4 mAddTimeFormat(MHWND window, WorkVariable* column, INT4* added) {
  const HWND dialog = static_cast<HWND>(window);
  // Cleared before any return, so a refused text also reports that nothing was added.
  if (added) *added = 0;
  const std::string text = FormatText(dialog);
  mTimeCls* formats = mTimeProgramObject();
  // This both checks the text and makes it the current format, which mTimeFormatPack relies on
  // further down.
  if (!mTimeFormatSet(formats, text.c_str())) {
    mMessageBox(mResourceText(IDS_INVALID_TIME_FORMAT).c_str(), "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  ShowExample(dialog, text.c_str());
  const HWND list = GetDlgItem(dialog, IDC_TIMEFORMAT_LIST);
  // Taken before the add and the refill, because addition.match is an index into this copy and not
  // into the refilled list.
  const std::vector<std::string> listed = ListedFormats(list);
  // With "qq" listed and "QQ" typed, match is the index of "qq", yet add is true unless a later
  // entry is exactly "QQ". With "MM/DD" listed and "mm/dd" typed, there is a match and nothing is
  // added.
  const TimeFormatAddition addition = mTimeFormatAdditionOf(text, listed);
  if (addition.add) {
    char entry[kTimeTextMax + 1] = {};
    // copy writes no terminator; the zeroed array, one longer than the limit, supplies it.
    text.copy(entry, kTimeTextMax);
    // A full list (150 formats) takes no more: the flag then stays clear.
    if (mTimeFmtAdd(formats, entry, 1) && added) *added = 1;
  }
  // Done whether or not the list took the format, so a column can also be given one that was
  // already listed.
  if (column) {
    column->mSetVariableFormatKind(FORMAT_TIME);
    TimeFormatRecord packed{};
    mTimeFormatPack(formats, &packed);
    column->mGetVariableFormat()->mSetPackedTimeFormat(&packed);
  }
  mFillTimeFormatList(dialog);
  if (addition.match >= 0) {
    // The matched entry again, found by its text with case: an added format may
    // have come in before it.
    const std::string& matched = listed[static_cast<size_t>(addition.match)];
    const std::vector<std::string> refilled = ListedFormats(list);
    for (size_t i = 0; i < refilled.size(); ++i)
      if (refilled[i] == matched) {
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the typed text and its example stay as they are
        // even when the selected entry differs in case. A format without a match leaves the list
        // unselected.
        SendMessageA(list, LB_SETCURSEL, i, 0);
        break;
      }
  }
  return 1;
}

INT4 mRunDateTimePrefsDialog(MHWND owner) {
  return mRunPageDialog(owner, "DATETIMEPREFDLG", DateTimeProc);
}

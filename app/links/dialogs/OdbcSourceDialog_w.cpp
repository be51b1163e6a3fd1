// The data-source dialog of the database query and the installation of the query's
// windows (see OdbcWindows.h).
#include "links/dialogs/OdbcWindows.h"

#include <string>
#include <vector>

#include "datacmd/dialogs/LetCalcDialog.h"
#include "dialogs/DialogResetServices.h"
#include "dialogs/WindowFrameCalls.h"
#include "links/dialogs/OdbcQueryDialog.h"
#include "links/dialogs/OdbcUseRows.h"
#include "links/odbc/OdbcSession.h"
#include "qvxbase.h"
#include "resources/OdbcDialogIds.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr char kNoConnection[] = "Choose a data source or type a connection string.";
constexpr INT4 kConnectionLimit = 511;  // the completed string's buffer holds 512 bytes

// Reads a control's text whatever its length: the buffer is the reported length plus one place for
// the terminating null. A missing control or an empty one gives an empty string.
std::string DialogText(HWND dialog, int id) {
  const int length = GetWindowTextLengthA(GetDlgItem(dialog, id));
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
  // Windows may report a length greater than the real one, so the string is cut at the first null.
  // The buffer starts out filled with nulls and the copy is terminated, so find has a null to stop
  // at.
  text.resize(text.find('\0'));
  return text;
}

INT_PTR CALLBACK SourceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // lParam is the address of the caller's string. It is kept in the dialog's user slot because
      // IDOK, a later message, writes the result through it.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      mWindowFrameCalls().centerWindow(dialog, 0);
      const HWND list = GetDlgItem(dialog, IDC_ODBC_SOURCE_LIST);
      for (const std::string& name : mODBCDataSourceNames())
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      SendDlgItemMessageA(dialog, IDC_ODBC_SOURCE_TEXT, EM_LIMITTEXT, kConnectionLimit, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_ODBC_SOURCE_LIST:
          // A double click also copies the name into the connection box, so the IDOK that follows
          // reads the line that was clicked.
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
            const HWND list = GetDlgItem(dialog, IDC_ODBC_SOURCE_LIST);
            const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
            if (at == LB_ERR) return TRUE;
            // LB_GETTEXTLEN does not count the terminating null that LB_GETTEXT writes, hence the
            // extra character.
            std::string name(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, at, 0)) + 1, '\0');
            SendMessageA(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(name.data()));
            SetDlgItemTextA(dialog, IDC_ODBC_SOURCE_TEXT, name.c_str());
            // Posted, not sent: the list box finishes its notification before IDOK ends the
            // dialog.
            if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
          }
          return TRUE;
        case IDOK: {
          std::string text = DialogText(dialog, IDC_ODBC_SOURCE_TEXT);
          const size_t first = text.find_first_not_of(' ');
          if (first == std::string::npos) {
            mMessageBox(kNoConnection, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(dialog, IDC_ODBC_SOURCE_TEXT));
            return TRUE;
          }
          // Blanks at both ends go, inner ones stay. With "  DSN=Sales " first is 2 and the last
          // non-blank is at 10, so 10 - 2 + 1 = 9 characters are kept: "DSN=Sales".
          text = text.substr(first, text.find_last_not_of(' ') - first + 1);
          *reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER)) = text;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// The dialog writes into a local string that outlives the modal loop. The caller's connection is
// assigned after IDOK and keeps its value on Cancel, and also when the dialog cannot be created,
// since DialogBoxParamA then returns a value other than IDOK.
bool mRunODBCSourceDialog(HWND owner, std::string& connection) {
  std::string chosen;
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "ODBCSOURCEDLG", owner, SourceDialogProc,
                                         reinterpret_cast<LPARAM>(&chosen));
  if (result != IDOK) return false;
  connection = chosen;
  return true;
}

bool OdbcDialogWindows::chooseDataSource(std::string& connection) {
  return mRunODBCSourceDialog(static_cast<HWND>(mWindowFrameCalls().frameWindow()), connection);
}

INT4 OdbcDialogWindows::runQueryDialog(const char* completed) {
  return mRunODBCQueryDialog(static_cast<HWND>(mWindowFrameCalls().frameWindow()), completed);
}

namespace {

// The session restart's reset of the calculator family: the calculator's and the
// Use-rows dialog's memories.
class OdbcDialogResets : public DialogResets {
 public:
  void calcDlgReset() override { mResetCalculatorMemory(); }
  void queryDlgReset() override { mResetUseRowsMemory(); }
};

}  // namespace

// Both setters receive addresses, so the objects are function statics that live until the program
// ends. A second call hands over the same two objects.
void mInstallOdbcWindows() {
  static OdbcDialogWindows windows;
  mSetOdbcQueryWindows(&windows);
  static OdbcDialogResets resets;
  mSetDialogResets(&resets);
}

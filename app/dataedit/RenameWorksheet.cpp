// The "Rename Worksheet" dialog (see RenameWorksheet.h).
#define QVX_MODULE "DEWork"

#include "dataedit/RenameWorksheet.h"

#include <windows.h>

#include <string>

#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowServices.h"
#include "dataedit/EditorDialogs.h"
#include "files/store/ProjectSaved.h"
#include "files/ui/FileNameChecks.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr int kNewName = 13075, kHelp = 13093;
// The edit field accepts up to 261 characters, but mRenameWorksheet keeps only the first 75.
constexpr int kNameChars = 261, kTitleChars = 75;
constexpr INT4 kRenameHelpContext = 55431;

// Lives on the stack of mRenameWorksheetDialog. The dialog procedure may keep a pointer to it
// because the modal call returns only after the dialog has ended.
struct RenameExchange {
  std::string title;
};

INT_PTR CALLBACK RenameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so messages that arrive earlier must not use
  // it.
  auto* exchange = reinterpret_cast<RenameExchange*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      // Set again here because the value read above dates from before the pointer was stored.
      exchange = reinterpret_cast<RenameExchange*>(lParam);
      SendDlgItemMessageA(dialog, kNewName, EM_LIMITTEXT, kNameChars, 0);
      SetDlgItemTextA(dialog, kNewName, exchange->title.c_str());
      SendDlgItemMessageA(dialog, kNewName, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kNewName));
      mDECentreDialog(dialog, MFALSE);
      // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its default
      // control.
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          char name[kNameChars + 1] = {};
          GetDlgItemTextA(dialog, kNewName, name, sizeof name);
          mRenameWorksheet(exchange->title.c_str(), name);
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp:
          mDataWindowFrame().helpContext(kRenameHelpContext);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

MBOOL mRenameWorksheet(const char* title, const char* newTitle) {
  // The title is cut to its stored length before it is compared with the others,
  // so that a long name cannot pass as new and then become an existing title.
  const std::string name = std::string(newTitle ? newTitle : "").substr(0, kTitleChars);
  const MHWND handle = mCFindWorksheetByTitle(title);
  // The worksheet is looked for first, so an unknown title returns without running the title check
  // and its messages.
  if (!handle || !mCheckWorksheetTitle(name.c_str())) return MFALSE;
  // The naming call works on the current worksheet, so the one found is made current for that call
  // alone and the switch is undone right after.
  mCSetTempCurrentWorksheet(handle, MTRUE);
  mSetCurrentWorksheetName(name.c_str(), name.c_str(), MTRUE);
  mCSetTempCurrentWorksheet(handle, MFALSE);
  mDataWindowFrame().worksheetListChanged();
  mSetProjectSaved(MFALSE);
  return MTRUE;
}

MBOOL mRenameWorksheetDialog(MHWND owner, const char* title) {
  RenameExchange exchange{title ? title : ""};
  // DialogBoxParamA gives -1 when the dialog cannot be created, which counts as MFALSE like
  // Cancel.
  return DialogBoxParamA(GetModuleHandleA(nullptr), "RENAMEWORKSHEETS", static_cast<HWND>(owner), RenameProc,
                         reinterpret_cast<LPARAM>(&exchange)) == 1
             ? MTRUE
             : MFALSE;
}

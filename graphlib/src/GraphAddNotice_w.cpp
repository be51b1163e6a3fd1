// The add-graph notice (see GraphAddNotice.h).
#include "GraphAddNotice.h"

#include <windows.h>

#include "GraphLibraryState.h"
#include "HostCalls.h"

namespace {
// Asks the user before a graph is added, unless the settings file holds 0 for the notice. The same
// section, key and profile path serve the read before the dialog and the write when it closes with
// OK, so they have to stay in step. The dialog's end code decides the answer: only Cancel refuses
// the graph.
constexpr char kSection[] = "General";
constexpr char kKey[] = "ShowAddGraphMsg";
constexpr int kDontShow = 10038;
// The template's Help button: 1000, or 9999 in the host's notices.
constexpr int kHelp = 1000, kNoticeHelp = 9999;

void CentreOnOwner(HWND dialog) {
  RECT box{}, area{};
  GetWindowRect(dialog, &box);
  // A dialog without an owner is centred in the desktop's work area instead.
  if (HWND owner = GetWindow(dialog, GW_OWNER)) GetWindowRect(owner, &area);
  else SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
  const int x = area.left + ((area.right - area.left) - (box.right - box.left)) / 2;
  const int y = area.top + ((area.bottom - area.top) - (box.bottom - box.top)) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR CALLBACK NoticeProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CheckDlgButton(dialog, kDontShow, BST_UNCHECKED);
      CentreOnOwner(dialog);
      return TRUE;
    case WM_HELP:
      mHostWHelp(1, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDOK: {
          const bool off = IsDlgButtonChecked(dialog, kDontShow) == BST_CHECKED;
          // The choice is stored on OK only; Cancel leaves the setting as it was, even with the
          // box checked.
          WritePrivateProfileStringA(kSection, kKey, off ? "0" : "1", mGraphHostProfile().c_str());
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kHelp:
        case kNoticeHelp:
          mHostWHelp(1, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
}  // namespace

std::string mGraphHostProfile() {
  if (!mGraphLibraryState().hostProfile.empty()) return mGraphLibraryState().hostProfile;
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, n);
  const size_t slash = folder.find_last_of("\\/");
  // The slash is kept, so the file name can be appended directly.
  folder = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
  return folder + "QVXAPP.INI";
}

bool mGraphAddGraphNotice(MHWND owner) {
  // A missing key reads as 1, so the notice appears until it has been switched off.
  if (GetPrivateProfileIntA(kSection, kKey, 1, mGraphHostProfile().c_str()) == 0) return true;
  const INT_PTR answer = DialogBoxParamA(static_cast<HINSTANCE>(mGraphLibraryState().host.hResources),
                                         "ADDDATATOFILE", static_cast<HWND>(owner), NoticeProc, 0);
  // A host without the notice's template adds the graph as if it had been told.
  return answer != IDCANCEL;
}

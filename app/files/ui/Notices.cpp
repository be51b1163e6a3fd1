// Notices that can be switched off (see Notices.h).
#include "files/ui/Notices.h"

#include <cstring>

#include "files/ui/TextFileWindows.h"
#include "qvxbase.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Looks a notice up by name in a constant table and turns the button pressed into 1 or 2. The
// dialog procedure gets the name only with WM_INITDIALOG, so it keeps the table entry in a static
// that the later button messages read. OK stores the check box's choice before the dialog ends.
constexpr char kAddText[] = "A copy of the content of this file will be added to the current project.";
// The graph notice reuses the data notice's template but keeps its own key, so each is switched
// off separately.
constexpr NoticeInfo kNotices[] = {
    {kQvx10Notice, kQvx10Notice, "ShowQvx10Msg", "No", "Yes", 14565,
     "When saving a Release 12 worksheet in Release 10 format, some information will be lost."},
    {kQvx11Notice, kQvx11Notice, "ShowQvx11Msg", "No", "Yes", 14565,
     "When saving a Release 12 worksheet in Release 11 format, some information will be lost."},
    {kAddDataNotice, kAddDataNotice, "ShowAddDataMsg", "0", "1", 14668, kAddText},
    {kAddGraphNotice, kAddDataNotice, "ShowAddGraphMsg", "0", "1", 14668, kAddText},
};

// The notice the open dialog shows: the one of the last dialog whose argument was known.
const NoticeInfo*& ShownNotice() {
  // Starts at the first entry, so the button handlers can dereference it even if no name was ever
  // matched.
  static const NoticeInfo* shown = &kNotices[0];
  return shown;
}

void Centre(HWND dialog) {
  RECT box = {}, area = {};
  GetWindowRect(dialog, &box);
  HWND owner = GetParent(dialog);
  if (owner) GetWindowRect(owner, &area);
  else SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  // Half the spare width goes on the left: an area from 100 to 1100 and a box 400 wide give x =
  // 400. A box larger than the area starts outside it.
  const int x = area.left + ((area.right - area.left) - (box.right - box.left)) / 2;
  const int y = area.top + ((area.bottom - area.top) - (box.bottom - box.top)) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

const NoticeInfo* mFindNotice(const char* name) {
  if (!name) return nullptr;
  for (const NoticeInfo& notice : kNotices)
    if (std::strcmp(notice.name, name) == 0) return &notice;
  return nullptr;
}

INT4 mNoticeAnswer(const NoticeInfo& notice, bool ok, bool boxChecked) {
  if (!ok) return 2;
  mTextFileWindows().iniWriteString("General", notice.key, boxChecked ? notice.checked : notice.unchecked);
  return 1;
}

INT4 mShowNotice(const char* name) {
  const NoticeInfo* notice = mFindNotice(name);
  // An unknown name gives the same answer as OK, so the caller cannot tell them apart.
  return notice ? mTextFileWindows().showNotice(*notice) : 1;
}

INT_PTR CALLBACK mNoticeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (const NoticeInfo* notice = mFindNotice(reinterpret_cast<const char*>(lParam))) ShownNotice() = notice;
      Centre(dialog);
      CheckDlgButton(dialog, kNoticeCheckBox, BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The box is read and the key written while the arguments are evaluated, before
          // EndDialog runs; the answer becomes the dialog's result.
          EndDialog(dialog, mNoticeAnswer(*ShownNotice(), true, IsDlgButtonChecked(dialog, kNoticeCheckBox) == BST_CHECKED));
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, mNoticeAnswer(*ShownNotice(), false, false));
          return TRUE;
        case kNoticeHelpButton:
          WinHelpA(dialog, "QUORVEX.HLP", HELP_CONTEXT, static_cast<ULONG_PTR>(ShownNotice()->helpContext));
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

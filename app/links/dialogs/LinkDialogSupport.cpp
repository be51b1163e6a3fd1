// What the link dialogs share beyond their fields: the remembered placements, the F1
// hook, the Shift+Ctrl test and the lines of the links list.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/LinkDialogState.h"
#include "links/LinkOwners.h"
#include "links/dialogs/LinkDialogFields.h"
#include "links/dialogs/LinkDialogs.h"
#include "resources/LinkDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"

namespace {

// Keeps the last screen position of a window in the initialisation file, turns F1 into the Help
// button's command, and writes and reads back the lines of the links list. Positions are filed
// under the window's caption: Restore remembers the window and reads its four edges, and Save
// later writes the edges of that same window. A list line carries its link's handle as decimal
// digits behind a marker, so mLinkOfListLine can recover what mDdeAddLinkListLine wrote. The
// hook's handle lives in the shared dialog state, where installing and removing find it.
constexpr const char* kSectionPrefix = "Position Of";
constexpr const char* kKeys[4] = {"left", "top", "right", "bottom"};
constexpr const char* kListMarker = "QUORVEX_RULES_STATISTICS";
constexpr size_t kSectionSize = 128;

}  // namespace

std::string mPlacementSection(MHWND window) {
  char title[kSectionSize] = {};
  GetWindowTextA(static_cast<HWND>(window), title, sizeof title);
  // The prefix has 11 characters and the blank adds one, so a caption of up to 115 characters
  // passes (11 + 115 + 1 = 127) and one of 116 gives the empty section.
  if (strlen(kSectionPrefix) + strlen(title) + 1 >= kSectionSize) return std::string();
  return std::string(kSectionPrefix) + " " + title;
}

INT4 mReadDialogPlacement(MHWND window, INT4 rect[4]) {
  const std::string section = mPlacementSection(window);
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const std::string value = section.empty() ? std::string() : mDdeHost().iniString(section.c_str(), kKeys[i]);
    // Written as unsigned 32-bit numbers: a negative coordinate reads back as itself.
    rect[i] = static_cast<INT4>(static_cast<UINT4>(strtoul(value.c_str(), nullptr, 10)));
    any = any || rect[i] != 0;
  }
  return any ? 1 : 0;
}

void mWriteDialogPlacement(MHWND window, const INT4 rect[4]) {
  const std::string section = mPlacementSection(window);
  if (section.empty()) return;
  for (int i = 0; i < 4; ++i) {
    char value[16];
    // A left edge of -8 is written as 4294967288, which the cast in mReadDialogPlacement turns
    // back into -8.
    snprintf(value, sizeof value, "%lu", static_cast<unsigned long>(static_cast<UINT4>(rect[i])));
    mDdeHost().iniWrite(section.c_str(), kKeys[i], value);
  }
}

void DialogPlacement::Restore(MHWND dialog) {
  // Noted before the early returns, so Save works even when there was no kept place to move to.
  dialog_ = dialog;
  INT4 r[4];
  if (!mReadDialogPlacement(dialog, r)) return;
  RECT saved{r[0], r[1], r[2], r[3]}, desktop, common;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // A saved rectangle without width or height intersects nothing either, so it is ignored like one
  // off the desktop.
  if (!IntersectRect(&common, &saved, &desktop)) return;
  MoveWindow(static_cast<HWND>(dialog), saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top,
             TRUE);
}

void DialogPlacement::Save() {
  RECT now;
  if (!dialog_ || !GetWindowRect(static_cast<HWND>(dialog_), &now)) return;
  const INT4 r[4] = {now.left, now.top, now.right, now.bottom};
  mWriteDialogPlacement(dialog_, r);
}

LRESULT CALLBACK mF1HelpHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // Windows requires a negative code to be passed on untouched. The message's window is the
  // control with the focus, so its parent is taken as the dialog.
  if (code >= 0 && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
    if (const HWND dialog = GetParent(msg->hwnd))
      PostMessageA(dialog, WM_COMMAND, IDC_LINK_HELP, reinterpret_cast<LPARAM>(msg->hwnd));
  return CallNextHookEx(static_cast<HHOOK>(mLinkDialogState().f1Hook), code, wParam, lParam);
}

void mInstallF1Hook() {
  LinkDialogState& s = mLinkDialogState();
  // A second install keeps the first hook; overwriting its handle would leave that hook impossible
  // to remove.
  if (!s.f1Hook) s.f1Hook = SetWindowsHookExA(WH_MSGFILTER, mF1HelpHookProc, nullptr, GetCurrentThreadId());
}

void mRemoveF1Hook() {
  LinkDialogState& s = mLinkDialogState();
  if (s.f1Hook) UnhookWindowsHookEx(static_cast<HHOOK>(s.f1Hook));
  s.f1Hook = nullptr;
}

INT4 mShiftCtrlHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0; }

INT4 mDdeAddLinkListLine(MHANDLE hLink, MCALLERWORD value) {
  const HWND dialog = reinterpret_cast<HWND>(value);
  const XDATA* record = DMGR_LockLink(hLink);
  if (!record || !dialog) {
    if (record) DMGR_UnlockLink(hLink);
    return 1;
  }
  // The record is copied so that the lock is released before the owner lookup and the list box
  // call.
  const XDATA x = *record;
  DMGR_UnlockLink(hLink);
  const LINKOWNER* owner = mFindLinkOwner(x.Application, x.Topic, x.Item);
  // Links without an owner, or owned by another worksheet, are skipped; returning 1 still
  // continues the enumeration.
  if (!owner || _stricmp(owner->ownerTitle.c_str(), mGetCurrentWorksheetTitle()) != 0) return 1;
  // A status outside 0 to 5, such as 7, is shown with the text of status 0.
  const UINT4 status = x.Status >= 0 && x.Status <= 5 ? static_cast<UINT4>(x.Status) : 0;
  char line[4096];
  // The empty string padded to 37 places pushes the marker and handle to the right of the status
  // text. The widths only pad: a longer name is not cut but shifts the columns after it.
  snprintf(line, sizeof line, "%-8s %-15s %-10s %s%37s%s%llu", x.Application, x.Topic, x.Item,
           mProgramString(IDS_LINK_STATUS_FIRST + status), "", kListMarker,
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hLink)));
  SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  return 1;
}

MHANDLE mLinkOfListLine(const std::string& line) {
  const size_t marker = line.find(kListMarker);
  if (marker == std::string::npos) return nullptr;
  const char* digits = line.c_str() + marker + strlen(kListMarker);
  char* end = nullptr;
  const unsigned long long value = strtoull(digits, &end, 10);
  // A marker with no digits after it names no link.
  if (end == digits) return nullptr;
  MHANDLE hLink = reinterpret_cast<MHANDLE>(static_cast<uintptr_t>(value));
  // A handle read from a list is used only while the link table holds it.
  return mIsOpenLinkHandle(hLink) ? hLink : nullptr;
}

// The preference driver and its page table (see PreferenceDriver.h). The
// "Preferences" dialog is PreferencesDialog_w.cpp.
#include "shell/PreferenceDriver.h"

#include <windows.h>

#include <cstring>

#include "graphlib/GraphPreferencePages.h"
#include "resources/PreferenceIds.h"
#include "shell/PreferencePages.h"
#include "shell/ResourceText.h"
#include "shell/ShellWindowServices.h"

namespace {

// The graph library's pages take the same three arguments.
INT4 GraphicsPage(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  return mDLLGraphicsDriverProc(operation, store, block);
}
INT4 GraphEditingPage(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  return mDLLGraphEdDriverProc(operation, store, block);
}

constexpr INT4 kLastOperation = 6;
// Operation 5 never goes through the broadcast loop, which would ask each page in turn for its own
// dialog.
constexpr INT4 kDialogOperation = 5;

}  // namespace

std::span<const PrefPage> mPrefPages() {
  // Static storage keeps the returned span valid after the call, and with it the page pointers
  // that mFindPreferencePage hands out.
  static constexpr PrefPage kPages[] = {
      {IDS_PAGE_SESSION_WINDOW, mSessionPrefDriverProc},
      {IDS_PAGE_WINDOW_LAYOUT, mWindowLayoutPrefDriverProc},
      {IDS_PAGE_GENERAL, mGeneralPrefDriverProc},
      {IDS_PAGE_DATA_WINDOW, mDataPrefDriverProc},
      {IDS_PAGE_GRAPHICS, GraphicsPage},
      {IDS_PAGE_GRAPHICS_EDITING, GraphEditingPage},
      {IDS_PAGE_DATE_TIME, mDateTimePrefDriverProc},
      {IDS_PAGE_VALUE_ORDER, mValueOrderPrefDriverProc},
      {0, mRecentFilePrefDriverProc},
  };
  return kPages;
}

MHANDLE mPrefGetStore() { return mGetProgramPreferences(); }

INT4 mPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  if (operation < 0 || operation > kLastOperation) return 0;
  // Without a block the dialog runs with no owner window.
  if (operation == kDialogOperation) return mRunPreferencesDialog(block ? block->owner : nullptr);
  for (const PrefPage& page : mPrefPages()) page.handler(operation, store, block);
  return 1;
}

std::vector<std::string> mPreferenceListNames() {
  std::vector<std::string> names;
  for (const PrefPage& page : mPrefPages()) {
    if (page.nameId == 0) continue;
    std::string name = mResourceText(page.nameId);
    // The test is on the loaded text in its exact case, so rewording either string resource would
    // bring its page into the list.
    if (name == "Date/Time" || name == "Value Order") continue;
    names.push_back(name);
  }
  return names;
}

const PrefPage* mFindPreferencePage(const char* name) {
  if (!name) return nullptr;
  // The loop variable is a reference into the static table, so its address outlives the loop.
  // Unnamed pages are skipped, but "Date/Time" and "Value Order" can be found here although they
  // are not listed.
  for (const PrefPage& page : mPrefPages())
    if (page.nameId != 0 && lstrcmpiA(mResourceText(page.nameId).c_str(), name) == 0) return &page;
  return nullptr;
}

// ------------------------------------------------------------- the F1 hook

namespace {
HHOOK g_helpHook = nullptr;

LRESULT CALLBACK HelpHook(int code, WPARAM wParam, LPARAM lParam) {
  // For MSGF_DIALOGBOX, lParam points to the message the dialog is about to handle. It is only
  // looked at: the key still goes on to the next hook and the dialog.
  if (code == MSGF_DIALOGBOX && lParam) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    mPreferenceHelpKey(msg.hwnd, msg.message, static_cast<UINT4>(msg.wParam));
  }
  return CallNextHookEx(g_helpHook, code, wParam, lParam);
}
}  // namespace

bool mPreferenceHelpKey(MHWND window, UINT4 message, UINT4 key) {
  if (message != WM_KEYDOWN || key != VK_F1 || !window) return false;
  const HWND parent = GetParent(static_cast<HWND>(window));
  if (!parent) return false;
  // Posting lets the hook return before the help opens. With the focus on a control placed
  // directly in a dialog, the parent is that dialog, which gets the command as if its Help button
  // had been pressed.
  return PostMessageA(parent, WM_COMMAND, IDC_PREF_HELP, reinterpret_cast<LPARAM>(window)) != FALSE;
}

void mInstallPreferenceHelpHook() {
  // A second install must not overwrite the handle, or the first hook could no longer be removed.
  if (!g_helpHook) g_helpHook = SetWindowsHookExA(WH_MSGFILTER, HelpHook, nullptr, GetCurrentThreadId());
}

void mRemovePreferenceHelpHook() {
  if (g_helpHook) UnhookWindowsHookEx(g_helpHook);
  // Clearing the handle makes repeated removal harmless: the Preferences dialog removes the hook
  // on OK or Cancel, and mRunPreferencesDialog does so again.
  g_helpHook = nullptr;
}

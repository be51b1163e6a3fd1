// The shell's state words and replaceable services (see ShellServices.h).
#include "shell/ShellServices.h"

#include <windows.h>

#include "qvxservice.h"
#include "shell/HistoryWindow.h"
#include "shell/InfoWindow.h"
#include "worksheet/WorkBook.h"

namespace {

constinit ServiceSlot<ShellWindowNotices> g_notices;
constinit ServiceSlot<MessagePump> g_pump;

}  // namespace

ShellWindowNotices& mShellWindowNotices() { return g_notices.get(); }
void mSetShellWindowNotices(ShellWindowNotices* notices) { g_notices.install(notices); }
MessagePump& mMessagePump() { return g_pump.get(); }
void mSetMessagePump(MessagePump* pump) { g_pump.install(pump); }

// A message-only window stands for the Data window; the worksheet it carries is listed
// and made current, as the Data window's creation does.
MHWND ShellWindowNotices::createDataWindow() {
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  if (!mCAddWorksheet(window)) {
    DestroyWindow(window);
    return nullptr;
  }
  return window;
}

void ShellWindowNotices::historyAppendCommand(const char* text, INT4 length) { mHistoryAppendCommand(text, length); }

MHWND mCreateDataWindow() { return mShellWindowNotices().createDataWindow(); }
void ShellWindowNotices::infoRefreshWorksheetList() { mInfoRefreshWorksheetList(); }
void ShellWindowNotices::infoSelectWorksheet(const char* title) { mInfoSelectWorksheet(title); }
MBOOL ShellWindowNotices::infoIsWorksheetSelected(const char* text) { return mInfoSelectionDiffers(text); }
extern "C" __declspec(dllexport) void mResetMenuBar(MHWND window) { mShellWindowNotices().resetMenuBar(window); }
void mDoYield() { mMessagePump().doYield(); }

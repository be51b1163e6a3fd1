// The shell's state words and replaceable services (see ShellServices.h).
#include "shell/ShellServices.h"

#include <windows.h>

#include "qvxservice.h"
#include "worksheet/WorkBook.h"

namespace {

constinit ServiceSlot<ShellWindowNotices> g_notices;
constinit ServiceSlot<MessagePump> g_pump;

}  // namespace

ShellWindowNotices& mShellWindowNotices() { return g_notices.get(); }
void mSetShellWindowNotices(ShellWindowNotices* notices) { g_notices.install(notices); }
MessagePump& mMessagePump() { return g_pump.get(); }
void mSetMessagePump(MessagePump* pump) { g_pump.install(pump); }

// Until the data editor exists, a worksheet lives on a hidden window that stands
// for its Data window; adding it to the workbook makes it current.
MHWND ShellWindowNotices::createDataWindow() {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  if (!window) return nullptr;
  if (!mCAddWorksheet(window)) {
    DestroyWindow(window);
    return nullptr;
  }
  return window;
}

MHWND mCreateDataWindow() { return mShellWindowNotices().createDataWindow(); }
void mInfoRefreshWorksheetList() { mShellWindowNotices().infoRefreshWorksheetList(); }
void mInfoSelectWorksheet(const char* title) { mShellWindowNotices().infoSelectWorksheet(title); }
MBOOL mInfoIsWorksheetSelected(const char* text) { return mShellWindowNotices().infoIsWorksheetSelected(text); }
void mHistoryAppendCommand(const char* text, INT4 length) { mShellWindowNotices().historyAppendCommand(text, length); }
void mResetMenuBar(MHWND window) { mShellWindowNotices().resetMenuBar(window); }
void mDoYield() { mMessagePump().doYield(); }

// The shell's state words and replaceable services (see ShellServices.h).
#include "shell/ShellServices.h"

#include "qvxservice.h"

namespace {

constinit ServiceSlot<ShellWindowNotices> g_notices;
constinit ServiceSlot<MessagePump> g_pump;

}  // namespace

ShellWindowNotices& mShellWindowNotices() { return g_notices.get(); }
void mSetShellWindowNotices(ShellWindowNotices* notices) { g_notices.install(notices); }
MessagePump& mMessagePump() { return g_pump.get(); }
void mSetMessagePump(MessagePump* pump) { g_pump.install(pump); }

MHWND mCreateDataWindow() { return mShellWindowNotices().createDataWindow(); }
void mInfoRefreshWorksheetList() { mShellWindowNotices().infoRefreshWorksheetList(); }
void mInfoSelectWorksheet(const char* title) { mShellWindowNotices().infoSelectWorksheet(title); }
MBOOL mInfoIsWorksheetSelected(const char* text) { return mShellWindowNotices().infoIsWorksheetSelected(text); }
void mHistoryAppendCommand(const char* text, INT4 length) { mShellWindowNotices().historyAppendCommand(text, length); }
void mResetMenuBar(MHWND window) { mShellWindowNotices().resetMenuBar(window); }
void mDoYield() { mMessagePump().doYield(); }

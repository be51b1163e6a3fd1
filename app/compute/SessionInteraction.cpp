// Session interaction services of the statistical side: the error-report side
// effects and bringing the Session window forward.
#include "compute/SessionInteraction.h"

#include <windows.h>

#include "compute/WindowSideState.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<SessionAttention> g_attention;
}  // namespace

SessionAttention& mSessionAttention() { return g_attention.get(); }
void mSetSessionAttention(SessionAttention* attention) { g_attention.install(attention); }

void mFErrorHook1() { mSessionAttention().errorHook1(); }
void mFErrorHook2() { mSessionAttention().errorHook2(); }
void mFActivateMainWindow() { mSessionAttention().activateMainWindow(); }

void SessionAttention::activateMainWindow() {
  const HWND session = static_cast<HWND>(mGetSessionWindow());
  if (!session) return;
  const HWND client = static_cast<HWND>(mGetMDIClient());
  const HWND active = GetForegroundWindow();
  const bool ours = active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId();
  if (ours) {
    if (client && IsIconic(session)) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(session), 0);
    BringWindowToTop(session);
    if (client) SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(session), 0);
  } else {
    SetWindowPos(session, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

INT4 mFDataEditorBusy() { return mDEIsBusy() ? 1 : 0; }

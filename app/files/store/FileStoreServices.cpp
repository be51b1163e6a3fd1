// The file layer's services (see FileStoreServices.h).
#include "files/store/FileStoreServices.h"

#include <windows.h>

#include "qvxservice.h"

namespace {
constinit ServiceSlot<MainWindowRaise> g_raise;
}  // namespace

MainWindowRaise& mMainWindowRaise() { return g_raise.get(); }
void mSetMainWindowRaise(MainWindowRaise* raise) { g_raise.install(raise); }

void mBringMainWindowToTop(MHWND window) { mMainWindowRaise().bringMainWindowToTop(window); }

// By default the given window is raised (see FileStoreServices.h).
void MainWindowRaise::bringMainWindowToTop(MHWND window) {
  if (window) BringWindowToTop(static_cast<HWND>(window));
}

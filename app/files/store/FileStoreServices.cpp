// The file layer's services, as far as the file layer exists.
#include "files/store/FileStoreServices.h"

#include <windows.h>

namespace {
FileStoreServiceHooks g_hooks;
}  // namespace

FileStoreServiceHooks& mFileStoreServiceHooks() { return g_hooks; }

void mBringMainWindowToTop(MHWND window) {
  if (g_hooks.bringMainWindowToTop) {
    g_hooks.bringMainWindowToTop(window);
    return;
  }
  if (window) BringWindowToTop(static_cast<HWND>(window));
}

// What the rest of the program asks of the worksheet and project file layer.
//
// The file layer and the program's main window are not built yet. Without a main
// window to raise, mBringMainWindowToTop brings the given window to the top, as it
// does when the main window cannot be raised. Tests steer it through
// FileStoreServiceHooks.
#pragma once
#include "qvxtypes.h"

// Brings the main window to the top; when the main window is iconic or may not be
// raised, brings the given window to the top instead (nothing when it is null).
void mBringMainWindowToTop(MHWND window);

// Test hooks: when a member is set, the service calls it instead of its own action.
struct FileStoreServiceHooks {
  void (*bringMainWindowToTop)(MHWND window) = nullptr;
};
FileStoreServiceHooks& mFileStoreServiceHooks();

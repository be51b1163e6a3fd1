// What the rest of the program asks of the worksheet and project file layer.
//
// The shell installs the raise of the program's frame at start-up
// (mInstallFileLayerServices); until then, and in hosts without a frame,
// mBringMainWindowToTop brings the given window to the top, as it does when the
// main window cannot be raised. Tests steer it by installing a MainWindowRaise of
// their own.
#pragma once
#include "qvxtypes.h"

// Brings the main window to the top; when the main window is iconic or may not be
// raised, brings the given window to the top instead (nothing when it is null).
void mBringMainWindowToTop(MHWND window);

// The raising behind mBringMainWindowToTop (see qvxservice.h for replacing it).
class MainWindowRaise {
 public:
  virtual ~MainWindowRaise() = default;
  virtual void bringMainWindowToTop(MHWND window);
};
MainWindowRaise& mMainWindowRaise();
void mSetMainWindowRaise(MainWindowRaise* raise);  // nullptr restores the default

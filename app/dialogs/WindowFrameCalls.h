// What the dialog windows of the program's families (the file dialogs, the
// calculator and Subset Worksheet dialogs, the database query's dialogs) ask of the
// frame above them: the frame window, a window centred over the frame's client area,
// and the program's help file.
//
// The frame sits above these windows, so they reach it through one replaceable
// object that the shell installs at start-up (mInstallProgramServices; see
// qvxservice.h). The default object, for a host without a frame, does the least:
// there is no frame, a window stays where it is, the help file has no name and help
// opens nothing.
#pragma once
#include <cstdint>

#include "qvxtypes.h"

class WindowFrameCalls {
 public:
  virtual ~WindowFrameCalls() = default;
  // The frame window; nullptr when there is none.
  virtual MHWND frameWindow() { return nullptr; }
  // Centres the window over the frame's client area, moved down by the offset.
  virtual void centerWindow(MHWND /*window*/, INT4 /*verticalOffset*/) {}
  // The program's help file, which the file dialogs' Options dialogs hand on.
  virtual const char* helpFileName() { return ""; }
  // The help engine's command (HELP_CONTEXT with a context number, HELP_CONTENTS,
  // the pop-up and context-menu commands with a control-to-context map) on the
  // program's help file, for the window.
  virtual void callHelp(MHWND /*window*/, UINT4 /*command*/, uintptr_t /*data*/) {}
};
WindowFrameCalls& mWindowFrameCalls();
void mSetWindowFrameCalls(WindowFrameCalls* calls);  // nullptr restores the default

// What the statistical side asks of the File menu layer about names: whether the
// current worksheet has a file name, and the frame window's title.
//
// The frame window is the shell's, which installs the title's setter at start-up;
// without the shell (the windowless Session host) setting the title does nothing.
// Tests observe it by installing a FrameWindowTitle of their own.
#pragma once
#include "qvxtypes.h"

// 1 when the current worksheet has a non-empty file name, else 0.
MBOOL mWorksheetHasFileName();
// Sets the frame window's title to the product text followed by the project's name,
// or "Untitled" when there is none.
void mSetFrameTitle();

// The frame window's title behind mSetFrameTitle (see qvxservice.h for replacing it).
class FrameWindowTitle {
 public:
  virtual ~FrameWindowTitle() = default;
  virtual void setFrameTitle() {}
};
FrameWindowTitle& mFrameWindowTitle();
void mSetFrameWindowTitle(FrameWindowTitle* title);  // nullptr restores the default

// What the statistical side asks of the program's windows beyond their handles
// (compute/WindowSideState.h): the Session editor's prompt marks, the "Proceed"
// question over the frame window, the Info window's worksheet selection and the
// pause's wait for the user.
//
// The access layer calls no window: the shell installs the Session window's and its
// own answers at start-up (mInstallAccessLayerServices, shell/AccessLayerServices.h).
// Until then, and in a program without those windows, there is no editor to mark,
// the question lets the caller go on, the Info window has nothing selected and the
// pause does not wait.
#pragma once
#include "qvxtypes.h"

class ProgramWindows {
 public:
  virtual ~ProgramWindows() = default;
  // Before each prompt: clears the Session window's pending-command marks and marks
  // the editor's current line as the prompt line.
  virtual void preparePrompt() {}
  // The modal "Proceed" dialog for the command (its name); the dialog's result, 1
  // (IDOK) to go on.
  virtual INT4 showProceedDialog(const char* /*command*/) { return 1; }
  // MTRUE when the Info window's worksheet box has a selected entry whose text
  // differs from the given title.
  virtual MBOOL infoIsWorksheetSelected(const char* /*title*/) { return MFALSE; }
  // The pause until the user acts: waits for a left-button press or a key other
  // than Shift and Ctrl, discarding the mouse and keyboard messages met meanwhile
  // (others stay queued); Ctrl+Break also sets the cancel request.
  virtual void waitForClickOrKey() {}
};

// The installed object; the default one until something is installed.
ProgramWindows& mProgramWindows();
// Installs windows (nullptr: the default again).
void mSetProgramWindows(ProgramWindows* windows);

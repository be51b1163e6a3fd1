// How the statistical side talks to the user and the window side directly: the
// side effects of a failing error report, keyboard input, yes/no questions, pausing,
// the cancel request and the floating-point fault word. Help for a command word is
// the shell's (shell/HelpTopic.h).
//
// Message boxes carry the program's title as their caption unless stated otherwise.
// Texts are an FSTRING record followed by the field length by reference.
#pragma once
#include "qvxbase.h"

// Called by the error recorder for every report of severity 3 or more.
void mFErrorHook1();
void mFErrorHook2();

// Brings the Session window forward. When the active window belongs to the
// program's thread: an iconic Session window is restored through the MDI client, then
// it is brought to the top and activated by the MDI client; otherwise (another
// application is active) it is only brought to the top of the program's windows.
// Nothing without a Session window.
void mFActivateMainWindow();
// The data editor's busy flag of the current worksheet.
INT4 mFDataEditorBusy();

// ------------------------------------------------------------- keyboard input
// The Session window's command-language switch: non-zero while typed commands are
// accepted.
MBOOL mFKeyboardInputAllowed();
// The same test; when the switch is off shows "This would require keyboard input
// while keyboard input is disabled.  You should select Enable Command Language from
// the Editor menu and try again." (caption "Quorvex", OK) and gives 0; else 1.
INT4 mFCheckKeyboardInput();
// Before each prompt: clears the Session window's pending-command marks and marks
// the editor's current line as the prompt line.
void mFPreparePrompt();

// ------------------------------------------------------------------ questions
// "Due to the large number of free predictor variables, ..." with Yes and No: 1 for Yes.
INT4 mFConfirmManyPredictors();
// The "Proceed" dialog over the frame window for the command named by the text
// (trailing blanks kept); the dialog's result.
INT4 mFConfirmProceed(FSTRING text, const INT4& length);
// "Replace %s ?" with the text (trailing blanks stripped, at most 260 characters),
// Yes and No and the question icon: 1 for Yes, else 0.
INT4 mFConfirmReplace(FSTRING text, const INT4& length);
// "The EXECUTE command is expecting a file name with the extension: .QVX and you
// have specified %s.  Do you wish to continue anyway?  " with the name (trailing
// blanks stripped, at most 260 characters), Yes and No: 1 for Yes, else 0.
INT4 mFConfirmExecExtension(const char* name);
// Code 1 shows the information box on an unsupported design; any other code nothing.
void mFReportOldDesign(const INT4& code);

// ------------------------------------------------------- pausing and cancelling
// seconds > 0: waits that many seconds by the system tick count (a wrap of the
// counter is allowed for), processing no messages. Otherwise waits for a left-button
// press or a key other than Shift and Ctrl, discarding mouse and keyboard messages
// meanwhile (others stay queued); Ctrl+Break also sets the cancel request (the
// program's windows wait: ProgramWindows::waitForClickOrKey).
void mFPause(const INT4& seconds);
// The cancel request shared with the window side.
INT4 mFGetCancel();
void mFClearCancel();
// The code of the last floating-point fault (0: none): taken (and cleared), or read;
// a fault the status flags show is recorded first (compute/FloatingPointFaults.h).
INT4 mFTakePendingFlag();
INT4 mFGetPendingFlag();
// 1 on the Windows 95 family, else 0.
INT4 mFIsWindows95();

// --------------------------------------------------------- replaceable services
// (see qvxservice.h)

// What draws the user's attention, behind mFErrorHook1, mFErrorHook2 and
// mFActivateMainWindow: the error hooks do nothing; the shell installs the Session
// window's raising described there (shell/AccessLayerServices.h), and without it
// nothing is raised.
class SessionAttention {
 public:
  virtual ~SessionAttention() = default;
  virtual void errorHook1() {}
  virtual void errorHook2() {}
  virtual void activateMainWindow() {}
};
SessionAttention& mSessionAttention();
void mSetSessionAttention(SessionAttention* attention);  // nullptr restores the default

// The tick count that mFPause waits by: the system's by default.
class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual UINT4 tickCount();
};
TickClock& mTickClock();
void mSetTickClock(TickClock* clock);  // nullptr restores the system's tick count

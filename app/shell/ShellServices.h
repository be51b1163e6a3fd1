// What the rest of the program asks of the application shell: the system
// constants, the shell's preferences and state, and its windows.
//
// The shell itself (start-up, frame, Info and History windows, preferences pages)
// is not built yet. Until it is, the constants are real, the preference and state
// words are plain state that the shell will set, and the window services do nothing
// (there are no such windows). Tests steer the window services, the message loop
// step and the commit of work-area pages by installing objects of their own in
// place of ShellWindowNotices, MessagePump and PageCommit.
#pragma once
#include "qvxtypes.h"
#include "worksheet/WorksheetPreferences.h"

// System constants.
double mGetConstsXMiss();   // the missing value 1.23456E+30
double mGetConstsXBig();    // the big-value limit 1.001E+18
double mGetConstsXUnset();  // the unset marker of a stored constant, -1.234E+30
double mGetConstsXEps();    // the relative tolerance 1.0E-12
double mGetConstsXLim();    // the largest exponent 86.0

// Preferences and state of the shell. The undo and fast-best-format preferences,
// the idle loop's state and the program's title are read by the worksheet model
// and kept with it (worksheet/WorksheetPreferences.h); the shell sets them.
// The program's cursor stack (base library), made by the shell at start-up; 0 until
// then, when no wait cursor is shown.
MHANDLE mGetCursorStack();
void mSetCursorStack(MHANDLE stack);
// The user's cancel request (Ctrl+Break while messages are pumped): set by the
// Session window, read by the interpreter's cancel poll, cleared by it.
MBOOL mCancelRequested();
void mSetCancelRequested(MBOOL requested);
// Runs the message loop once so that windows repaint and keys are taken; called
// before every output line end. There is no message loop of the shell yet: until
// there is, it does nothing.
void mDoYield();

// Windows of the shell. There are no Data, Info or History windows yet: creating a
// Data window fails (result 0) and the notices to the other windows do nothing.

// Creates a new Data window, whose creation adds a new empty worksheet to the
// workbook that becomes current; result its handle, 0 on failure.
MHWND mCreateDataWindow();
// Refills the Info window's worksheet list, keeping its selection.
void mInfoRefreshWorksheetList();
// Refills the Info window's worksheet list and selects the entry with that title.
void mInfoSelectWorksheet(const char* title);
// 1 when the Info window's worksheet box has a selected entry whose text differs
// from the given text; 0 when nothing is selected or the texts are equal.
MBOOL mInfoIsWorksheetSelected(const char* text);
// Appends the text (length characters) and a line break to the History window.
void mHistoryAppendCommand(const char* text, INT4 length);
// Installs the editor submenu that belongs to the type of that window.
void mResetMenuBar(MHWND window);

// ------------------------------------------------------------- work-area memory
// The shell provides the work area's memory: one address range of (configured
// cells + 1) 8-byte words. With the dynamic-worksheet preference on (the default)
// the range is only reserved and pages are committed on demand; with it off the
// whole range is committed at start-up and every commit request succeeds.

// The worksheet-size preference in cells (accepted from 10000 to 150000000).
INT4 mGetWorksheetSizePreference();
void mSetWorksheetSizePreference(INT4 cells);
// The dynamic-worksheet preference.
MBOOL mIsDynamicWorksheet();
void mSetDynamicWorksheet(MBOOL dynamic);

// Start-up: obtains the range for the preferred cell count, each failure reducing
// the count to three quarters while it is at least 10001; when less than asked
// for was obtained, shows "Initial worksheet allocation failed.\nNew worksheet
// size: %ld" (cells - 2002). The work area's base becomes the start of the range
// and its size the cell count minus 8. Result 1, or 0 when nothing was obtained.
// A range obtained before is given back first.
MBOOL mSetupWorkArea();
// Program end: gives the range back; the work area then has no memory.
void mReleaseWorkArea();
// The commit service: makes words first + 1 to first + count usable. When the
// system refuses, asks "Insufficient memory to complete operation. Need to
// allocate %ld bytes. Close other applications and select Retry." (Retry/Cancel);
// Cancel gives 0. Words outside the range are refused (0); a count below 1 gives 1.
MBOOL mVirtualAllocWithRetry(INT4 first, INT4 count);
// Releases the committed pages after the page holding word top + 1, leaving the
// guard word's page committed (dynamic worksheet only); result 0.
INT4 mDecommitAboveTop(INT4 top);

// ----------------------------------------------------------------- text services
// Compares two blank-padded texts of length1 and length2 characters, each taken
// without its trailing blanks, with the base library's case-sensitive and
// case-insensitive comparisons: 0 when identical, 1 or -1 when they differ only in
// the case of letters, 2 or -2 when they differ otherwise; the sign is that of the
// case-sensitive comparison (positive when text1 sorts after text2). The last
// argument is not used.
INT4 mCompareTexts(const char* text1, INT4 length1, const char* text2, INT4 length2, INT4 unused);

// --------------------------------------------------------- replaceable services
// (see qvxservice.h)

// The shell's windows behind mCreateDataWindow, mInfo... , mHistoryAppendCommand and
// mResetMenuBar. Until the windows exist: no Data window is made and the notices do
// nothing.
class ShellWindowNotices {
 public:
  virtual ~ShellWindowNotices() = default;
  virtual MHWND createDataWindow() { return nullptr; }
  virtual void infoRefreshWorksheetList() {}
  virtual void infoSelectWorksheet(const char* /*title*/) {}
  virtual MBOOL infoIsWorksheetSelected(const char* /*text*/) { return MFALSE; }
  virtual void historyAppendCommand(const char* /*text*/, INT4 /*length*/) {}
  virtual void resetMenuBar(MHWND /*window*/) {}
};
ShellWindowNotices& mShellWindowNotices();
void mSetShellWindowNotices(ShellWindowNotices* notices);  // nullptr restores the default

// The message loop step behind mDoYield; there is no message loop yet.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual void doYield() {}
};
MessagePump& mMessagePump();
void mSetMessagePump(MessagePump* pump);  // nullptr restores the default

// The platform's commit of the work area's pages, used by mVirtualAllocWithRetry:
// commits the bytes at address; 1 when committed.
class PageCommit {
 public:
  virtual ~PageCommit() = default;
  virtual MBOOL commitPages(void* address, size_t bytes);
};
PageCommit& mPageCommit();
void mSetPageCommit(PageCommit* commit);  // nullptr restores the platform's commit

// What the rest of the program asks of the application shell: the system
// constants, the shell's preferences and state, and its windows.
//
// The shell itself (start-up, frame, Info and History windows, preferences pages)
// is not built yet. Until it is, the constants are real, the preference and state
// words are plain state that the shell will set, and the window services do nothing
// (there are no such windows). Tests steer the window services through
// ShellServiceHooks.
#pragma once
#include "qvxtypes.h"

// System constants.
double mGetConstsXMiss();   // the missing value 1.23456E+30
double mGetConstsXBig();    // the big-value limit 1.001E+18
double mGetConstsXUnset();  // the unset marker of a stored constant, -1.234E+30
double mGetConstsXEps();    // the relative tolerance 1.0E-12
double mGetConstsXLim();    // the largest exponent 86.0

// Preferences and state of the shell.
MBOOL mIsUndoEnabled();                // general preference "UndoEnabled"
void mSetUndoEnabled(MBOOL enabled);   // set by the shell's preference pages
MBOOL mGetFastBestRCFormat();          // data preference "FastBestRCFormat" (default 0)
void mSetFastBestRCFormat(MBOOL fast);
MBOOL mInYieldLoop();                  // 1 while the idle loop runs during a command
void mSetInYieldLoop(MBOOL inLoop);    // set by the idle loop around its run
const char* mProgramTitle();           // caption of the program's message boxes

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

// The list of predefined value orders built from the locale's day and month names;
// the workbook owns one. The value orders themselves come with the shell; until
// then the list is empty.
class PredefinedValueOrders {
 public:
  PredefinedValueOrders() = default;
  ~PredefinedValueOrders() = default;
  PredefinedValueOrders(const PredefinedValueOrders&) = delete;
  PredefinedValueOrders& operator=(const PredefinedValueOrders&) = delete;
};

// Test hooks: when a member is set, the window service calls it instead of its own action.
struct ShellServiceHooks {
  MHWND (*createDataWindow)() = nullptr;
  void (*infoRefreshWorksheetList)() = nullptr;
  void (*infoSelectWorksheet)(const char* title) = nullptr;
  MBOOL (*infoIsWorksheetSelected)(const char* text) = nullptr;
  void (*historyAppendCommand)(const char* text, INT4 length) = nullptr;
  void (*resetMenuBar)(MHWND window) = nullptr;
};
ShellServiceHooks& mShellServiceHooks();

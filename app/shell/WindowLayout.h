// The Window Layout preference page: where the frame and the Session, Data,
// History, Info and graph windows stand, whether they are minimised or maximised,
// the order of the main child windows and whether the toolbar and the status bar
// are shown. Unlike the other pages it reads and writes the initialisation file
// directly, one section per window, with "Yes" and "No" as its truth values.
//
// Each window is placed once, when it is created; the layout is written only when
// the user saves preferences with the matching boxes ticked.
#pragma once
#include <windows.h>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

// The page record: the eight flags, held as an applied and an edited copy.
struct WindowLayoutPrefs {
  INT4 saveFrame = 0;
  INT4 saveSession = 0;
  INT4 saveData = 0;
  INT4 saveInfo = 0;
  INT4 saveHistory = 0;
  INT4 saveGraph = 0;
  INT4 toolbarShown = 0;
  INT4 statusBarShown = 0;
};

// The page's state record: the flags in force, the dialog's working copy and
// whether the dialog changed it since the last commit, and the placing's own mark.
struct WindowLayoutState {
  WindowLayoutPrefs applied;
  WindowLayoutPrefs edited;
  bool changed = false;
  bool dataPlaced = false;  // a Data window was placed in this run
};
WindowLayoutState& mWindowLayoutState();

WindowLayoutPrefs& mWindowLayoutApplied();
WindowLayoutPrefs& mWindowLayoutEdited();
bool mWindowLayoutChanged();
void mSetWindowLayoutChanged(bool changed);

// The page handler: 0 copies the applied flags to the edited ones; 1 saves the
// layout; 2 commits; 3, 4 and 6 revert; 5 runs "WINDOWPOSPREFDLG" (its result).
INT4 mWindowLayoutPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);

// The switch "Toolbar" or "Statusbar" of section "CommCtrl": 1 exactly when it
// reads "Yes" (default "Yes"). "Yes" sets the edited flag; any other value clears
// both copies of it.
INT4 mPrefGetCommCtrl(const char* key);

// Window kinds of the placement (the section each reads).
inline constexpr INT4 kLayoutSession = 0;
inline constexpr INT4 kLayoutInfo = 1;
inline constexpr INT4 kLayoutHistory = 2;
inline constexpr INT4 kLayoutData = 3;
inline constexpr INT4 kLayoutFrame = 4;

// What the placement of one window depends on besides the file.
struct PlacementContext {
  INT4 kind = kLayoutSession;
  INT4 clientWidth = 0, clientHeight = 0;  // the MDI client's client area
  int startShow = SW_SHOWNORMAL;           // the show command the program was started with
  bool firstData = true;                   // no Data window was placed yet in this run
  INT4 worksheets = 1;                     // worksheets open, the new one included
  bool hasPrevious = false;                // the previously current worksheet's window...
  RECT previous = {};                      // ...and its rectangle in the MDI client
  bool printMode = false;
};

// The placement a window gets: its show command, restored rectangle, icon and
// maximised positions, read from the window's section of the initialisation file
// (mGetIniFileName) over the defaults of its kind.
struct PlannedPlacement {
  UINT showCommand = SW_SHOWNORMAL;
  RECT normal = {};
  POINT minimised = {-1, -1};
  POINT maximised = {0, 0};
};
PlannedPlacement mPlanWindowPlacement(const PlacementContext& context);

// Places a window just created by the kind in the placement-kind word
// (ShellWindowServices.h): the Data windows after the first cascade from the
// previously current worksheet's window.
void mPlaceLayoutWindow(HWND window, INT4 kind);

// Writes the layout (operation 1) by the applied flags: "ActiveWindow", the graph
// placement, each ticked window's placement, "CommCtrl" and the z-order keys.
void mSaveWindowLayout();
// The name a z-order key holds for a window class; null for a class that takes no
// key.
const char* mZOrderClassName(const char* windowClass);

// Runs the dialog "WINDOWPOSPREFDLG" owned by the window; its result.
INT4 mRunWindowLayoutDialog(MHWND owner);

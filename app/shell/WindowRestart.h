// The window side of a session restart, the window layout it restores, and the
// clean-up steps at program exit. Windows are raised through the statistical side's
// WindowUpdates (compute/WindowServices.h), which tests replace to observe them.
#pragma once
#include "qvxbase.h"

// ------------------------------------------------------- restart and layout
// Places the window by the shell's saved placement of the kind (0 Session, 1 Info,
// 2 History, 4 frame; the data editor passes data windows too).
void mFRestorePlacement(MHWND window, const INT4& kind);
// The graph library's placement of new graph windows, each value overridden from
// section "Graph" of the initialisation file ("Normal Position X", "Normal Position
// Y", "Normal Size X", "Normal Size Y").
void mFReadGraphPlacement();
// Raises the shell's menu and toolbar update request, then brings windows to the top
// by the keys "WindowZOrder_4" down to "WindowZOrder_1" of section "General"
// ("History", "Info", "TerClass" the Session window, "Dedit" the current data
// window), so that the window of key 1 ends on top; when no key names a window, the
// Session window and then the current data window.
void mFRestoreZOrder();
// Applies the shell's preference pages 6, 0 and 2; on the first call after program
// start only page 2.
void mFApplyPreferences();
// The window side of a session start; a restart (every start but the program's
// first) also closes the worksheets. Result 1.
INT4 mFRestartWindows();

// ------------------------------------------------------------------ exit steps
// Unregisters the program's window classes.
void mUnregisterWindowClasses();
// Frees the block holding the settings file read at start-up, if any.
void mFreeSettingsBlock();

// The state record of the session starts: whether mFApplyPreferences and
// mFRestartWindows ran since the program started.
struct WindowRestartState {
  bool preferencesApplied = false;
  bool windowsRestarted = false;
};
WindowRestartState& mWindowRestartState();

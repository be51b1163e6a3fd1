// Window and worksheet services for the statistical side, as far as needed so far:
// the columns' update marks, the column-changed notice and the Info window's
// repaint request.
//
// A column local to the running macro (one the macro language created for itself)
// is never marked or reported. There is no Info window yet, so a repaint request is
// dropped. Tests observe the calls through WindowServiceHooks.
#pragma once
#include "qvxtypes.h"

// Sets the update mark of every existing column in use of the current worksheet
// (from the lowest to the highest number in use) that is not local to the macro.
void mFMarkColumnsInUse();
// Unless column c is local to the running macro, sets its update mark to 0.
void mFClearColumnMark(const INT4& c);
// Unless column c is local to the running macro, tells the data editor that its
// data changed.
void mFNoteColumnChanged(const INT4& c);
// Asks the Info window to repaint its worksheet list when it shows another
// worksheet selected; dropped while there is no Info window.
void mFRequestInfoRepaint();

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct WindowServiceHooks {
  void (*markColumnsInUse)() = nullptr;
  void (*requestInfoRepaint)() = nullptr;
};
WindowServiceHooks& mWindowServiceHooks();

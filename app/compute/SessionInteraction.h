// How the statistical side talks to the user and the window side directly.
//
// Built so far: the side effects of a failing error report (the two error hooks
// and bringing the Session window forward) and the yes/no answer reader. The hooks are named call points with
// no action. There is no Session window yet, so mFActivateMainWindow does nothing
// for now. Tests observe the calls through SessionInteractionHooks.
#pragma once
#include "qvxtypes.h"

// Called by the error recorder for every report of severity 3 or more.
void mFErrorHook1();
void mFErrorHook2();

// Brings the Session window forward.
void mFActivateMainWindow();

// Reads one answer line from the keyboard, whatever the current input unit, and
// classifies its first non-blank character: answer 1 for Y or y, 0 for N or n, -2
// for H, h or "?", -3 for any other character, -1 for a blank line or when no line
// came. echo 1 asks for the line to be echoed by the command echo, which is not
// built yet: until it is, the line is not echoed (in an interactive session the
// Session window shows the typed line anyway).
void PARSNM(INT4& answer, const INT4& echo);

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct SessionInteractionHooks {
  void (*errorHook1)() = nullptr;
  void (*errorHook2)() = nullptr;
  void (*activateMainWindow)() = nullptr;
};
SessionInteractionHooks& mSessionInteractionHooks();

// How the statistical side talks to the user and the window side directly.
//
// Built so far: the side effects of a failing error report (the two error hooks
// and bringing the Session window forward). The hooks are named call points with
// no action. There is no Session window yet, so mFActivateMainWindow does nothing
// for now. Tests observe the calls through SessionInteractionHooks.
#pragma once
#include "qvxtypes.h"

// Called by the error recorder for every report of severity 3 or more.
void mFErrorHook1();
void mFErrorHook2();

// Brings the Session window forward.
void mFActivateMainWindow();

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct SessionInteractionHooks {
  void (*errorHook1)() = nullptr;
  void (*errorHook2)() = nullptr;
  void (*activateMainWindow)() = nullptr;
};
SessionInteractionHooks& mSessionInteractionHooks();

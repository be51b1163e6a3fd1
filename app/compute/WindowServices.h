// Window and worksheet services for the statistical side, as far as needed so far.
//
// Column update marks only matter for values that sit in the shared work area,
// which is not built yet: every value lives in its variable's own store. Until the
// work area exists, mFMarkColumnsInUse has nothing to mark. Tests observe the call
// through WindowServiceHooks.
#pragma once

// Sets the update mark of every column in use of the current worksheet that is not
// local to the running macro.
void mFMarkColumnsInUse();

// Test hooks: when a member is set, the entry calls it instead of its own action.
struct WindowServiceHooks {
  void (*markColumnsInUse)() = nullptr;
};
WindowServiceHooks& mWindowServiceHooks();

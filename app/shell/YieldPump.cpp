// The yield pump, its idle and timer callbacks and busy mode (see YieldPump.h).
#include "shell/YieldPump.h"
#include "dataedit/DataWindow.h"

#include <array>

#include "compute/FloatingPointFaults.h"
#include "interp/DispatchSwitches.h"
#include "qvxservice.h"
#include "shell/QuasiModal.h"
#include "shell/ShellFrame.h"
#include "shell/WaitPump.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constinit ServiceSlot<PumpPlatform> g_platform;

bool BadSlot(INT4 slot) { return slot < 0 || slot >= kPumpSlots; }

// The idle callback behind the timers: 0 removes them all; 1 fires each timer in
// use whose interval has passed and that has not fired since its last reset.
void DispatchTimers(INT4 reason) {
  if (reason == 0) {
    for (INT4 slot = 0; slot < kPumpSlots; ++slot)
      if (mYieldState().timers[static_cast<size_t>(slot)].inUse) mRemoveTimerCallback(slot);
    return;
  }
  const DWORD now = mPumpPlatform().ticks();
  for (TimerSlot& t : mYieldState().timers) {
    if (!t.inUse || t.fired || now - t.start <= t.interval) continue;
    t.fired = true;
    t.callback(1);
  }
}

void PumpMessages() {
  PumpPlatform& platform = mPumpPlatform();
  // The throttle first: it lets a step through once in 100 ms, and the test of a
  // sent message costs a call into the window system.
  const DWORD now = platform.ticks();
  if (mYieldState().pumpedOnce && now - mYieldState().lastPump < kPumpInterval) return;
  if (platform.insideSentMessage()) return;
  mYieldState().pumpedOnce = true;
  mYieldState().lastPump = now;
  // The worksheet model defers a switch of the current worksheet asked for while
  // the messages run, so the command goes on with the worksheet it began with.
  const Worksheet* current = mGetCurrentWorksheet();
  mSetYieldLoopWorksheet(current ? current->handle : nullptr);
  mSetInYieldLoop(MTRUE);
  MSG msg;
  while (platform.peek(msg)) platform.dispatch(msg);
  mSetInYieldLoop(MFALSE);
  for (size_t i = 0; i < mYieldState().idle.size(); ++i)
    if (mYieldState().idle[i].inUse) mYieldState().idle[i].callback(1);
}

}  // namespace

YieldState& mYieldState() {
  static YieldState state;
  return state;
}

PumpPlatform& mPumpPlatform() { return g_platform.get(); }
void mSetPumpPlatform(PumpPlatform* platform) { g_platform.install(platform); }

void PumpPlatform::dispatch(MSG& msg) {
  if (mShell().client && TranslateMDISysAccel(mShell().client, &msg)) return;
  if (mDEEditModeAccelerator(&msg)) return;
  if (mShell().accelerators && mShell().frame && TranslateAcceleratorA(mShell().frame, mShell().accelerators, &msg))
    return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

HWND PumpPlatform::openBusyWindow() { return mCreateQuasiModal(mShell().frame, "Yielding.", kProductName, 0); }

void PumpPlatform::closeBusyWindow(HWND window) { mDestroyQuasiModal(window); }

void mYieldStep() {
  // Each step looks for a fault in the floating-point flags; only a fault found is
  // reported and clears them. Clearing costs several times the look, and the flags
  // that are no fault (an inexact result, nearly every step) count for nothing.
  if (mFloatingPointFlagsFault() != 0) mCheckFloatingPointFaults();
  if (!mIsYieldOn() && !mYieldState().busyMode) return;
  if (!mYieldState().timersRegistered) {
    mYieldState().timersRegistered = true;
    INT4 slot = 0;
    mAddIdleCallback(&DispatchTimers, slot);  // a full table leaves the timers idle
  }
  if (mYieldState().busyArmed) {
    if (mPumpPlatform().ticks() - mYieldState().busyStart > kBusyTimeout) {
      mYieldState().busyArmed = false;
      mYieldState().busyWindow = mPumpPlatform().openBusyWindow();
    }
    return;
  }
  PumpMessages();
}

INT4 mAddIdleCallback(PumpCallback callback, INT4& slot) {
  for (size_t i = 0; i < mYieldState().idle.size(); ++i) {
    if (mYieldState().idle[i].inUse) continue;
    mYieldState().idle[i] = {true, callback};
    slot = static_cast<INT4>(i);
    return 0;
  }
  return 1;
}

INT4 mRemoveIdleCallback(INT4 slot) {
  if (BadSlot(slot) || !mYieldState().idle[static_cast<size_t>(slot)].inUse) return 2;
  IdleSlot& s = mYieldState().idle[static_cast<size_t>(slot)];
  const PumpCallback callback = s.callback;
  s = {};
  if (callback) callback(0);
  return 0;
}

INT4 mSetTimerCallback(INT4 slot, DWORD interval, PumpCallback callback) {
  if (BadSlot(slot)) return 1;
  TimerSlot& t = mYieldState().timers[static_cast<size_t>(slot)];
  if (t.inUse) return 2;
  t = {true, false, interval, mPumpPlatform().ticks(), callback};
  return 0;
}

INT4 mRemoveTimerCallback(INT4 slot) {
  if (BadSlot(slot) || !mYieldState().timers[static_cast<size_t>(slot)].inUse) return 1;
  TimerSlot& t = mYieldState().timers[static_cast<size_t>(slot)];
  const bool fired = t.fired;
  const PumpCallback callback = t.callback;
  t = {};
  if (fired && callback) callback(0);
  return 0;
}

INT4 mResetTimerCallback(INT4 slot) {
  if (BadSlot(slot) || !mYieldState().timers[static_cast<size_t>(slot)].inUse) return 1;
  TimerSlot& t = mYieldState().timers[static_cast<size_t>(slot)];
  t.start = mPumpPlatform().ticks();
  if (t.fired) {
    t.fired = false;
    if (t.callback) t.callback(0);
  }
  return 0;
}

void mSetBusyMode(bool on) {
  mYieldState().busyMode = on;
  if (on) mYieldState().busyArmed = false;
}

void mArmBusyTimeout(bool arm) {
  mYieldState().busyArmed = arm;
  if (arm) mYieldState().busyStart = mPumpPlatform().ticks();
}

void mEndBusyTimeout() {
  if (mYieldState().busyWindow) mPumpPlatform().closeBusyWindow(mYieldState().busyWindow);
  mYieldState().busyWindow = nullptr;
  mYieldState().busyArmed = false;
}

bool mBusyWindowOpen() { return mYieldState().busyWindow != nullptr; }

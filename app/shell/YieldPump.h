// The yield pump that long commands call to keep the windows alive, its idle and
// timer callbacks, and busy mode with its "Yielding." window.
//
// mDoYield pumps the waiting messages at most once per 100 ms while the yield
// switch (YIELD / NOYIELD) or busy mode is on, then calls the idle callbacks in use
// in slot order; the timer callbacks are driven by an idle callback registered on
// the first active yield, and each fires once after its interval until it is reset.
// While the busy timeout is armed nothing is pumped: after 5000 ms the "Yielding."
// window opens instead.
#pragma once
#include <windows.h>

#include <array>

#include "qvxtypes.h"

inline constexpr INT4 kPumpSlots = 10;
inline constexpr DWORD kPumpInterval = 100;      // ms between two pumps at least
inline constexpr DWORD kBusyTimeout = 5000;      // ms of busy mode before "Yielding."

// A callback's argument: 1 from the pump (or a timer firing), 0 when it is removed
// or reset.
using PumpCallback = void (*)(INT4 reason);

// One yield step (the shell's mDoYield). While it dispatches messages the worksheet
// model's in-yield flag (mInYieldLoop) is on.
void mYieldStep();

// 0 and the slot, or 1 when all ten slots are in use.
INT4 mAddIdleCallback(PumpCallback callback, INT4& slot);
// 0, or 2 for a slot outside 0 to 9 or not in use; the callback is called with 0.
INT4 mRemoveIdleCallback(INT4 slot);
// 0; 1 for a slot outside 0 to 9; 2 when the slot is in use.
INT4 mSetTimerCallback(INT4 slot, DWORD interval, PumpCallback callback);
// 0; 1 for a bad or free slot. A fired callback is first called with 0.
INT4 mRemoveTimerCallback(INT4 slot);
// Restarts the interval from now; a fired callback is called with 0. 0, or 1 for a
// bad or free slot.
INT4 mResetTimerCallback(INT4 slot);

// Busy mode keeps the pump active with the yield switch off; switching it on
// disarms the timeout. Arming notes the time; the end closes "Yielding.".
void mSetBusyMode(bool on);
void mArmBusyTimeout(bool arm);
void mEndBusyTimeout();
bool mBusyWindowOpen();

// (see qvxservice.h for replacing it)
// The platform under the pump: the clock, the message queue and the busy window.
class PumpPlatform {
 public:
  virtual ~PumpPlatform() = default;
  virtual DWORD ticks() { return GetTickCount(); }
  virtual bool insideSentMessage() { return InSendMessage() != FALSE; }
  // Removes the next waiting message; false when none waits.
  virtual bool peek(MSG& msg) { return PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE; }
  virtual void dispatch(MSG& msg);
  // The quasi-modal "Yielding." window over the frame; its handle.
  virtual HWND openBusyWindow();
  virtual void closeBusyWindow(HWND window);
};
PumpPlatform& mPumpPlatform();
void mSetPumpPlatform(PumpPlatform* platform);  // nullptr restores the platform

// The state record of the pump: the busy cursor's mode, the last pump's time,
// the idle and timer callbacks' slots.
struct IdleSlot {
  bool inUse = false;
  PumpCallback callback = nullptr;
};

struct TimerSlot {
  bool inUse = false;
  bool fired = false;
  DWORD interval = 0;
  DWORD start = 0;
  PumpCallback callback = nullptr;
};

struct YieldState {
  bool busyMode = false;
  bool busyArmed = false;
  DWORD busyStart = 0;
  HWND busyWindow = nullptr;
  DWORD lastPump = 0;
  bool pumpedOnce = false;
  bool timersRegistered = false;
  std::array<IdleSlot, kPumpSlots> idle{};
  std::array<TimerSlot, kPumpSlots> timers{};
};
YieldState& mYieldState();

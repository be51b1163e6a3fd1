// What the dialog families' windows ask of the frame (see WindowFrameCalls.h).
#include "dialogs/WindowFrameCalls.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<WindowFrameCalls> g_calls;
}  // namespace

WindowFrameCalls& mWindowFrameCalls() { return g_calls.get(); }
void mSetWindowFrameCalls(WindowFrameCalls* calls) { g_calls.install(calls); }

// What the modules of the base library share among themselves.
#pragma once
#ifndef QVXBASE_BUILD
#define QVXBASE_BUILD
#endif
#include "qvxbase.h"

namespace qvxbase {

// The module whose string table holds the library's texts: qvxbase.dll when the
// library is loaded as a DLL, the program itself when it is linked in statically.
MMODULE LibraryModule();
void SetLibraryModule(MMODULE module);

// Shows a modal box owned by the window (or by none): the one place where the
// library's boxes reach the platform, and where a test's prompt hook takes over.
INT4 ShowPrompt(MHWND owner, const char* text, const char* caption, UINT4 style);

// Ends the process at once with the exit code, without unwinding (through the
// exit hook when a test has set one).
void ExitProcessNow(INT4 exitCode);

// A platform call that a test may replace whole with a hook of the same signature:
// the call goes to the installed function, which is the platform's own until a hook
// is set, so no caller asks whether one is.
template <class Function>
class HookedCall {
 public:
  explicit constexpr HookedCall(Function platform) : platform_(platform), installed_(platform) {}
  Function get() const { return installed_; }
  // Installs the hook (nullptr: the platform's function again); the hook it
  // replaces, nullptr when that was the platform's.
  Function replace(Function hook) {
    const Function previous = installed_ == platform_ ? nullptr : installed_;
    installed_ = hook ? hook : platform_;
    return previous;
  }

 private:
  Function platform_;
  Function installed_;
};

}  // namespace qvxbase

// Checks of the library. Each reports a failed condition with the given expression
// text and evaluates to whether the condition held, so callers write
//   if (!BCHECK(hTable != 0, "hTable != 0", "Hash")) return 0;
// BCHECK shows the plain assertion box naming the library module; LCHECK shows the
// library assertion box that names the caller's module and line as well.
#define BCHECK(cond, text, libModule) \
  ((cond) ? true : (mAssert((text), (libModule), __LINE__, MFALSE, 0), false))
#define LCHECK(cond, text, callerModule, callerLine, libModule) \
  ((cond) ? true : (mLIBAssert((text), (callerModule), (callerLine), (libModule), __LINE__), false))

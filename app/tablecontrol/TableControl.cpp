/*
 * Loads the table control library on demand and forwards table calls to it through function
 * pointers. One file-wide Binding holds the module and its entry points, shared by the
 * TableControlBinding objects; each object holds only its own registered mark, instance and
 * window. Register binds the library, Init records the window that later calls pass first, and
 * Unregister ends the use and asks for the library to be freed. Preloading sets a mark that turns
 * that freeing into a no-op until the release call clears it.
 */
#include "tablecontrol/TableControl.h"

#include <array>
#include <string>
#include <type_traits>

#include "files/ui/ProgramFolder.h"

namespace {

constexpr const char* kLibraryName = "QVXGRID.DLL";
constexpr const char* kExplanation = "Due to this error, QUORVEX cannot display the dialog you have requested.";

// Each value indexes both kEntryNames and Binding::entries, so the two lists must keep the same
// order: kInit is 2 and selects "mTableControlInit". kEntryCount stays last because it sizes both
// arrays.
enum Entry {
  kRegister, kUnregister, kInit, kSetColumnString, kSetComboboxChoices, kGetColumnString, kSetColumnStyle,
  kSetColLabelText, kGetColLabelText, kGetColTextLimit, kSetColTextLimit, kSetColCellBkColor, kSetFocus,
  kSetColumnWidth, kGetColumnWidth, kInvalidate, kGetActiveCell, kEntryCount
};

// In the order they are looked up: the first one missing ends the binding.
constexpr std::array<const char*, kEntryCount> kEntryNames = {
    "mTableControlRegister", "mTableControlUnregister", "mTableControlInit",
    "mTableControlSetColumnString", "mTableControlSetComboboxChoices", "mTableControlGetColumnString",
    "mTableControlSetColumnStyle", "mTableControlSetColLabelText", "mTableControlGetColLabelText",
    "mTableControlGetColTextLimit", "mTableControlSetColTextLimit", "mTableControlSetColCellBkColor",
    "mTableControlSetFocus", "mTableControlSetColumnWidth", "mTableControlGetColumnWidth",
    "mTableControlInvalidate", "mTableControlGetActiveCell"};

using Arg = TableControlBinding::Arg;
using Fn0 = INT4 (*)(Arg);
using Fn1 = INT4 (*)(Arg, Arg);
using Fn2 = INT4 (*)(Arg, Arg, Arg);
using Fn3 = INT4 (*)(Arg, Arg, Arg, Arg);
using Fn4 = INT4 (*)(Arg, Arg, Arg, Arg, Arg);

// A non-null module does not mean the binding is usable: after a failed name lookup the module
// stays loaded while bound is false.
struct Binding {
  HMODULE module = nullptr;
  std::array<FARPROC, kEntryCount> entries{};
  bool bound = false;
  bool keepLoaded = false;
  std::string pathOverride;
};

Binding g_binding;

std::string LibraryPath() {
  // Never by bare name: a library of that name in the current folder or on the
  // PATH must not be the one that runs.
  return g_binding.pathOverride.empty() ? mMakeProgramDirPath(kLibraryName) : g_binding.pathOverride;
}

template <typename T>
Arg ToArg(T value) {
  // Handles and record addresses need reinterpret_cast, integers static_cast. The branch is chosen
  // at compile time because a static_cast from a pointer to Arg would not compile.
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<Arg>(value);
  } else {
    return static_cast<Arg>(value);
  }
}

template <typename Fn, typename... Args>
INT4 Call(Entry entry, Args... args) {
  // The cast removes any compiler check, so Fn must match the entry's parameter count. Its digit
  // counts the arguments after the first: Fn3 takes four. A null entry is not caught here.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(g_binding.entries[entry]))(ToArg(args)...);
}

}  // namespace

INT4 mBindTableControl() {
  if (g_binding.bound) return 1;
  // A module left from an incomplete attempt is reused, so one FreeLibrary still balances one
  // load.
  if (!g_binding.module) {
    g_binding.module = static_cast<HMODULE>(mLoadLibrary(LibraryPath().c_str(), kExplanation));
    if (!g_binding.module) return 0;
  }
  for (size_t i = 0; i < kEntryCount; ++i) {
    g_binding.entries[i] = GetProcAddress(g_binding.module, kEntryNames[i]);
    // The module is kept but bound stays false, so the next attempt starts again at the first
    // name.
    if (!g_binding.entries[i]) return 0;
  }
  g_binding.bound = true;
  return 1;
}

INT4 mPreloadTableControl() {
  const INT4 result = mBindTableControl();
  // Set even when binding failed, so a library loaded by a later attempt is kept as well.
  g_binding.keepLoaded = true;
  return result;
}

void mReleaseTableControl() {
  // The mark has to go first, or mUnloadTableControl would return without freeing.
  g_binding.keepLoaded = false;
  mUnloadTableControl();
}

void mUnloadTableControl() {
  if (g_binding.keepLoaded) return;
  if (g_binding.module) FreeLibrary(g_binding.module);
  g_binding.module = nullptr;
  // The addresses point into the freed module and must not outlive it.
  g_binding.entries.fill(nullptr);
  g_binding.bound = false;
}

// Takes effect at the next load; a module already loaded stays in use until it is freed.
void mSetTableControlLibraryPath(const char* path) { g_binding.pathOverride = path ? path : ""; }

bool mTableControlLoaded() { return g_binding.module != nullptr; }

INT4 TableControlBinding::Register(HINSTANCE instance) {
  // Cleared first, so a failed repeat registration leaves the object inert.
  registered_ = 0;
  if (!mBindTableControl()) return 0;
  instance_ = instance;
  // The library's own result is dropped: success here means only that the binding worked.
  Call<Fn0>(kRegister, instance);
  registered_ = 1;
  return 1;
}

INT4 TableControlBinding::Unregister() {
  if (!registered_) return 0;
  const INT4 result = Call<Fn0>(kUnregister, instance_);
  // A second Unregister now returns 0 and does not reach the library.
  registered_ = 0;
  // The library is freed after each use unless it is preloaded.
  mUnloadTableControl();
  return result;
}

INT4 TableControlBinding::Init(HWND window, void* initRecord) {
  if (!registered_) return 0;
  // Stored before the call because the operations below pass it as their first argument; on a new
  // object it is null until Init.
  window_ = window;
  return Call<Fn1>(kInit, window, initRecord);
}

INT4 TableControlBinding::SetColumnString(Arg a, Arg b, Arg c) {
  return registered_ ? Call<Fn3>(kSetColumnString, window_, a, b, c) : 0;
}
INT4 TableControlBinding::SetComboboxChoices(Arg a, Arg b) {
  return registered_ ? Call<Fn2>(kSetComboboxChoices, window_, a, b) : 0;
}
INT4 TableControlBinding::GetColumnString(Arg a, Arg b, Arg c, Arg d) {
  return registered_ ? Call<Fn4>(kGetColumnString, window_, a, b, c, d) : 0;
}
INT4 TableControlBinding::SetColumnStyle(Arg a, Arg b) {
  return registered_ ? Call<Fn2>(kSetColumnStyle, window_, a, b) : 0;
}
INT4 TableControlBinding::SetColLabelText(Arg a, Arg b) {
  return registered_ ? Call<Fn2>(kSetColLabelText, window_, a, b) : 0;
}
INT4 TableControlBinding::GetColLabelText(Arg a, Arg b, Arg c) {
  return registered_ ? Call<Fn3>(kGetColLabelText, window_, a, b, c) : 0;
}
INT4 TableControlBinding::SetColTextLimit(Arg a, Arg b) {
  return registered_ ? Call<Fn2>(kSetColTextLimit, window_, a, b) : 0;
}
INT4 TableControlBinding::GetColTextLimit(Arg a) { return registered_ ? Call<Fn1>(kGetColTextLimit, window_, a) : 0; }
INT4 TableControlBinding::SetColCellBkColor(Arg a, Arg b, Arg c) {
  return registered_ ? Call<Fn3>(kSetColCellBkColor, window_, a, b, c) : 0;
}
INT4 TableControlBinding::SetFocus(Arg a, Arg b) { return registered_ ? Call<Fn2>(kSetFocus, window_, a, b) : 0; }
INT4 TableControlBinding::SetColumnWidth(Arg a, Arg b) {
  return registered_ ? Call<Fn2>(kSetColumnWidth, window_, a, b) : 0;
}
INT4 TableControlBinding::GetColumnWidth(Arg a) { return registered_ ? Call<Fn1>(kGetColumnWidth, window_, a) : 0; }
INT4 TableControlBinding::Invalidate() { return registered_ ? Call<Fn0>(kInvalidate, window_) : 0; }
INT4 TableControlBinding::GetActiveCell(void* result) {
  if (!registered_ || !result) return 0;
  return Call<Fn1>(kGetActiveCell, window_, result);
}

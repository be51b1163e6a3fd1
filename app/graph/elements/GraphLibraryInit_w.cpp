// The program's start of qvxgraf.dll (see GraphLibraryInit.h).
#include "graph/elements/GraphLibraryInit.h"

#include <windows.h>

#include "qvxbase.h"
#include "graphlib/include/qvxgraf.h"

namespace {

// The library, loaded once and kept for the rest of the run.
HMODULE Library() {
  // The static is set on the first call only. A failed load is therefore remembered too: later
  // calls get null and do not try again.
  static HMODULE library = LoadLibraryA("qvxgraf.dll");
  return library;
}

template <class Function>
Function* Entry(const char* name) {
  HMODULE library = Library();
  // Null stands both for a library that did not load and for an export it lacks, so callers need a
  // single test.
  return library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace

INT4 mRegisterGraphClasses(MMODULE instance, INT4 iconId) {
  auto* registerChild = Entry<INT4(MMODULE, INT4)>("mGraphRegisterWndClass");
  auto* container = Entry<LRESULT CALLBACK(HWND, UINT, WPARAM, LPARAM)>("_ContainerWndProc@16");
  // Both entries are looked up before anything is registered, so a missing one leaves no class
  // behind.
  if (!registerChild || !container) return 0;
  if (registerChild(instance, iconId) == 0) return 0;
  WNDCLASSA c{};
  c.style = CS_OWNDC | CS_DBLCLKS;
  c.lpfnWndProc = container;
  c.hInstance = static_cast<HINSTANCE>(instance);
  c.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  c.lpszClassName = "GraphContainer";
  // A class that already exists counts as success, which lets a repeated call return 1.
  // GetLastError is consulted only when RegisterClassA has returned 0.
  return RegisterClassA(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? 1 : 0;
}

INT4 mGraphLibraryInit(const GraphHostHandles& host) {
  const struct {
    const void* handle;
    const char* expression;
  } checks[] = {{host.cursorStack, "mCursor"},
                {host.client, "hWndClient"},
                {host.frame, "hWndFrame"},
                {host.instance, "hInst"}};
  // The preference set is not among the checks and is passed on even when null.
  for (const auto& check : checks)
    if (!check.handle) mAssert(check.expression, "GraphWrap", __LINE__, MFALSE, 0);
  auto* updateRegistry = Entry<INT4()>("mGraphUpdateRegistry");
  auto* thunkInit = Entry<INT4(const GETHUNKINFO*)>("mGEThunkInit");
  if (!updateRegistry || !thunkInit) return 0;
  // The registry entries are written before the set-up call, whose result alone is returned.
  updateRegistry();
  GETHUNKINFO info{};
  info.hCursorStack = host.cursorStack;
  info.hWndClient = host.client;
  info.hWndFrame = host.frame;
  info.hResources = host.instance;
  info.hPref = host.prefs;
  return thunkInit(&info);
}

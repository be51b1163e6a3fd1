// System libraries that a run may never call, reached on first use. The OLE
// storage functions (native files, projects) and the shell's command-line and
// drag-and-drop functions sit in libraries that load a dozen more (the COM runtime,
// RPC, the shell's helpers); linked in the usual way, every start of every program
// would load them all. Each entry point below is looked up once, on its first call,
// and kept: no later call looks up a module or a name again.
//
// Only the system folder is searched, never the program's folder or the current
// one, so that no library placed beside a document can stand in for the system's.
// Should a library or an entry be missing, the call fails as its function reports
// failures (an error code, a null result, nothing done).
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace qvxlate {

// The entry point of a library of the system folder, the library loaded when it is
// not yet; null when either is missing.
template <typename Function>
Function* SystemEntry(const char* library, const char* name) {
  HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  // Through the plain function pointer type, which converts to any other.
  using Plain = void (*)();
  return reinterpret_cast<Function*>(reinterpret_cast<Plain>(GetProcAddress(module, name)));
}

constexpr HRESULT kMissingEntry = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

// ------------------------------------------------------------------------ ole32

inline HRESULT OleInitialize(LPVOID reserved) {
  static auto* const entry = SystemEntry<decltype(::OleInitialize)>("ole32.dll", "OleInitialize");
  return entry ? entry(reserved) : kMissingEntry;
}

inline void OleUninitialize() {
  static auto* const entry = SystemEntry<decltype(::OleUninitialize)>("ole32.dll", "OleUninitialize");
  if (entry) entry();
}

inline HRESULT OleFlushClipboard() {
  static auto* const entry = SystemEntry<decltype(::OleFlushClipboard)>("ole32.dll", "OleFlushClipboard");
  return entry ? entry() : kMissingEntry;
}

inline LPVOID CoTaskMemAlloc(SIZE_T bytes) {
  static auto* const entry = SystemEntry<decltype(::CoTaskMemAlloc)>("ole32.dll", "CoTaskMemAlloc");
  return entry ? entry(bytes) : nullptr;
}

inline HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** storage) {
  static auto* const entry = SystemEntry<decltype(::StgCreateDocfile)>("ole32.dll", "StgCreateDocfile");
  if (!entry) {
    if (storage) *storage = nullptr;
    return kMissingEntry;
  }
  return entry(name, mode, reserved, storage);
}

inline HRESULT WriteClassStg(IStorage* storage, REFCLSID classId) {
  static auto* const entry = SystemEntry<decltype(::WriteClassStg)>("ole32.dll", "WriteClassStg");
  return entry ? entry(storage, classId) : kMissingEntry;
}

inline HRESULT WriteFmtUserTypeStg(IStorage* storage, CLIPFORMAT format, LPOLESTR userType) {
  static auto* const entry = SystemEntry<decltype(::WriteFmtUserTypeStg)>("ole32.dll", "WriteFmtUserTypeStg");
  return entry ? entry(storage, format, userType) : kMissingEntry;
}

inline HRESULT CoInitializeEx(LPVOID reserved, DWORD model) {
  static auto* const entry = SystemEntry<decltype(::CoInitializeEx)>("ole32.dll", "CoInitializeEx");
  return entry ? entry(reserved, model) : kMissingEntry;
}

inline void CoUninitialize() {
  static auto* const entry = SystemEntry<decltype(::CoUninitialize)>("ole32.dll", "CoUninitialize");
  if (entry) entry();
}

inline HRESULT CoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context, REFIID interfaceId,
                                LPVOID* object) {
  static auto* const entry = SystemEntry<decltype(::CoCreateInstance)>("ole32.dll", "CoCreateInstance");
  if (!entry) {
    if (object) *object = nullptr;
    return kMissingEntry;
  }
  return entry(classId, outer, context, interfaceId, object);
}

inline HRESULT CreateILockBytesOnHGlobal(HGLOBAL block, BOOL freeOnRelease, ILockBytes** bytes) {
  static auto* const entry =
      SystemEntry<decltype(::CreateILockBytesOnHGlobal)>("ole32.dll", "CreateILockBytesOnHGlobal");
  if (!entry) {
    if (bytes) *bytes = nullptr;
    return kMissingEntry;
  }
  return entry(block, freeOnRelease, bytes);
}

inline HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved, IStorage** storage) {
  static auto* const entry =
      SystemEntry<decltype(::StgCreateDocfileOnILockBytes)>("ole32.dll", "StgCreateDocfileOnILockBytes");
  if (!entry) {
    if (storage) *storage = nullptr;
    return kMissingEntry;
  }
  return entry(bytes, mode, reserved, storage);
}

inline HRESULT OleSetClipboard(LPDATAOBJECT object) {
  static auto* const entry = SystemEntry<decltype(::OleSetClipboard)>("ole32.dll", "OleSetClipboard");
  return entry ? entry(object) : kMissingEntry;
}

inline void ReleaseStgMedium(LPSTGMEDIUM medium) {
  static auto* const entry = SystemEntry<decltype(::ReleaseStgMedium)>("ole32.dll", "ReleaseStgMedium");
  if (entry) entry(medium);
}

// --------------------------------------------------------------------- oleaut32

inline void VariantInit(VARIANTARG* value) {
  static auto* const entry = SystemEntry<decltype(::VariantInit)>("oleaut32.dll", "VariantInit");
  if (entry) {
    entry(value);
  } else if (value) {
    value->vt = VT_EMPTY;  // all that an empty variant needs
  }
}

// ---------------------------------------------------------------------- shell32

inline LPWSTR* CommandLineToArgvW(LPCWSTR line, int* count) {
  static auto* const entry = SystemEntry<decltype(::CommandLineToArgvW)>("shell32.dll", "CommandLineToArgvW");
  if (!entry) {
    if (count) *count = 0;
    return nullptr;
  }
  return entry(line, count);
}

inline void DragAcceptFiles(HWND window, BOOL accept) {
  static auto* const entry = SystemEntry<decltype(::DragAcceptFiles)>("shell32.dll", "DragAcceptFiles");
  if (entry) entry(window, accept);
}

inline UINT DragQueryFileA(HDROP drop, UINT index, LPSTR name, UINT size) {
  static auto* const entry = SystemEntry<decltype(::DragQueryFileA)>("shell32.dll", "DragQueryFileA");
  return entry ? entry(drop, index, name, size) : 0;
}

inline void DragFinish(HDROP drop) {
  static auto* const entry = SystemEntry<decltype(::DragFinish)>("shell32.dll", "DragFinish");
  if (entry) entry(drop);
}

}  // namespace qvxlate

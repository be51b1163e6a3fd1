// The program's binding of the DDE link manager (see DdeBinding.h).
#include "links/DdeBinding.h"

#include <windows.h>

#include <cstring>
#include <iterator>

#include "links/DdeIncoming.h"
#include "links/DdeServer.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "resources/ProgramStrings.h"

namespace {

constinit ServiceSlot<DdeLibraryLocation> g_location;

// The exports in the order they are bound.
constexpr const char* kEntryNames[] = {
    "DMGR_Initialize",      "DMGR_Terminate",      "DMGR_OpenExternalDataLink", "DMGR_RequestExternalData",
    "DMGR_ExecuteExternalCommand", "DMGR_CloseExternalDataLink", "DMGR_LookupLink", "DMGR_ActivateLink",
    "DMGR_FreezeLink",      "DMGR_EnumLinks",      "DMGR_LockLink",             "DMGR_UnlockLink",
    "DMGR_GetLastError",    "DMGR_ProcessQueuedTransactions", "DMGR_SignalServerDataChanges", "DMGR_Poke",
    "DMGR_Restart"};
// The position of a name is its index in `entries`, and the Forward calls use those indexes as
// fixed numbers, so a new export belongs at the end. This check catches a differing count, not a
// changed order.
static_assert(std::size(kEntryNames) == std::size(DdeBinding{}.entries));

constexpr const char* kExplanation = "Due to this error, QUORVEX cannot perform DDE operations.";

// Releases the library and forgets every entry, so the next use starts afresh.
void Unbind(DdeBinding& b) {
  if (b.module) FreeLibrary(static_cast<HMODULE>(b.module));
  // The entries point into the library's code, so they are forgotten together with the module.
  b = DdeBinding{};
}

}  // namespace

std::string DdeLibraryLocation::path() {
  char program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string folder(program, length);
  // Keeps the last separator: in "C:\App\qvxapp.exe" it is at index 6, so erasing from 7 leaves
  // "C:\App\".
  folder.erase(folder.find_last_of("\\/") + 1);
  return folder + "QVXLINK.DLL";
}

DdeLibraryLocation& mDdeLibraryLocation() { return g_location.get(); }
void mSetDdeLibraryLocation(DdeLibraryLocation* location) { g_location.install(location); }

DdeBinding& mDdeBindingState() {
  static DdeBinding state;
  return state;
}

DdeLinkFormat& mDdeLinkFormatState() {
  static DdeLinkFormat state;
  return state;
}

MBOOL mDdeIsLoaded() { return mDdeBindingState().bound ? MTRUE : MFALSE; }
MHANDLE mDdeGetManager() { return mDdeBindingState().manager; }

INT4 mDdeEnsureLoaded() { return mDdeIsLoaded() ? 1 : mDdeLoadManager(); }

INT4 mDdeLoadManager() {
  DdeBinding& b = mDdeBindingState();
  if (b.bound) return 1;
  Unbind(b);
  const std::string path = mDdeLibraryLocation().path();
  b.module = mLoadLibrary(path.c_str(), kExplanation);
  if (!b.module) return 0;
  for (size_t i = 0; i < std::size(kEntryNames); ++i) {
    b.entries[i] = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(b.module), kEntryNames[i]));
    if (!b.entries[i]) {
      Unbind(b);
      return 0;
    }
  }
  // At most 511 characters are copied into the zero-filled buffer, so the name stays terminated
  // even when cut.
  char service[512] = {};
  strncpy(service, mProgramString(IDS_PRODUCT_NAME), sizeof service - 1);
  // Called through the bound address, because the program's own DMGR_Initialize would find `bound`
  // still false and enter this load again.
  const auto initialize = reinterpret_cast<decltype(&DMGR_Initialize)>(b.entries[0]);
  b.manager = initialize(mDdeServerCallback, mDdeExternalDataCallback, service);
  if (!b.manager) {
    Unbind(b);
    return 0;
  }
  // Set last, so that mDdeIsLoaded answers true only with all entries and a manager in place.
  b.bound = true;
  return 1;
}

// Manager errors 2 and 3 share code 16; an unlisted error gives 0, the same answer as no error.
INT4 mDdeRunTimeErrorOf(INT4 managerError) {
  switch (managerError) {
    case 1: return 1;
    case 2:
    case 3: return 16;
    case 4: return 8;
    case 5: return 20;
    case 6: return 17;
    case 7: return 18;
    default: return 0;
  }
}

void mDdeRegisterFormat() {
  const char* name = mProgramString(IDS_LINK_CLIPBOARD_FORMAT);
  // With an empty name nothing is registered and the format keeps its earlier value.
  if (*name) mDdeLinkFormatState().format = RegisterClipboardFormatA(name);
}

UINT4 mDdeLinkFormat() { return mDdeLinkFormatState().format; }

void mDdeResetBinding(DdeBinding& b) {
  // The manager must end before Unbind frees the library that holds its code. A record that never
  // finished loading has no manager to end.
  if (b.bound) reinterpret_cast<decltype(&DMGR_Terminate)>(b.entries[1])(b.manager);
  Unbind(b);
}

void mDdeResetBinding() { mDdeResetBinding(mDdeBindingState()); }

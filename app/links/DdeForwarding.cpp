// The program's seventeen DMGR_ functions, exported by qvxapp.exe: each binds the
// link manager on demand and forwards its arguments unchanged; without the library
// it answers 0 (a null address for DMGR_LockLink) and calls nothing.
// DMGR_RequestExternalData and DMGR_CloseExternalDataLink add steps of their own.
#include <cstring>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "links/LinkOwners.h"
#include "resources/ProgramStrings.h"

namespace {

// The bound entry of the export with the given index (binding order), or null when
// the library cannot be bound.
template <class Function>
Function Entry(size_t index) {
  // Nothing remembers a failed load, so each further call while unbound runs the whole sequence
  // again. The index is not checked and must be 0 to 16, in the order of kEntryNames.
  if (!mDdeEnsureLoaded()) return nullptr;
  return reinterpret_cast<Function>(mDdeBindingState().entries[index]);
}

// Calls the bound entry with the arguments; `none` without the library.
template <size_t Index, class Function, class Result, class... Args>
Result Forward(Result none, Args... args) {
  // Result is deduced from `none` alone, so callers pass a value of the exact return type, such as
  // MHANDLE{} or INT4{0}.
  Function entry = Entry<Function>(Index);
  return entry ? entry(args...) : none;
}

// mPushRunTimeError takes an address, so the by-value parameter lets callers pass a plain number.
void Queue(INT4 code) { mPushRunTimeError(&code); }

}  // namespace

// Binding has already started the program's own manager in mDdeLoadManager; this call then reaches
// the library once more with the caller's callbacks and name.
MHANDLE DMGR_Initialize(SERVERDATAFN userDataFn, SERVERPOKEFN userPokeFn, const char* serviceName) {
  return Forward<0, decltype(&DMGR_Initialize)>(MHANDLE{}, userDataFn, userPokeFn, serviceName);
}

// Leaves the binding record as it is, whichever manager is ended; mDdeResetBinding is what ends
// the program's manager and clears the record too.
INT4 DMGR_Terminate(MHANDLE hManager) { return Forward<1, decltype(&DMGR_Terminate)>(INT4{0}, hManager); }

MHANDLE DMGR_OpenExternalDataLink(MHANDLE hManager, const char* application, const char* topic, const char* item,
                                  INT4 anchorRow, INT4 anchorColumn, INT4 endRow, INT4 endColumn,
                                  const char* commands, INT4 updateMethod, LINKUSERFN userFn, INT4 priority,
                                  INT4 status, INT4 action) {
  return Forward<2, decltype(&DMGR_OpenExternalDataLink)>(MHANDLE{}, hManager, application, topic, item, anchorRow,
                                                          anchorColumn, endRow, endColumn, commands, updateMethod,
                                                          userFn, priority, status, action);
}

INT4 DMGR_RequestExternalData(MHANDLE hManager, const char* application, const char* topic, const char* item,
                              INT4 anchorRow, INT4 anchorColumn, INT4 endRow, INT4 endColumn, INT4 updateMethod,
                              LINKUSERFN userFn) {
  // Errors are gathered from here to mShowRunTimeErrors at the end, which each path reaches, also
  // when the library cannot be bound.
  mClearRunTimeErrors();
  INT4 result = 0;
  if (auto entry = Entry<decltype(&DMGR_RequestExternalData)>(3)) {
    // The null test comes first because _stricmp needs two real strings. With
    // ExternalRequestDDELinkOpt not 0, a request whose application is the program's own name, in
    // upper or lower case, is refused with error 22 before any link is bound.
    if (!application || !topic || !item) {
      Queue(1);
    } else if (mGetDdePrefs()->ExternalRequestDDELinkOpt != 0 &&
               _stricmp(application, mProgramString(IDS_PRODUCT_NAME)) == 0) {
      Queue(22);
    } else {
      // mDdeLinkDataCallback looks up the destination worksheet by the link's three names, so the
      // owner must be recorded before the library is asked. If that fails, the request is not sent
      // and the result stays 0.
      if (mBindLinkToCurrentWorksheet(application, topic, item, nullptr))
        result = entry(hManager, application, topic, item, anchorRow, anchorColumn, endRow, endColumn, updateMethod,
                       userFn);
      // Runs whether or not the request succeeded, since the owner record is needed only for the
      // length of this one request.
      mDdeUnbindLink(application, topic, item);
    }
  }
  mShowRunTimeErrors();
  return result;
}

INT4 DMGR_ExecuteExternalCommand(MHANDLE hManager, const char* application, const char* topic, const char* command) {
  return Forward<4, decltype(&DMGR_ExecuteExternalCommand)>(INT4{0}, hManager, application, topic, command);
}

INT4 DMGR_CloseExternalDataLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  auto entry = Entry<decltype(&DMGR_CloseExternalDataLink)>(5);
  // Tested before unbinding, so without the library the link keeps its owner record.
  if (!entry) return 0;
  // The owner goes first and whatever the library then answers; a link event arriving during the
  // close no longer finds a worksheet through this record.
  mDdeUnbindLink(application, topic, item);
  return entry(hManager, application, topic, item);
}

MHANDLE DMGR_LookupLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  return Forward<6, decltype(&DMGR_LookupLink)>(MHANDLE{}, hManager, application, topic, item);
}

INT4 DMGR_ActivateLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  return Forward<7, decltype(&DMGR_ActivateLink)>(INT4{0}, hManager, application, topic, item);
}

INT4 DMGR_FreezeLink(MHANDLE hManager, const char* application, const char* topic, const char* item) {
  return Forward<8, decltype(&DMGR_FreezeLink)>(INT4{0}, hManager, application, topic, item);
}

INT4 DMGR_EnumLinks(MHANDLE hManager, LINKENUMFN function, MCALLERWORD value) {
  return Forward<9, decltype(&DMGR_EnumLinks)>(INT4{0}, hManager, function, value);
}

// The null is cast because a bare nullptr would make Result the type of nullptr itself, which
// cannot hold the returned address.
XDATA* DMGR_LockLink(MHANDLE hLink) { return Forward<10, decltype(&DMGR_LockLink)>(static_cast<XDATA*>(nullptr), hLink); }

INT4 DMGR_UnlockLink(MHANDLE hLink) { return Forward<11, decltype(&DMGR_UnlockLink)>(INT4{0}, hLink); }

INT4 DMGR_GetLastError(void) { return Forward<12, decltype(&DMGR_GetLastError)>(INT4{0}); }

// ProcessQueuedChanges in the idle step repeats this call until it answers 0, so the 0 given
// without the library also ends that loop.
INT4 DMGR_ProcessQueuedTransactions(void) { return Forward<13, decltype(&DMGR_ProcessQueuedTransactions)>(INT4{0}); }

INT4 DMGR_SignalServerDataChanges(MHANDLE hManager, const char* topic, const char* item) {
  return Forward<14, decltype(&DMGR_SignalServerDataChanges)>(INT4{0}, hManager, topic, item);
}

INT4 DMGR_Poke(MHANDLE hManager, const char* application, const char* topic, const char* item, const void* data,
               UINT4 size) {
  return Forward<15, decltype(&DMGR_Poke)>(INT4{0}, hManager, application, topic, item, data, size);
}

INT4 DMGR_Restart(MHANDLE hManager) { return Forward<16, decltype(&DMGR_Restart)>(INT4{0}, hManager); }

INT4 mDdeErrorToRunTimeError() {
  // Returning here after a failed load keeps DMGR_GetLastError from trying the load a second time.
  // When bound, a manager error of 5, for example, comes back as 20.
  if (!mDdeEnsureLoaded()) return 0;
  return mDdeRunTimeErrorOf(DMGR_GetLastError());
}

// The program's binding of the DDE link manager qvxlink.dll.
//
// The program does not link the library: the first DDE use loads it by full path
// from the program's own folder, binds its seventeen DMGR_ exports by name and
// starts it with the program's service name (string 9998) and its two server
// callbacks. Every DDE feature reaches the library through the program's own
// functions of the same seventeen names (exported by qvxapp.exe), which bind on
// demand and forward; without the library they do nothing and answer 0.
#pragma once
#include <string>

#include "ddelink/include/qvxlink.h"
#include "qvxtypes.h"

// The binding's state: the module, the entry addresses in binding order, the manager
// handle and whether the whole load sequence succeeded.
struct DdeBinding {
  MMODULE module = nullptr;
  void* entries[17] = {};
  MHANDLE manager = nullptr;
  bool bound = false;
};
DdeBinding& mDdeBindingState();

// The registered clipboard format of a link (0 until registered).
struct DdeLinkFormat {
  UINT4 format = 0;
};
DdeLinkFormat& mDdeLinkFormatState();

MBOOL mDdeIsLoaded();
MHANDLE mDdeGetManager();
// 1 when bound, else the load sequence's result. Every DDE entry calls it first.
INT4 mDdeEnsureLoaded();
// Loads the library (its message shown through the base library on failure), binds
// the exports and starts the manager; 1 when bound. A failed sequence releases the
// library and is tried again in full at the next use.
INT4 mDdeLoadManager();

// The manager's last error as the program's run-time error code (1, 8, 16, 17, 18,
// 20; 0 for none or when the library cannot be bound).
INT4 mDdeErrorToRunTimeError();
// The run-time error code of a manager error code.
INT4 mDdeRunTimeErrorOf(INT4 managerError);

// Registers the "Link" clipboard format (string 9072); the shell's start-up calls it.
void mDdeRegisterFormat();
UINT4 mDdeLinkFormat();

// The program's server callbacks handed to the manager.
MCALLERWORD mDdeServerCallback(INT4 event, const char* text1, const char* text2, INT4 format);

// Where the library file is: "QVXLINK.DLL" in the program's own folder, never
// searched for by bare name. Tests point it at a folder without the library.
class DdeLibraryLocation {
 public:
  virtual ~DdeLibraryLocation() = default;
  virtual std::string path();
};
DdeLibraryLocation& mDdeLibraryLocation();
void mSetDdeLibraryLocation(DdeLibraryLocation* location);  // nullptr restores the default

// Ends the manager and releases the library when bound, and forgets the binding:
// how the program starts (the record's reset; mDdeResetBinding resets the program's).
void mDdeResetBinding(DdeBinding& binding);
void mDdeResetBinding();

// The optional custom-menu plug-in "QVXMENU.DLL" from the program's folder: its
// menu is appended to the frame's menu bar once at start-up, its items carry the
// command identifiers 9000 and up, and a chosen item is handed back to the plug-in,
// which answers with one of the program's menu commands or with command text that
// runs as if typed. The plug-in reaches the worksheet services by calling the
// program's exported mGetBackDoorServices or sends the frame its message 10024.
#pragma once
#include <windows.h>

#include "qvxbase.h"

inline constexpr UINT kBackDoorFirstCommand = 9000;
inline constexpr UINT kBackDoorLastCommand = 9999;
inline constexpr int kBackDoorMaxItems = 16;
inline constexpr int kBackDoorServiceCount = 23;
// The frame message by which a plug-in asks for the service table at the address
// in its second parameter.
inline constexpr UINT kBackDoorServicesMessage = WM_USER + 9000;

// Start-up: loads the plug-in from the program's folder and appends its menu to the
// frame's menu bar; 1 when the menu was added.
INT4 mInitBackDoorMenu();
// The same for a given library, frame and menu bar; "debug" is the "Debug BackDoor"
// setting, which makes a missing library say so.
INT4 mLoadBackDoorMenu(const char* path, HWND frame, HMENU bar, INT4 debug);
// A chosen command from 9000 to 9999: what the plug-in's dispatch returned, or 0.
INT4 mDispatchBackDoorCommand(UINT id);
// Frees the plug-in at exit.
void mFreeBackDoorLibrary();

// Fills the table of the 23 worksheet service addresses, in the order the plug-in
// calls them.
extern "C" __declspec(dllexport) void mGetBackDoorServices(void** table);
// The frame's answer to message 10024: fills the table at the address only for a
// plug-in running in the program's own thread (not a message sent from another
// thread or process) and only when the program may write memory there for the
// whole table. kBackDoorServiceCount when the table was filled, 0 when nothing was
// written.
LRESULT mBackDoorServicesRequest(LPARAM address);
// A request posted to a window of the program's thread, rather than sent, may come
// from any program on the desktop, and its procedure cannot tell it from a plug-in's
// call: every message loop of the thread, the modal ones of dialogs, boxes and menus
// included, takes such a request as a WM_NULL (a thread message hook on the calling
// thread, which sees every posted message as it is taken from the queue). The frame
// turns the guard on when it is created and off when it is destroyed; a sent request
// is not a posted one and is still answered.
void mGuardPostedServiceRequests(bool on);
// The table's answer whether a variable of the current worksheet may be deleted:
// it is in use and is not a local variable of the running macro, which belongs to
// the macro until it ends.
MBOOL mIsVarDeletable(INT4 kind, INT4 number);

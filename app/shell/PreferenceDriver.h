// The preference pages and their driver: one operation run on every page at once
// (load at start-up, commit or revert them all, save them all), and the
// "Preferences" dialog from which the user opens one page's dialog and saves.
//
// Operations: 0 load, 1 save, 2 commit, 3 and 4 revert, 5 run the dialog, 6 exit.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "qvxtypes.h"

// The block a page's dialog is run with (operation 5): its owner window (kept
// pointer-sized here, a 32-bit word in the record the pages were designed with) and
// two words holding 3 and 2, which no page reads.
struct PrefDialogBlock {
  MHWND owner = nullptr;
  INT2 first = 3;
  INT2 second = 2;
};

// A page handler: (operation, store, dialog block or none) → result.
using PrefPageProc = INT4 (*)(INT4 operation, MHANDLE store, PrefDialogBlock* block);

struct PrefPage {
  UINT2 nameId;  // string number of the page's name; 0: not listed
  PrefPageProc handler;
};

// The nine pages in the order of every broadcast and of the list.
std::span<const PrefPage> mPrefPages();

// The driver: operation 5 runs the "Preferences" dialog owned by the block's window
// and returns its result; 0 to 4 and 6 go to every page in table order (their
// results ignored) and give 1; any other operation gives 0 and reaches no page.
INT4 mPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);

// Runs the "Preferences" dialog (template "SAVEPREF") owned by the window; 1 after
// "S&ave", 0 after Cancel.
INT4 mRunPreferencesDialog(MHWND owner);

// The program's preference store (0 until start-up makes it).
MHANDLE mPrefGetStore();

// The names the "Preferences" dialog lists, in table order: every page with a name
// but "Date/Time" and "Value Order".
std::vector<std::string> mPreferenceListNames();
// The page whose name equals the text ignoring case (the first such); null when none.
const PrefPage* mFindPreferencePage(const char* name);

// The help of the Preferences dialog and of every page dialog opened from it: while
// it is installed, F1 pressed in any dialog of the thread posts command 12000 to the
// parent of the window that received the key (that window as lParam).
void mInstallPreferenceHelpHook();
void mRemovePreferenceHelpHook();
// The hook's action on one message of a dialog: F1 pressed in `window` posts the
// command to its parent; true when it did.
bool mPreferenceHelpKey(MHWND window, UINT4 message, UINT4 key);

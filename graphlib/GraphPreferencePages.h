// The graph library's two preference pages, Graphics and Graphics Editing, which
// the program's preference driver runs with the page contract (operation 0 to 6,
// the preference set, the dialog block's address, whose first word is the owner
// window).
//
// Each is the loaded library's own page (mDLLGraphicsDriverProc and
// mDLLGraphEdDriverProc of qvxgraf.dll). While the library is not loaded, both
// pages change nothing, their dialogs are not shown and give 0, and every other
// operation gives 1.
#pragma once
#include "qvxtypes.h"

INT4 mDLLGraphicsDriverProc(INT4 operation, MHANDLE preferences, void* block);
INT4 mDLLGraphEdDriverProc(INT4 operation, MHANDLE preferences, void* block);

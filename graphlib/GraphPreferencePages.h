// The graph library's two preference pages, Graphics and Graphics Editing, which
// the program's preference driver runs with the page contract (operation 0 to 6,
// the preference set, the dialog block's address).
//
// The library's graph preferences are not built yet. Until they are, both pages
// change nothing, their dialogs are not shown and give 0, and every other operation
// gives 1.
#pragma once
#include "qvxtypes.h"

INT4 mDLLGraphicsDriverProc(INT4 operation, MHANDLE preferences, void* block);
INT4 mDLLGraphEdDriverProc(INT4 operation, MHANDLE preferences, void* block);

// The program's start of the graph window library qvxgraf.dll, which it loads by
// name: the graph window classes the program registers, and the library's
// set-up with the program's windows, cursor stack and preference set. Once the
// library is loaded, the layout engine and the bridge find its entries in it.
#pragma once
#include "qvxtypes.h"

// What the program hands the library.
struct GraphHostHandles {
  MHANDLE cursorStack = nullptr;
  MHWND client = nullptr;     // the MDI client in which graph windows open
  MHWND frame = nullptr;      // the frame window
  MMODULE instance = nullptr; // the module whose resources hold the graph dialogs
  MHANDLE prefs = nullptr;    // the program's preference set
};

// Registers "GraphChild" (the library's mGraphRegisterWndClass with the icon) and
// "GraphContainer" (the library's _ContainerWndProc@16); 1 when both are
// registered, 0 when the library cannot be loaded or a class fails.
INT4 mRegisterGraphClasses(MMODULE instance, INT4 iconId);

// Checks the four handles (each missing one shows the non-fatal assertion box of
// module "GraphWrap" and the start goes on), has the library write its registry
// entries and hands it the handles (mGEThunkInit); its result, 0 when the library
// cannot be loaded.
INT4 mGraphLibraryInit(const GraphHostHandles& host);

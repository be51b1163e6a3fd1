// What the main program asks of the graph window library.
//
// The graph window library is not built yet, so no graph window exists. Until it
// is, these entry points are compiled into the main program: the graphics-pause
// notice is kept as plain state and every graph window may be closed (there is
// none). Tests steer the answer through GraphLibraryHooks.
#pragma once
#include "qvxtypes.h"

// Tells the library whether a graphics pause is in force (0: none).
void NOTE_GRAPHICS_PAUSE(INT4 pause);
// The pause state last told.
INT4 mGraphicsPauseNoted();

// 1 when all graph windows may be closed (the user agreed, or there are none).
INT4 L_OK_TO_CLOSE_ALL_GRAPHS();

// Discards all graph windows and starts graphics again. There are no graph windows
// yet: nothing to discard.
void mRestartGraphics();
// The placement used for new graph windows: plain state until the library exists.
void mGetGraphWindowPlacement(INT4& x, INT4& y, INT4& width, INT4& height);
void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height);

struct GraphLibraryHooks {
  INT4 (*okToCloseAllGraphs)() = nullptr;
  void (*restartGraphics)() = nullptr;
};
GraphLibraryHooks& mGraphLibraryHooks();

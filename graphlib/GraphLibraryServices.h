// What the main program asks of the graph window library.
//
// The graph window library is not built yet, so no graph window exists. Until it
// is, these entry points are compiled into the main program: the graphics-pause
// notice is kept as plain state and every graph window may be closed (there is
// none). Tests steer the answer by installing a GraphWindows of their own.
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

// 1 when the window is one of the open graph windows; none is yet.
INT4 mIsGraphWindow(MHWND window);
// The editor mode of the active graph: 0 view, 1 edit, 2 brush, -1 when there is
// none (always, until graph windows exist).
INT4 mGEGetMode();

// The graph windows behind L_OK_TO_CLOSE_ALL_GRAPHS, mRestartGraphics,
// mIsGraphWindow and mGEGetMode (see qvxservice.h for replacing them); there are
// none yet.
class GraphWindows {
 public:
  virtual ~GraphWindows() = default;
  virtual INT4 okToCloseAllGraphs() { return 1; }
  virtual void restartGraphics() {}
  virtual INT4 isGraphWindow(MHWND /*window*/) { return 0; }
  virtual INT4 editorMode() { return -1; }
};
GraphWindows& mGraphWindows();
void mSetGraphWindows(GraphWindows* windows);  // nullptr restores the default

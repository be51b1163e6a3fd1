// The worksheets as a group, by title: the session command WORKSHEET, which makes
// an open worksheet current or closes it, and the close of one worksheet that it
// shares with the other ways of closing several worksheets.
#pragma once
#include "qvxtypes.h"

// Closes the open worksheet with that title (letter case ignored): asks whether to
// save its changes unless no-to-all or no-prompt is set; a cancelled question sets
// the stop flag and keeps it open. 1 when it was closed.
MBOOL mCloseWorksheetByTitle(const char* title);
// Ends the Data window of a worksheet: through its MDI client, or, for a
// program without Data windows, the window standing for it.
void mDECloseDataWindow(MHWND window);

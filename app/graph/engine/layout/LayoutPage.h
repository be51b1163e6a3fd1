// Layout pages: LAYOUT opens a graph window with the page's own annotation and
// puts the engine in layout mode, in which every graph draws into that window;
// ENDLAYOUT shows the page and leaves layout mode. The programmatic builder's
// pages (CALAYBEG, CALAYEND) go through the same begin and end.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The page window with the request's annotation, then layout mode.
void mLayoutPageBegin(WorkArea& WORK);
// Nothing outside layout mode; after an error the page is cancelled, else layout
// mode ends and the page is shown.
void mLayoutPageEnd(WorkArea& WORK);
// A page left open is abandoned (RESTART).
void mCloseLayoutPage();
// ENDLAYOUT without its argument check: also what a macro that opened a page runs
// when it returns.
void mEndLayoutMode(WorkArea& WORK);
// Installs the macro language's MacroLayoutEnd that ends a page through the engine;
// called at start-up.
void mInstallEngineMacroLayoutEnd();

// The commands (table 4): LAYOUT with its annotation subcommands and ASPECT, and
// ENDLAYOUT.
void LAYOUTCMD(WorkArea& WORK);
void ENDLAYOUTCMD(WorkArea& WORK);

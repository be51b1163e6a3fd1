// The graph-file commands of the command language that are built: GPAUSE sets
// the pause after each graph; GEXPORT and HARDCOPY only answer that they are not
// supported. (GSAVE, GVIEW and GPRINT, which save, view and print graph files, are
// not built yet.)
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// GPAUSE: none waits for a key or a click after each graph; n (0 to 1800) seconds.
void GPAUSECMD(WorkArea& WORK);
// Three, respectively two, note lines; the command fails with severity 3.
void GEXPORTCMD(WorkArea& WORK);
void GHARDCOPYCMD(WorkArea& WORK);

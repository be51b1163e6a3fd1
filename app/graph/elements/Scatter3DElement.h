// The 3-D scatter plot and the PLTX command: for each panel one set of z, y and x
// columns drawn as symbols in the 3-D box, with projection lines and jitter as
// the subcommands ask.
#pragma once
#include "compute/WorkArea.h"
#include "graph/elements/Graph3DCommand.h"
#include "qvxtypes.h"

// Reads the subcommands of panel p (only panel 1 finds any): SYMBOL, PROJECT,
// RAY (accepted, no effect), JITTER [x y z], NOJITTER, NOBRUSH and the view
// subcommands; a later panel takes the first panel's 3-D settings. Sets the plot
// state's stop flag on ABORT.
void G3PLOTRD(INT4 p, Graph3DSettings& settings, WorkArea& WORK);
// Draws the current panel: the note of rows with a missing x, y or z, the jitter
// (with panel 1, for all panels), the box and frame, the symbol and projection
// items in request order or default symbols, and the annotation.
void G3PLOTDR(WorkArea& WORK);

// JITTER: none gives 0.025 on each axis; three amounts must each lie in 0..1
// (the range message otherwise); another count is refused. A refused JITTER
// changes nothing.
void G3PLOTJITTER(INT4& errflag, INT4& endflag, WorkArea& WORK);

// The command (table 7, PLTX).
void PLOTXCMD(WorkArea& WORK);

// The BOXPLOT command: one boxplot per model (a y column, or y by a category
// column x), with BOX, SYMBOL (MEDIAN, OUTLIER, INDIVIDUAL), CONNECT (the
// medians) and NOBRUSH besides the common graph subcommands.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Sets up model k and, for model 1, reads the subcommand lines.
void BOXPLTRD(INT4 k, WorkArea& WORK);
// Draws the current model: mode 1 for a statistical command's composition, 2 for
// the command.
void BOXPLTDR(INT4 mode, WorkArea& WORK, WorkArea& IWORK);
// The command (table 4, BOXP).
void GBOXPLOTCMD(WorkArea& WORK);
// Panel k of a boxplot that a statistical command composed: its categories
// numbered (on panel 1 for all panels), then drawn in programmatic mode.
void mDrawComposedBoxplot(INT4 k, WorkArea& WORK);

// Category positions of charts and boxplots: before such a graph is drawn, the
// values of the categorical variable (axis 1 of every panel record) are replaced
// by the numbers 1..C of their categories, and the categories of the panel being
// drawn become the current category record that labels the axis.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/symbol/Categories.h"
#include "qvxtypes.h"

// For the current panel of the graph request; called once per panel after all
// panels exist. Panel 1 numbers the categories of every panel (shared ones when
// SAME holds axis 1, each panel's own otherwise); a later panel only makes its
// own list current. Failures are recorded in the error recorder.
void GCATPOS(WorkArea& WORK, WorkArea& IWORK);

// Replaces the values of the axis (1 or 2) by category numbers for the panel,
// or for every panel when the axis is shared; low and high are the smallest
// and largest category value, which set the matching tolerance.
void GCATAXIS(INT4 panel, double low, double high, INT4 axis, WorkArea& WORK, WorkArea& IWORK);

// Panel p's categories from the per-panel lists (the shared entry when the axis
// is shared; the current record when no lists were made).
CategoryRecord mCategoryEntry(INT4 panel, const WorkArea& IWORK);

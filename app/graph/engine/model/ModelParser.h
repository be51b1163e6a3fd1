// The models of the model-driven graph commands (PLOT, HIST, MATR, TSPL, BOXP,
// CHAR, CONT, PLTX, SURF, RSCO, RSSU): products of up to three dimensions such as
// Y*X or Z*Y*X, each dimension one column, a range C1-C4, a function of a column
// SUM(C1) (CHART only) or a parenthesised group of these. Every combination of one
// column from each dimension becomes one graph, the last dimension varying
// fastest.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Parses the argument text of the current command (its command word is the
// interpreter's current one) into panel records in the work area and makes them
// the graph core's panel list (mGraphCore().firstPanel, .panelCount). Errors go
// through the error recorder or are printed as error lines; after any error the
// panel count is 0. Function constructs are read only while it runs.
void GMODPARSE(WorkArea& WORK, WorkArea& IWORK);

// What MATRIXPLOT reads of its models besides the panels: a one-dimension model
// made square, and the grid of the last model (columns from its last dimension,
// rows from its first).
struct ModelGrid {
  INT4 square = 0;
  INT4 rows = 0;
  INT4 columns = 0;
};
ModelGrid& mModelGrid();

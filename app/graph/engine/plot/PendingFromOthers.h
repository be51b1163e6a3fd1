// Routines of the frame, symbol and category drawers that the plot command calls
// and that are being built beside it. TEMPORARY: this header and its definitions
// go when those drawers land; their own headers replace it.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Draws the whole frame of the current panel.
void GFRAMEDR(WorkArea& WORK, WorkArea& IWORK);
// Draws the loaded symbol item; with rowNumbersGiven 1 point i stands for
// worksheet row round(rows[i - 1]), otherwise for row i.
void GSYMBDR(INT4 brushable, INT4 rowNumbersGiven, const double* rows, INT4 rowCount, WorkArea& WORK);
// Exchanges axis 1 and axis 2 in every panel of the request and reloads panel 1.
void GSAMEAXES(WorkArea& WORK, WorkArea& IWORK);

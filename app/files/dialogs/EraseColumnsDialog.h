// The Erase Columns dialog ("ERASECOLUMNS"): merging a file into the current
// worksheet needs it to hold at most 5000 cells, and the dialog lets the user choose
// columns to erase until it does. The chosen columns are erased only at OK, so that
// Cancel loses nothing.
#pragma once
#include "qvxtypes.h"

inline constexpr INT4 kMergeCellLimit = 5000;

// The cells used in the current worksheet: the rows of every column summed.
INT4 mCountUsedCells();
// Runs the dialog over owner; total is the worksheet's cells before and after. 1 when
// the worksheet then holds kMergeCellLimit cells or fewer, 0 (nothing erased) on Cancel.
INT4 mEraseColumnsDialog(INT4& total, MHWND owner);

// The checks run on the attribute tables before a graph dialog's command is made:
// the row checks of every table, a check of every stored value, and the rule that a
// column of a fixed attribute table holds "Auto" in all its rows or in none. The
// first failure is shown to the user and gives the place the dialog reopens at.
#pragma once
#include "qvxtypes.h"

// Where a check failed: the sub-dialog, the table box, the column (from 0), the row
// (from 1) and the part of the cell's text to select.
struct ClgTableFault {
  INT4 subDialog = 0, box = -1, column = 0, row = 1;
  INT4 selStart = 0, selLen = 32767;
};

// The codes of the row checks.
enum ClgRowCheck : int {
  kRowSameLength = 1, kRowAllOrNone = 2, kRowComplete = 3, kRowOnceSetAlways = 4, kRowIncreasing = 5,
  kRowGroupingNeeded = 6, kRowCategoricalTicks = 7, kRowPairs = 8, kRowStartingValues = 9,
};

// The index of the sub-dialog whose boxes hold the box.
INT4 mClgSubDialogOfBox(INT4 box);
// Runs the row checks of every table in list order; false with the fault's place.
bool mClgCheckTableRows(ClgTableFault& fault);
// Checks every stored value of every table; false with the fault's place.
bool mClgCheckTableValues(ClgTableFault& fault);
// Runs the dialog's checks across tables (codes 101 to 108); false with
// the fault's place.
bool mClgCheckTableCross(ClgTableFault& fault);

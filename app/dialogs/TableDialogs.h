// What the dialog windows do with attribute tables: a table box made (its caption,
// its table in the book, its grid window), the push buttons of the tables (the row's
// attribute sub-dialog, resetting a table, the time-scale sub-dialogs), and the
// pick-list and column-value sub-dialogs, which end by keeping the picked item or the
// entered text rather than collecting texts.
#pragma once
#include "dialogs/TableWindow.h"
#include "qvxtypes.h"

// Makes the caption and the grid window of table box `box` in the dialog window.
MHWND mClgCreateTableBox(MHWND dialog, INT4 box, const ClgTableScale& scale, INT4 sysAverage, INT4 sysLine);
// Push-button actions 5, 6 and 7; false for any other action.
bool mClgTableButton(MHWND dialog, INT4 box);
// Dialog n ends by OK (ok) or Cancel: the pick list keeps its current item (-1 on
// Cancel), the column-value sub-dialog the text of its first enabled edit box.
void mClgEndTableSubDialog(INT4 n, bool ok);
bool mClgIsPickList(INT4 n);
bool mClgIsColumnValueDialog(INT4 n);
// Dialog n has been built: the pick list is enabled and filled.
void mClgInitTableSubDialog(MHWND dialog, INT4 n);
// Stores the text typed into the active cell of every table of dialog n; false (the
// refused cell's editor focused, its faulty part selected) when a table refuses it.
bool mClgCommitTableEditors(INT4 n);
// A dialog whose descriptor has flag bit 0 (an attribute sub-dialog): its boxes take
// the values and texts saved with the active attribute table before it is filled.
void mClgTakeStatusValues(INT4 n);

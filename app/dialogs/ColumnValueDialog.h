// The column-value sub-dialog of an attribute table: the dialog the table window opens
// to fill a column (or some of its rows) from a worksheet column or from typed values.
// Its fourth to tenth boxes after the first are the two choices (a worksheet column,
// values) and the two edit boxes that take them.
#pragma once
#include <cstdint>
#include <vector>

#include "qvxtypes.h"

// Sets the sub-dialog the record names for column c of the active table, rows a to b
// (or the whole column): which choice is offered and selected, and the edit boxes'
// filters taken from the column's, with the number of values they take. Always 1.
INT4 mClgPrepareValueDialog(std::vector<uint8_t>& record, INT4 column, INT4 firstRow, INT4 lastRow, bool whole);
// The running dialog's current values of the two choices become the ones prepared
// above, so the sub-dialog opens with the prepared choice whatever was chosen in it
// the last time (its current values are what it shows once it has been used).
void mClgTakePreparedChoices();

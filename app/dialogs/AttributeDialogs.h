// The attribute sub-dialog of a data-display row: whether the row is complete enough
// to edit its attributes, the row's attribute table made (or found again) with its
// row labels, saved values and default attributes, and the sub-dialog laid out to the
// table's size.
#pragma once
#include <cstdint>
#include <vector>

#include "qvxtypes.h"

// Whether data-display row r (from 1) can have its attributes edited; the message
// that says why not is shown.
bool mClgRowComplete(INT4 row);
// Makes row r's attribute table the current attribute table, creating it when the
// row has none; the attribute sub-dialog to show. False when it cannot be shown.
bool mClgEditRowAttributes(std::vector<uint8_t>& record, INT4 row, INT4& subDialog);
// Lays an attribute sub-dialog of the record out for a table of n rows: row-label
// kind (storage kind of column 0) and the number of grouping columns.
void mClgLayoutAttributeDialog(std::vector<uint8_t>& record, UINT4 rows, INT4 subDialog, INT4 labelKind, INT4 groups);
// Lays the sub-dialog of a refused fixed attribute table (box number) out again for
// its rows before the dialog reopens at the faulty cell; any other box is left alone.
void mClgRelayoutRefusedTable(std::vector<uint8_t>& record, INT4 box);

// What every cell setter of the attribute tables shares: the backup of a column at
// its first change, storing a text in a run of rows, keeping the rows in use, the
// defaults given to the other columns of a row of an annotation table that was
// empty, and the parts of the data-display model that an edit reaches (the row's
// attribute tables discarded, the graph and point counts recomputed).
#pragma once
#include <string>
#include <vector>

#include "dialogs/TableBook.h"
#include "qvxtypes.h"

// Marks a column changed and backs it up at its first change since the table opened.
void mClgBackupColumn(ClgTable& table, INT4 column);
// Stores the text in rows i to j (from 0) as per-row cells; the rows are then
// updated for row j. The result of the update (0 when the user undid the change).
INT4 mClgStoreText(ClgTable& table, INT4 column, const std::string& text, UINT4 i, UINT4 j);
// Turns the column's storage into per-row cells that hold row j (from 0).
void mClgMakeCells(ClgTable& table, INT4 column, UINT4 j);
// The column's and the table's rows after a write to row j (from 0); trailing empty
// rows of a growable table are dropped.
INT4 mClgUpdateRows(ClgTable& table, INT4 column, UINT4 j);
// The values typed for a column of several values, one text each (numbers written
// in full, variables by their whole names); false when the text does not parse.
bool mClgColumnValues(const ClgTableColumn& column, const std::string& text, std::vector<std::string>& values,
                      INT4& worksheetColumn);
// Gives the other columns of the rows first to last (from 0) of an annotation table,
// and of its companion, their default texts, skipping one column of this table.
void mClgFillRowDefaults(ClgTable& table, UINT4 first, UINT4 last, INT4 skipColumn);
// Discards the attribute tables of rows first to last (from 0) of the data-display
// table.
void mClgDiscardRowTables(ClgTable& table, UINT4 first, UINT4 last);
// Whether the attributes of the active attribute table cycle by default: never with
// style 128, always for group rows, for graph rows when graphs cycle, never for
// point rows.
bool mClgCycleByDefault();

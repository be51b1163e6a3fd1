// The cells of the active attribute table: every storage kind read as the text of a
// cell, typed values checked against the column's items or value filter and stored
// in one cell, a range of rows or the whole column (a column backed up at its first
// change), default cells, the rows in use kept up to date with trailing empty rows
// trimmed, the emptiness and default tests, and the sub-table handles of a
// data-display table. The table window and the dialog's controls edit cells only
// through these operations.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TableBook.h"
#include "qvxtypes.h"

inline constexpr UINT4 kClgMaxEditRows = 1000;

// The items of a column (its drop-list texts, as stored) and the number the first
// one is given when matched.
struct ClgColumnItems {
  std::vector<std::string> texts;
  INT4 first = 0;
};
ClgColumnItems mClgColumnItems(const ClgTableColumn& column);

// Text comparison with case ignored.
bool mClgEqualNoCase(const std::string& a, const std::string& b);
// The column of a table marked as the For each column (-1 when none).
INT4 mClgForEachColumn(const ClgTable& table);
// A cell of any table as text (row from 1).
std::string mClgCellTextOf(const ClgTable& table, INT4 column, INT4 row);

// Cells of the active table; rows from 1 unless said otherwise, columns from 0.
void mClgGetCellText(INT4 column, INT4 row, std::string& buffer);
INT4 mClgSetCell(INT4 column, const std::string& text, bool bNoCheck, INT4 row, INT4& selStart, INT4& selLen);
INT4 mClgSetCells(INT4 column, const std::string& text, bool bNoCheck, INT4 rowA, INT4 rowB);
INT4 mClgSetColumn(INT4 column, const std::string& text, bool bNoCheck);
// A column's default text for an item: -2 the empty text, -1 "Auto", else the item.
void mClgColumnDefaultText(const ClgTableColumn& column, INT4 item, std::string& buffer);
bool mClgMatchKeyword(const ClgTableColumn& column, const std::string& text, INT4& number);
bool mClgCheckValue(INT4 column, const std::string& text, const ClgTableColumn& record, INT4& selStart, INT4& selLen);

bool mClgCellEmpty(const ClgTableColumn& column, INT4 row);
bool mClgRowEmpty(INT4 row);  // row from 0
bool mClgCellUnset(const ClgTableColumn& column, INT4 row);
bool mClgCellIsDefault(const ClgTableColumn& column, const std::string& text);
bool mClgCellDefaultOrEmpty(const ClgTableColumn& column, const std::string& text);

// The default-cell entries of a table for rows a to b (from 0).
void mClgFillDefaultCells(UINT4 hTable, INT4 firstRow, INT4 lastRow);
// Sub-table handles (rows from 0).
UINT4 mClgGetRowHandle(INT4 column, INT4 row);
INT4 mClgSetRowHandle(INT4 column, INT4 row, UINT4 handle);

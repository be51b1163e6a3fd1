// The catalogue lists of a connected data source for the query dialog: its tables
// in a combo box, a table's columns in a list box (with a mark of their kind when
// asked). Table, owner and qualifier reach the driver as arguments of its catalogue
// functions: no SQL text is made from them.
#pragma once
#include <string>

#include "qvxtypes.h"

// 1 when the whole list was read into the combo box.
INT4 mODBCListTables(MHWND dialog, INT4 comboBox);
// 1 when the whole list was read into the list box; with marks each name follows
// "D " (date, time, timestamp), "  " (numbers) or "T " (texts), and a column of any
// other type ends the list with 0.
INT4 mODBCListColumns(MHWND dialog, INT4 listBox, const char* table, INT4 withTypeMarks);

// The name a table is listed under: qualifier.owner.table, an empty qualifier left
// out with its dot, an empty owner leaving the table name alone.
std::string mODBCListedTableName(const std::string& qualifier, const std::string& owner, const std::string& table);
// A listed name split at its dots: table; owner and table; qualifier, owner and
// table (a fourth dot and after belong to the table).
void mODBCSplitTableName(const std::string& name, std::string& qualifier, std::string& owner, std::string& table);
// The mark of an SQL data type in the column list; 0 for a type without one.
char mODBCTypeMark(INT4 sqlType);

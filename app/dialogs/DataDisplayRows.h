// The "Data display" table of a graph dialog and the attribute tables of its rows:
// the number of graphs and points the rows depend on (with the questions asked
// before a change of the graph variables discards attributes), the element kinds,
// the drop-list choices that the rows allow, the default attributes of a new
// attribute table and its row labels.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TableBook.h"
#include "qvxtypes.h"

// Element kinds of the display elements; kinds 1, 2 and 7 draw lines.
enum ClgElementKind : int {
  kElementNone = 0, kElementArea = 1, kElementConnect = 2, kElementProject = 3, kElementSymbol = 4,
  kElementBar = 5, kElementBox = 6, kElementLowess = 7,
};
// The kind of an element name (case ignored; kElementNone for an unknown name).
INT4 mClgElementKindOf(const std::string& element);
bool mClgIsLineElement(INT4 kind);
// The kind of an element and the number of its attribute sub-dialog, from the
// element column of the data-display table; false for a name outside the column.
bool mClgElementKind(const std::string& element, const ClgTable& display, INT4& kind, INT4& subDialog);

// The length of the first variable a cell of the column names (-1 when it names none).
INT4 mClgFirstVariableLength(const ClgTableColumn& column, const std::string& text);

// Recounts graphs and points from the graph-variables table. With bPrompt the user
// is asked before rows of the data-display table lose what the new counts no longer
// allow; on Cancel the changed column of the graph-variables table is put back. The
// result is 1 when no question was asked, else 0; accepted (when given) says whether
// the change stands.
INT4 mClgRecountGraphs(bool bPrompt, INT4 changedColumn, bool* accepted = nullptr);
// A count box changed: its count becomes n and the point count p; the same questions
// (accepted, when given, says whether the change stands).
INT4 mClgSetGraphCounts(bool bPrompt, INT4 n, INT4 p, INT4 box, bool* accepted = nullptr);

// Which of the n items of the drop list of column c are offered for rows a to b
// (from 1) of the data-display table.
void mClgChoicesForRows(INT4 column, INT4 firstRow, INT4 lastRow, INT4 n, std::vector<bool>& enabled);
// Gives every attribute column of a fixed attribute table its default (a cycle
// through the items of column 1 when the attributes cycle by default).
bool mClgApplyAttributeDefaults(UINT4 hTable);
// The label of row i (from 1; row 0 gives the header) of the active table's row-label
// column, and its display width.
void mClgGetRowLabel(UINT4 row, INT4 groupColumn, std::string& buffer, INT4& width);
